// Every event of every class the program registers beyond the libraries' own (the engine's
// scene, its objects, the viewers, the meshes and the material library), raised in every way
// the sweep knows with a handler that deletes what raised it, its parent, its form, the scene
// that holds it or the viewer that shows it. The libraries' classes are registered first: their
// own sweeps cover them. The scene's root object is no registered class (only a scene makes
// one) and is swept beside them.

#include "app/windows/AppClasses.h"
#include "engine/scene/Scene.h"
#include "skin/controls/SkinControlsClasses.h"
#include "skin/forms/FormsClasses.h"
#include "toolkit/data/controls/DataControlClasses.h"
#include "toolkit/gui/GuiClasses.h"

#include "ToolkitWays.h"
#include "sweep/EngineWays.h"

int main(int argc, char** argv)
{
    tk::registerGuiClasses();
    tk::data::registerDataControlClasses();
    skin::registerSkinControlsClasses();
    skin::registerSkinFormsClasses();
    tk::sweep::Sweep sweep;
    tk::sweep::addToolkitWays(sweep);
    app::sweep::addEngineWays(sweep);
    std::vector<const tk::ClassInfo*> classes = tk::sweep::classesRegisteredBy(app::registerAppClasses);
    classes.push_back(&engine::SceneRootObject::staticClassInfo());
    return sweep.run(argc, argv, classes);
}
