#pragma once
// The text dump of a 3DS chunk tree: a header line per chunk, indented by its depth, and at
// the medium and maximum levels the chunk's data in text form. Numbers are written with '.'
// as the decimal separator whatever the locale, and nothing process-wide is changed for it.

#include "engine/formats3ds/reader/File3DS.h"

#include <string>

namespace engine {

// Up to 12 tab characters: `count` of them, never more than 12.
std::string dumpIndent(int count);

// "Chunk NAME ($TAG), Length is SIZE ($SIZE)" after the indent of the depth.
void dumpChunkHeaderLine(tk::StringList& strings, const Chunk3DS& chunk, int depth);
// "Frame N" with the spline parameters the key stores, after the indent of the depth.
void dumpKeyHeaderLine(tk::StringList& strings, const KeyHeader3DS& key, int depth);

// Dumps the chunk at the depth and its descendants below it. The data of the chunks that have
// a text form is decoded for it and stays with them; a failure to decode ends the dump with
// its error, keeping the lines added so far.
void dumpChunkTree(File3DS& file, tk::StringList& strings, Chunk3DS& chunk, DumpLevel3DS level, int depth);

// The data lines of one chunk (none for chunks without a text form, which are not decoded).
void dumpChunkData(File3DS& file, tk::StringList& strings, Chunk3DS& chunk, DumpLevel3DS level, int depth);

} // namespace engine
