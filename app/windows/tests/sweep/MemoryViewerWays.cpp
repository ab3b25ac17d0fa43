// The memory viewer, owned by the form beside the scene it renders off screen: its frame events
// come with a frame a program asks for and with the six frames of a cube map.

#include "EngineWays.h"

#include "ViewedScene.h"

#include "engine/scene/MemoryViewer.h"
#include "engine/scene/Scene.h"
#include "engine/textures/Texture.h"

namespace app::sweep {

namespace {

engine::MemoryViewer& memoryViewer(tk::sweep::Scene& scene)
{
    return scene.raiserAs<engine::MemoryViewer>();
}

} // namespace

void addMemoryViewerWays(tk::sweep::Sweep& sweep)
{
    sweep.addPlacement("TGLMemoryViewer", [](tk::sweep::Scene& scene, const tk::ClassInfo& info) {
        tk::Form& form = scene.makeForm();
        engine::Scene& shown = addScene(scene);
        auto* made = dynamic_cast<engine::MemoryViewer*>(info.create(&form));
        made->setWidth(64);
        made->setHeight(64);
        made->setCamera(cameraOf(scene));
        scene.setRaiser(made, nullptr);
        scene.addTarget("Scene", &shown);
    });
    const tk::sweep::Way render { "Render", [](tk::sweep::Scene& scene) { memoryViewer(scene).render(); } };
    const tk::sweep::Way cubeMap { "CubeMap", [](tk::sweep::Scene& scene) {
        engine::Texture cube;
        memoryViewer(scene).renderCubeMapTextures(&cube);
    } };
    // The test suite runs each event's first way: the cube map's six frames come first for one.
    sweep.addWays("TGLMemoryViewer", "BeforeRender", { render, cubeMap });
    sweep.addWays("TGLMemoryViewer", "PostRender", { render, cubeMap });
    sweep.addWays("TGLMemoryViewer", "AfterRender", { cubeMap, render });
}

} // namespace app::sweep
