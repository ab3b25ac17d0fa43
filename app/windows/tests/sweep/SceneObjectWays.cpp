// The scene objects: each one hangs in a group of the case's scene. Every object's progress comes
// with the program's cadence and its pick with a click in the view; the direct GL object draws,
// and the dummy cube decides its visibility, in every frame.

#include "EngineWays.h"

#include "Cadence.h"
#include "RenderWays.h"
#include "ViewedScene.h"

namespace app::sweep {

void addSceneObjectWays(tk::sweep::Sweep& sweep)
{
    sweep.addPlacement("TGLBaseSceneObject", placeSceneObject);
    sweep.addWays("TGLBaseSceneObject", "OnProgress", {
        { "Cadence", startCadence, {}, stopCadence },
    });
    sweep.addWays("TGLBaseSceneObject", "OnPicked", { pickByClick() });
    sweep.addWays("TGLDirectOpenGL", "OnRender", frameAndPickWays());
    sweep.addWays("TGLDummyCube", "OnVisibilityDetermination", frameAndPickWays());
}

} // namespace app::sweep
