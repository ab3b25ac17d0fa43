#pragma once
// The header walk that builds a chunk tree from a file: it reads chunk headers only (and the
// strings and counts that tell where a chunk's children begin), never a chunk's data.

#include "engine/formats3ds/reader/File3DS.h"

namespace engine {

class ChunkInput;

// Reads the children of `top`, whose header has just been read, and all their descendants.
//
// Children are read from where the parent's own data ends up to the parent's end, a child
// ending beyond its parent's end being cut short at it (its lengthInFile); the bytes after
// the last whole header of a parent are passed over. A chunk shorter than its own header
// raises Error3DS (invalid chunk structure). Below an XDATA_ENTRY only the value chunks
// 0x8002 to 0x800F are kept: any other tag ends the entry, whatever length it claims, and a
// value reaching beyond the entry is dropped, the walk going on right after its header. The
// end of the stream raises the stream read error.
void walkChunkTree(ChunkInput& input, Chunk3DS& top, const File3DS::LoadProgress& progress);

} // namespace engine
