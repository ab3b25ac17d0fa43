/*
 * Derives the release from the kind of the top chunk and, where that does not settle it, from the
 * number in a version chunk. readDatabaseRelease picks the reader that fits the top chunk, and
 * each reader checks the top chunk again because it can also be called directly.
 */
#include "engine/formats3ds/reader/ReleaseLevel3DS.h"

#include "engine/formats3ds/reader/File3DS.h"

#include <cstdint>

namespace engine {

namespace {

// The release a version chunk below the top chunk names.
ReleaseLevel3DS releaseOfVersion(File3DS& file, ChunkTag versionTag)
{
    // Zero matches no case, so a missing version chunk ends as NotKnown, as does a number such as
    // 4.
    std::int32_t version = 0;
    takeRecord(file, findChunkInTree(file.topChunk(), versionTag), version);
    switch (version) {
    case 1:
        return ReleaseLevel3DS::Release1;
    case 2:
        return ReleaseLevel3DS::Release2;
    case 3:
        return ReleaseLevel3DS::Release3;
    default:
        return ReleaseLevel3DS::NotKnown;
    }
}

// An empty database yields NullChunk, which lets the callers compare tags without a null check of
// their own.
ChunkTag topTag(File3DS& file)
{
    return file.topChunk() ? file.topChunk()->tag : ChunkTag::NullChunk;
}

} // namespace

ReleaseLevel3DS readDatabaseRelease(File3DS& file)
{
    switch (topTag(file)) {
    case ChunkTag::Mlibmagic:
        return ReleaseLevel3DS::Release3;
    case ChunkTag::M3dmagic:
        return readMagicRelease(file);
    case ChunkTag::Cmagic:
        return readMeshRelease(file);
    default:
        return ReleaseLevel3DS::NotKnown;
    }
}

ReleaseLevel3DS readMagicRelease(File3DS& file)
{
    if (topTag(file) != ChunkTag::M3dmagic)
        return ReleaseLevel3DS::NotKnown;
    return releaseOfVersion(file, ChunkTag::M3dVersion);
}

ReleaseLevel3DS readMeshRelease(File3DS& file)
{
    const ChunkTag top = topTag(file);
    if (top != ChunkTag::M3dmagic && top != ChunkTag::Cmagic)
        return ReleaseLevel3DS::NotKnown;
    return releaseOfVersion(file, ChunkTag::MeshVersion);
}

} // namespace engine
