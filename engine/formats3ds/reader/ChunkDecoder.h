#pragma once
// Decoding a chunk's own data into its record (see ChunkLayout.h).

#include "engine/formats3ds/reader/Chunk3DS.h"

#include <memory>

namespace engine {

class ChunkInput;

// The chunk's data read from the input, after the chunk's header; null for tags that carry
// none, and for raw content of no bytes. Every read stays inside the chunk, as long as its
// lengthInFile when that is set: data that does not fit raises Error3DS (invalid chunk
// structure), or the stream read error where the stream ends first; a string without its zero
// byte ends at the chunk's end. Counts are checked against the bytes left before anything is
// allocated. Texts are decoded from the code page into UTF-8.
std::unique_ptr<ChunkData> decodeChunkData(ChunkInput& input, const Chunk3DS& chunk, int codePage);

// Gives the chunk a new zeroed record of its tag's type and returns it. Tags whose data is a
// string, or that carry no data, get none (the chunk's data is emptied); tags kept raw get a
// block of as many zero bytes as the chunk's content, none when it is empty.
ChunkData* initChunkData(Chunk3DS& chunk);

} // namespace engine
