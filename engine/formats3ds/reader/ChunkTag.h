#pragma once
// The tags of the 3DS chunk format. A chunk's tag may be any 16-bit value; the named ones are
// listed in ChunkTagList.inc.

#include <cstdint>
#include <string_view>

namespace engine {

enum class ChunkTag : std::uint16_t {
#define CHUNK_TAG_3DS(identifier, value, name) identifier = value,
#include "engine/formats3ds/reader/ChunkTagList.inc"
#undef CHUNK_TAG_3DS
};

// The tag's stored name, "UNKNOWN_CHUNK" for a value without one.
std::string_view chunkTagName(ChunkTag tag);

// The order in which a chunk is inserted among its siblings: a chunk goes before the first
// sibling of lower rank (0 for tags without a rank of their own).
int chunkTagRank(ChunkTag tag);

// The key-framer node tags, AMBIENT_NODE_TAG to SPOTLIGHT_NODE_TAG.
bool isNodeTag(ChunkTag tag);

} // namespace engine
