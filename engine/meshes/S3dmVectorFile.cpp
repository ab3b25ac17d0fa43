/*
 * Loads and saves a mesh file by handing the stream straight to the mesh-object list, and
 * describes the class for creation by an owner.
 */
#include "engine/meshes/S3dmVectorFile.h"

#include "engine/meshes/MeshObjectList.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& S3dmVectorFile::staticClassInfo()
{
    // Built on the first call, then shared.
    static const tk::ClassInfo info("TGLS3DMVectorFile", &VectorFile::staticClassInfo(), {},
        [](tk::Component* owner) -> tk::Persistent* { return new S3dmVectorFile(owner); });
    return info;
}

void S3dmVectorFile::loadFromStream(tk::Stream& stream)
{
    meshObjects().loadFromStream(stream);
}

void S3dmVectorFile::saveToStream(tk::Stream& stream)
{
    meshObjects().saveToStream(stream);
}

} // namespace engine
