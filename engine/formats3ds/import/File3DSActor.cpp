/*
 * Gives the actor its class information and files its mesh objects as one binary property, read
 * and written through the same mesh object list.
 */
#include "engine/formats3ds/import/File3DSActor.h"

#include "engine/core/objects/ClassFactories.h"
#include "engine/formats3ds/import/MeshObjectsData.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Filer.h"

namespace engine {

const tk::ClassInfo& File3DSActor::staticClassInfo()
{
    static const tk::ClassInfo info("TGLFile3DSActor", &Actor::staticClassInfo(), {}, ownedFactoryOf<File3DSActor>());
    return info;
}

void File3DSActor::defineProperties(tk::Filer& filer)
{
    // Actor::defineProperties() is not called here, so nothing the base would define is filed.
    filer.defineBinaryProperty(
        "MeshObjectsData", [this](tk::Stream& stream) { readMeshObjectsData(meshObjects(), stream); },
        [this](tk::Stream& stream) { writeMeshObjectsData(meshObjects(), stream); }, true);
}

} // namespace engine
