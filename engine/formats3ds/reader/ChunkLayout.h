#pragma once
// Where the children of a chunk begin, and what record its own data decodes into: the two
// facts of the 3DS format that depend on a chunk's tag.

#include "engine/formats3ds/reader/ChunkTag.h"
#include "engine/formats3ds/reader/Records3DS.h"

#include <optional>

namespace engine {

enum class ChildOffsetKind {
    Fixed,                // a fixed number of bytes (0: children follow the header)
    AfterString,          // a zero-terminated string
    AfterNodeHeader,      // a string and 6 bytes
    AfterKeyFramerHeader, // an int16, a string and an int32
    AfterFaces,           // a uint16 count and 8 bytes per face
    NoChildren,           // the whole content is the chunk's own data
};

struct ChildOffset {
    ChildOffsetKind kind { ChildOffsetKind::NoChildren };
    int bytes { 0 };
};

ChildOffset childOffsetOf(ChunkTag tag);

// The empty record of the tag's data, whose type tells how the data is laid out; none for
// tags whose chunks carry no data of their own. Tags the format leaves uninterpreted keep
// their raw content (RawData3DS).
std::optional<ChunkData> emptyRecordOf(ChunkTag tag);

} // namespace engine
