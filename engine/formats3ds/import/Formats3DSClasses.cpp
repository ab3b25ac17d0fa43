/*
 * Registers the library's classes and file readers inside the initializer of a local static, so
 * the work is done on the first call and later calls find it finished.
 */
#include "engine/formats3ds/import/Formats3DSClasses.h"

#include "engine/formats3ds/import/File3DSActor.h"
#include "engine/formats3ds/import/File3DSCamera.h"
#include "engine/formats3ds/import/File3DSCameraObject.h"
#include "engine/formats3ds/import/File3DSFreeForm.h"
#include "engine/formats3ds/import/File3DSLight.h"
#include "engine/formats3ds/import/File3DSLightObject.h"
#include "engine/formats3ds/import/File3DSMeshObject.h"
#include "engine/formats3ds/import/VectorFile3DS.h"
#include "engine/meshes/MeshFormatRegistry.h"
#include "engine/meshes/MeshesClasses.h"
#include "toolkit/base/ClassRegistry.h"

namespace engine {

void registerFormats3DSClasses()
{
    // If a step throws, the static stays uninitialized and the next call runs the whole block
    // again. Calls from several threads wait for the one that is running it.
    static const bool registered = [] {
        // This comes before the reader is filled in, because the extensions' places must exist by
        // then.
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
        // The mesh library holds the extensions' places among its formats.
        for (const char* extension : { "3ds", "prj" })
            fillMeshFileFormat(extension, vectorFileClassOf<VectorFile3DS>());
        return true;
    }();
    (void)registered;
}

} // namespace engine
