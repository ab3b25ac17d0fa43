#pragma once
// Extraction of the materials of a 3DS database (mesh, project or material-library file)
// into Material3DS records.

#include "engine/formats3ds/reader/Material3DS.h"

namespace engine {

class Chunk3DS;
class File3DS;

// The material of a MAT_ENTRY chunk, from the defaults on. Chunks of the entry that no part
// of the record holds are skipped. Another chunk than a MAT_ENTRY raises Error3DS (invalid
// chunk structure).
Material3DS readMaterialEntry(File3DS& file, Chunk3DS& entry);
// The index-th material (from 0) of the database; an index beyond them raises Error3DS
// ("Invalid index %d.").
Material3DS extractMaterialByIndex(File3DS& file, int index);

} // namespace engine
