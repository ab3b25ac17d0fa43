// The material library, owned by the form beside the scene a viewer shows: a texture file name
// goes to its handler when a texture must be loaded, as the view first draws a cube in one of its
// materials whose picture is read when needed, and as the program adds a material from a file.

#include "EngineWays.h"

#include "TempFiles.h"
#include "ViewedScene.h"

#include "engine/scene/Cube.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneViewer.h"
#include "engine/textures/MaterialLibrary.h"

namespace app::sweep {

namespace {

engine::MaterialLibrary& library(tk::sweep::Scene& scene)
{
    return scene.raiserAs<engine::MaterialLibrary>();
}

// A cube at the origin in a material of the library whose picture is read when it is drawn.
void addTexturedCube(tk::sweep::Scene& scene)
{
    showViewer(scene);
    library(scene).addTextureMaterial("Read when drawn", pictureFile(), false);
    auto* cube = new engine::Cube(scene.form());
    groupOf(scene)->addChild(cube);
    cube->material().setMaterialLibrary(&library(scene));
    cube->material().setLibMaterialName("Read when drawn");
}

} // namespace

void addMaterialLibraryWays(tk::sweep::Sweep& sweep)
{
    sweep.addPlacement("TGLMaterialLibrary", [](tk::sweep::Scene& scene, const tk::ClassInfo& info) {
        tk::Form& form = scene.makeForm();
        engine::Scene& shown = addScene(scene);
        engine::SceneViewer& viewer = addViewer(scene);
        scene.setRaiser(dynamic_cast<tk::Component*>(info.create(&form)), nullptr);
        scene.addTarget("Scene", &shown);
        scene.addTarget("Viewer", &viewer);
    });
    sweep.addWays("TGLMaterialLibrary", "OnTextureNeeded", {
        { "Render", [](tk::sweep::Scene& scene) { viewerOf(scene)->invalidate(); }, addTexturedCube },
        { "AddTextureMaterial", [](tk::sweep::Scene& scene) { library(scene).addTextureMaterial("Read now", pictureFile()); } },
    });
}

} // namespace app::sweep
