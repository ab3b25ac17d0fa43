// The memory viewer, owned by the form beside the scene it renders off screen: its frame events
// come with a frame a program asks for, with the six frames of a cube map, and with those of a
// cube map that a material library of the form holds.

#include "EngineWays.h"

#include "ViewedScene.h"

#include "engine/scene/MemoryViewer.h"
#include "engine/scene/Scene.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/LibMaterials.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/Texture.h"

namespace app::sweep {

namespace {

constexpr const char* libraryName = "CubeMapLibrary";

engine::MemoryViewer& memoryViewer(tk::sweep::Scene& scene)
{
    return scene.raiserAs<engine::MemoryViewer>();
}

void placeMemoryViewer(tk::sweep::Scene& scene, const tk::ClassInfo& info)
{
    tk::Form& form = scene.makeForm();
    engine::Scene& shown = addScene(scene);
    auto* made = dynamic_cast<engine::MemoryViewer*>(info.create(&form));
    made->setWidth(64);
    made->setHeight(64);
    made->setCamera(cameraOf(scene));
    scene.setRaiser(made, nullptr);
    scene.addTarget("Scene", &shown);
}

// The memory viewer beside a material library with one item, whose texture takes the cube map:
// the library is a target too.
void placeWithLibrary(tk::sweep::Scene& scene, const tk::ClassInfo& info)
{
    placeMemoryViewer(scene, info);
    auto* holder = new engine::MaterialLibrary(scene.form());
    holder->setName(libraryName);
    holder->materials().add();
    scene.addTarget("Library", holder);
}

engine::Texture& libraryTexture(tk::sweep::Scene& scene)
{
    auto& holder = dynamic_cast<engine::MaterialLibrary&>(*scene.form()->findComponent(libraryName));
    return holder.materials().item(0)->texture();
}

} // namespace

void addMemoryViewerWays(tk::sweep::Sweep& sweep)
{
    sweep.addPlacement("TGLMemoryViewer", placeMemoryViewer);
    const tk::sweep::Way render { "Render", [](tk::sweep::Scene& scene) { memoryViewer(scene).render(); } };
    const tk::sweep::Way cubeMap { "CubeMap", [](tk::sweep::Scene& scene) {
        engine::Texture cube;
        memoryViewer(scene).renderCubeMapTextures(&cube);
    } };
    const tk::sweep::Way libraryCubeMap { "CubeMapInLibrary",
        [](tk::sweep::Scene& scene) { memoryViewer(scene).renderCubeMapTextures(&libraryTexture(scene)); }, {}, {},
        placeWithLibrary };
    // The test suite runs each event's first way: the cube map's six frames come first for one.
    sweep.addWays("TGLMemoryViewer", "BeforeRender", { render, cubeMap });
    sweep.addWays("TGLMemoryViewer", "PostRender", { render, cubeMap });
    sweep.addWays("TGLMemoryViewer", "AfterRender", { cubeMap, render, libraryCubeMap });
}

} // namespace app::sweep
