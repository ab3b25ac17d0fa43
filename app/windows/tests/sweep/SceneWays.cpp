// The scene itself, owned by the form as the program's layout holds it and shown by a viewer:
// its progress comes with the program's cadence.

#include "EngineWays.h"

#include "Cadence.h"
#include "ViewedScene.h"

#include "engine/scene/Scene.h"

namespace app::sweep {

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
}

} // namespace app::sweep
