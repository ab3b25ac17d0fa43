#include "engine/formats3ds/Formats3DSClasses.h"

#include "engine/formats3ds/File3DSActor.h"
#include "engine/formats3ds/File3DSCamera.h"
#include "engine/formats3ds/File3DSCameraObject.h"
#include "engine/formats3ds/File3DSFreeForm.h"
#include "engine/formats3ds/File3DSLight.h"
#include "engine/formats3ds/File3DSLightObject.h"
#include "engine/formats3ds/File3DSMeshObject.h"
#include "engine/formats3ds/VectorFile3DS.h"
#include "engine/meshes/MeshFormatRegistry.h"
#include "engine/meshes/MeshesClasses.h"
#include "toolkit/base/ClassRegistry.h"

namespace engine {

namespace {

// The mesh library holds the extensions' places among its formats.
bool fill3DSFormats()
{
    for (const char* extension : { "3ds", "prj" })
        fillMeshFileFormat(extension, vectorFileClassOf<VectorFile3DS>());
    return true;
}

} // namespace

// The reader takes its places as the program starts, in every program that links the library:
// the library's link options name this variable, which keeps this file in the link although
// nothing else refers to it. So 3DS files load with no call, as the mesh library's formats do.
extern "C" const bool engine_formats3ds_linked = fill3DSFormats();

void registerFormats3DSClasses()
{
    static const bool registered = [] {
        registerMeshesClasses();
        tk::registerClasses({
            &File3DSLight::staticClassInfo(),
            &File3DSCamera::staticClassInfo(),
            &File3DSActor::staticClassInfo(),
            &File3DSFreeForm::staticClassInfo(),
            &File3DSDummyObject::staticClassInfo(),
            &File3DSMeshObject::staticClassInfo(),
            &File3DSOmniLightObject::staticClassInfo(),
            &File3DSSpotLightObject::staticClassInfo(),
            &File3DSCameraObject::staticClassInfo(),
        });
        return true;
    }();
    (void)registered;
}

} // namespace engine
