/*
 * Looks up facts about tags: the stored name, the rank among siblings and whether a tag is a
 * key-framer node. Names come from a table expanded from the same list as the ChunkTag
 * enumerators, searched by bisection, while ranks come from a short hand-written table searched
 * from front to back. Both tables are constant, and a tag missing from them gets a default answer
 * instead of an error.
 */
#include "engine/formats3ds/reader/ChunkTag.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

struct TagName {
    std::uint16_t value;
    std::string_view name;
};

constexpr TagName TagNames[] = {
#define CHUNK_TAG_3DS(identifier, value, name) { value, name },
#include "engine/formats3ds/reader/ChunkTagList.inc"
#undef CHUNK_TAG_3DS
};

// The binary search in chunkTagName needs ascending values, so a list entry put out of order stops
// the build here.
static_assert(std::is_sorted(std::begin(TagNames), std::end(TagNames),
    [](const TagName& a, const TagName& b) { return a.value < b.value; }));

struct TagRank {
    ChunkTag tag;
    int rank;
};

// Higher ranks come first among siblings, and equal ranks keep their order of insertion: with
// siblings ranked 35, 34 and 12, a new chunk of rank 34 goes just before the 12. Entries may stand
// in any order, as the search is linear.
constexpr TagRank TagRanks[] = {
    { ChunkTag::NullChunk, 1 }, { ChunkTag::ObjHidden, 1 }, { ChunkTag::NTriObject, 1 },
    { ChunkTag::NDirectLight, 1 }, { ChunkTag::NCamera, 1 }, { ChunkTag::Smagic, 2 }, { ChunkTag::Lmagic, 3 },
    { ChunkTag::M3dmagic, 4 }, { ChunkTag::M3dVersion, 5 }, { ChunkTag::Mdata, 6 }, { ChunkTag::Kfdata, 7 },
    { ChunkTag::Color24, 8 }, { ChunkTag::LinColor24, 9 }, { ChunkTag::MeshVersion, 10 },
    { ChunkTag::MatEntry, 11 }, { ChunkTag::Kfhdr, 12 }, { ChunkTag::MasterScale, 13 },
    { ChunkTag::ViewportLayout, 14 }, { ChunkTag::LoShadowBias, 15 }, { ChunkTag::ShadowMapSize, 16 },
    { ChunkTag::ShadowFilter, 17 }, { ChunkTag::RayBias, 18 }, { ChunkTag::OConsts, 19 },
    { ChunkTag::AmbientLight, 20 }, { ChunkTag::SolidBgnd, 21 }, { ChunkTag::BitMap, 22 },
    { ChunkTag::VGradient, 23 }, { ChunkTag::UseBitMap, 24 }, { ChunkTag::UseSolidBgnd, 25 },
    { ChunkTag::UseVGradient, 26 }, { ChunkTag::Fog, 27 }, { ChunkTag::LayerFog, 28 },
    { ChunkTag::DistanceCue, 29 }, { ChunkTag::DefaultView, 30 }, { ChunkTag::NamedObject, 31 },
    { ChunkTag::Kfseg, 32 }, { ChunkTag::Kfcurtime, 33 }, { ChunkTag::ObjectNodeTag, 34 },
    { ChunkTag::CameraNodeTag, 34 }, { ChunkTag::TargetNodeTag, 34 }, { ChunkTag::LTargetNodeTag, 34 },
    { ChunkTag::SpotlightNodeTag, 34 }, { ChunkTag::AmbientNodeTag, 35 },
};

} // namespace

std::string_view chunkTagName(ChunkTag tag)
{
    const auto value = static_cast<std::uint16_t>(tag);
    const auto found = std::lower_bound(std::begin(TagNames), std::end(TagNames), value,
        [](const TagName& entry, std::uint16_t wanted) { return entry.value < wanted; });
    // lower_bound yields the first entry not below the value, which for an unnamed tag is a
    // neighbour or the end, so both must be ruled out.
    if (found == std::end(TagNames) || found->value != value)
        return "UNKNOWN_CHUNK";
    return found->name;
}

int chunkTagRank(ChunkTag tag)
{
    const auto found = std::find_if(std::begin(TagRanks), std::end(TagRanks),
        [tag](const TagRank& entry) { return entry.tag == tag; });
    return found == std::end(TagRanks) ? 0 : found->rank;
}

bool isNodeTag(ChunkTag tag)
{
    // Compares numeric values, so an unnamed value between the two ends counts as a node tag as
    // well.
    return tag >= ChunkTag::AmbientNodeTag && tag <= ChunkTag::SpotlightNodeTag;
}

} // namespace engine
