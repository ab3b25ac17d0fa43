// The actor: a square with two frames, looping, in the group of the case's scene. Its frames
// step with the program's cadence, with a frame the program sets or steps to, with a model it
// loads and with an animation it switches to.

#include "EngineWays.h"

#include "Cadence.h"
#include "TempFiles.h"
#include "ViewedScene.h"

#include "engine/meshes/Actor.h"
#include "engine/meshes/MorphableMeshObject.h"

namespace app::sweep {

namespace {

engine::Actor& actor(tk::sweep::Scene& scene)
{
    return scene.raiserAs<engine::Actor>();
}

void addSquare(engine::BaseMeshObject& object, float left)
{
    const engine::Vector3f a { left, 0, 0 }, b { left + 1, 0, 0 }, c { left + 1, 1, 0 }, d { left, 1, 0 };
    object.vertices().add(a, b, c);
    object.vertices().add(a, c, d);
}

void placeActor(tk::sweep::Scene& scene, const tk::ClassInfo& info)
{
    placeSceneObject(scene, info);
    engine::Actor& made = actor(scene);
    auto* square = new engine::MorphableMeshObject(&made.meshObjects());
    addSquare(*square, 0);
    addSquare(*new engine::MeshMorphTarget(&square->morphTargets()), 0);
    addSquare(*new engine::MeshMorphTarget(&square->morphTargets()), -1);
    made.setEndFrame(1);
    made.setInterval(100);
    made.setAnimationMode(engine::ActorAnimationMode::Loop);
}

tk::sweep::Way cadence()
{
    return { "Cadence", startCadence, {}, stopCadence };
}

tk::sweep::Way nextFrames()
{
    // To the end frame and round to the start frame.
    return { "NextFrame", [](tk::sweep::Scene& scene) { actor(scene).nextFrame(2); } };
}

} // namespace

void addActorWays(tk::sweep::Sweep& sweep)
{
    sweep.addPlacement("TGLActor", placeActor);
    sweep.addWays("TGLActor", "OnFrameChanged", {
        cadence(),
        { "SetCurrentFrame", [](tk::sweep::Scene& scene) { actor(scene).setCurrentFrame(1); } },
        { "Load", [](tk::sweep::Scene& scene) { actor(scene).loadFromFile(modelFile()); } },
        { "SwitchToAnimation", [](tk::sweep::Scene& scene) { actor(scene).switchToAnimation("second"); },
            [](tk::sweep::Scene& scene) { actor(scene).animations().add()->setAsString("second,1,1"); } },
    });
    sweep.addWays("TGLActor", "OnEndFrameReached", { cadence(), nextFrames() });
    sweep.addWays("TGLActor", "OnStartFrameReached", { cadence(), nextFrames() });
}

} // namespace app::sweep
