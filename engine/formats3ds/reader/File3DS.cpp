/*
 * Runs the loading of a 3DS database and hands out what is read from it. Both loads drop the old
 * records, tree and stream, attach a new input and then build the chunk tree in readDatabase.
 * Later calls decode single chunks through that same input, so it stays attached after the load.
 * The settings getters pass the reader itself to free functions, which find their chunks in the
 * tree.
 */
#include "engine/formats3ds/reader/File3DS.h"

#include "engine/core/objects/FileStreamHooks.h"
#include "engine/formats3ds/reader/ChunkDecoder.h"
#include "engine/formats3ds/reader/ChunkDump.h"
#include "engine/formats3ds/reader/ChunkInput.h"
#include "engine/formats3ds/reader/ChunkTreeWalk.h"
#include "engine/formats3ds/reader/Error3DS.h"
#include "engine/formats3ds/reader/ExtractionLists3DS.h"
#include "engine/formats3ds/reader/KeyFramer3DS.h"
#include "engine/formats3ds/reader/NodeParentNames.h"
#include "toolkit/base/CodePage.h"
#include "toolkit/base/Stream.h"

namespace engine {

namespace {

bool isDatabaseTag(ChunkTag tag)
{
    return tag == ChunkTag::M3dmagic || tag == ChunkTag::Cmagic || tag == ChunkTag::Mlibmagic;
}

} // namespace

// The lists only store a reference to this reader here; nothing is counted or extracted before a
// load.
File3DS::File3DS()
    : m_materials(std::make_unique<MaterialList3DS>(*this))
    , m_objects(std::make_unique<ObjectList3DS>(*this))
    , m_keyFramer(std::make_unique<KeyFramer3DS>(*this))
    , m_codePage(tk::defaultAnsiCodePage())
{
}

// The delegated constructor has finished by the time the load runs, so a load that throws still
// runs the destructor and frees the members.
File3DS::File3DS(const std::string& fileName) : File3DS()
{
    loadFromFile(fileName);
}

// Defined here, where the list and input types are complete, as the header only declares them and
// unique_ptr needs the full type to delete.
File3DS::~File3DS() = default;

void File3DS::loadFromFile(const std::string& fileName)
{
    // Old contents go before the file is opened, so a failed open leaves an empty database with
    // the new file name set.
    clearLists();
    releaseStream();
    m_fileName = fileName;
    m_ownedStream = openRequiredFileStream(fileName, FileOpenMode::ReadDenyWrite);
    attachStream(*m_ownedStream);
    readDatabase();
}

void File3DS::loadFromStream(tk::Stream& stream)
{
    releaseStream();
    clearLists();
    m_fileName.clear();
    attachStream(stream);
    readDatabase();
}

void File3DS::clearLists()
{
    m_materials->clearList();
    m_objects->clearLists();
    m_keyFramer->clearLists();
    m_database.clear();
}

ReleaseLevel3DS File3DS::databaseRelease()
{
    return readDatabaseRelease(*this);
}

ReleaseLevel3DS File3DS::meshRelease()
{
    return readMeshRelease(*this);
}

void File3DS::raiseError(std::string_view message) const
{
    throw Error3DS(std::string(message) + (m_input ? m_input->nameSuffix() : std::string()));
}

void File3DS::releaseStream()
{
    // The input goes first because it works on the stream that the next line may destroy.
    m_input.reset();
    m_ownedStream.reset();
}

void File3DS::attachStream(tk::Stream& stream)
{
    m_input = std::make_unique<ChunkInput>(stream);
    m_database.clear();
}

void File3DS::readDatabase()
{
    m_database.topChunk = newChunk();
    Chunk3DS& top = *m_database.topChunk;
    m_input->seek(0);
    top.tag = static_cast<ChunkTag>(m_input->readWord());
    top.size = m_input->readCardinal();
    // Another tag is no error: the top chunk stays without children and databaseType gives
    // Unknown.
    if (!isDatabaseTag(top.tag))
        return;
    // The stored size counts the chunk's own header, so a smaller one cannot be right.
    if (top.size < ChunkHeaderSize)
        m_input->raiseInvalidStructure();
    if (m_onLoadProgress)
        m_onLoadProgress(0, m_input->size());
    walkChunkTree(*m_input, top, m_onLoadProgress);
    // Needs the finished tree, since a node's parent is looked up among the other nodes.
    assignParentNames(*this);
}

void File3DS::readChunkData(Chunk3DS& chunk)
{
    // Data already decoded is kept, so a code page set later affects only chunks decoded after
    // that.
    if (chunk.data || !m_input)
        return;
    chunk.data = decodeChunkData(*m_input, chunk, m_codePage);
}

void File3DS::dumpDataBase(tk::StringList& strings, DumpLevel3DS level)
{
    if (m_database.topChunk)
        dumpChunkTree(*this, strings, *m_database.topChunk, level, 0);
}

DatabaseType3DS File3DS::databaseType() const
{
    if (!m_database.topChunk)
        return DatabaseType3DS::Unknown;
    switch (m_database.topChunk->tag) {
    case ChunkTag::M3dmagic:
        return DatabaseType3DS::MeshFile;
    case ChunkTag::Cmagic:
        return DatabaseType3DS::ProjectFile;
    case ChunkTag::Mlibmagic:
        return DatabaseType3DS::MaterialFile;
    default:
        return DatabaseType3DS::Unknown;
    }
}

MeshSet3DS File3DS::meshSettings()
{
    return readMeshSettings(*this);
}

Atmosphere3DS File3DS::atmosphere()
{
    return readAtmosphere(*this);
}

Background3DS File3DS::background()
{
    return readBackground(*this);
}

Viewport3DS File3DS::viewport()
{
    return readViewport(*this);
}

} // namespace engine
