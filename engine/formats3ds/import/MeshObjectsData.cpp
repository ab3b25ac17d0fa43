/*
 * Wraps the stream in a binary writer or reader for the length of one call and lets the list store
 * or load itself.
 */
#include "engine/formats3ds/import/MeshObjectsData.h"

#include "engine/core/objects/BinaryReader.h"
#include "engine/core/objects/BinaryWriter.h"

namespace engine {

void writeMeshObjectsData(const MeshObjectList& list, tk::Stream& stream)
{
    BinaryWriter writer(stream);
    list.writeToFiler(writer);
}

void readMeshObjectsData(MeshObjectList& list, tk::Stream& stream)
{
    BinaryReader reader(stream);
    list.readFromFiler(reader);
}

} // namespace engine
