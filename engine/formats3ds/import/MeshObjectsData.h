#pragma once
// The "MeshObjectsData" stored property of the 3DS mesh scene objects: their mesh objects in
// the engine's binary object stream.

#include "engine/meshes/MeshObjectList.h"

namespace tk {
class Stream;
}

namespace engine {

void writeMeshObjectsData(const MeshObjectList& list, tk::Stream& stream);
// A damaged stream throws its read error; the list then holds none of the stream's objects.
void readMeshObjectsData(MeshObjectList& list, tk::Stream& stream);

} // namespace engine
