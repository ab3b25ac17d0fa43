// The scene itself, owned by the form as the program's layout holds it and shown by a viewer:
// its progress comes with the program's cadence. Its root object, which the scene makes and
// deletes, raises the events of every scene object: progress with the cadence, its pick with a
// click on its axes in the view. A handler may delete the scene (and the root with it), the
// viewer or the form, but not the root alone.

#include "EngineWays.h"

#include "Cadence.h"
#include "RenderWays.h"
#include "ViewedScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneViewer.h"

namespace app::sweep {

namespace {

void placeRootObject(tk::sweep::Scene& scene, const tk::ClassInfo&)
{
    scene.makeForm();
    engine::Scene& shown = addScene(scene);
    engine::SceneViewer& viewer = addViewer(scene);
    engine::SceneRootObject& root = shown.objects();
    root.setShowAxes(true);
    scene.setRaiser(&root, nullptr);
    scene.removeTarget("Raiser");
    scene.addTarget("Scene", &shown);
    scene.addTarget("Viewer", &viewer);
}

} // namespace

void addSceneWays(tk::sweep::Sweep& sweep)
{
    sweep.addPlacement("TGL3DScene", [](tk::sweep::Scene& scene, const tk::ClassInfo& info) {
        tk::Form& form = scene.makeForm();
        engine::Scene& shown = addScene(scene, dynamic_cast<engine::Scene*>(info.create(&form)));
        scene.setRaiser(&shown, nullptr);
        scene.addTarget("Viewer", &addViewer(scene));
    });
    for (const char* event : { "OnBeforeProgress", "OnProgress" })
        sweep.addWays("TGL3DScene", event, {
            { "Cadence", startCadence, {}, stopCadence },
        });

    sweep.addPlacement("TGL3DSceneRootObject", placeRootObject);
    sweep.addWays("TGL3DSceneRootObject", "OnProgress", {
        { "Cadence", startCadence, {}, stopCadence },
    });
    sweep.addWays("TGL3DSceneRootObject", "OnPicked", { pickByClick() });
    // The root never joins a parent: the scene holds it as its root from the start.
    sweep.addWays("TGL3DSceneRootObject", "OnAddedToParent", {});
}

} // namespace app::sweep
