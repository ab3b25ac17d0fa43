#include "app/windows/AppClasses.h"

#include "engine/core/objects/CoreClasses.h"
#include "engine/formats3ds/Formats3DSClasses.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/scene/SceneClasses.h"
#include "skin/controls/SkinControlsClasses.h"
#include "skin/forms/FormsClasses.h"
#include "toolkit/data/controls/DataControlClasses.h"
#include "toolkit/gui/GuiClasses.h"

namespace app {

void registerAppClasses()
{
    static const bool registered = [] {
        tk::registerGuiClasses();
        tk::data::registerDataControlClasses();
        engine::registerCoreClasses();
        // The main window's 3D view: its viewer, the scene with its objects, the free forms
        // that hold the models and the material library.
        engine::registerSceneClasses();
        engine::registerMeshesClasses();
        // The 3DS library's objects, which scene files may name (its reader of mesh files
        // registers itself as the program starts).
        engine::registerFormats3DSClasses();
        skin::registerSkinControlsClasses();
        skin::registerSkinFormsClasses();
        return true;
    }();
    (void)registered;
}

} // namespace app
