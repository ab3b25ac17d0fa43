/*
 * Builds the 3D view of a case from components owned by its form, and finds them again by fixed
 * names. addScene comes first, since it names the camera that addViewer looks up; showViewer needs
 * the viewer made and gives it a parent. The finders search the form on every call, so they hold
 * no pointer to a deleted part.
 */
#include "ViewedScene.h"

#include "engine/scene/Camera.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneViewer.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace app::sweep {

namespace {

constexpr const char* sceneName = "Scene3D";
constexpr const char* viewerName = "Viewer3D";
constexpr const char* cameraName = "Camera3D";
constexpr const char* groupName = "Group3D";

// Null covers three cases alike: no form, no component of that name, or one of another type.
template <typename T>
T* find(const tk::sweep::Scene& scene, const char* name)
{
    tk::Form* form = scene.form();
    return form ? dynamic_cast<T*>(form->findComponent(name)) : nullptr;
}

// The form is the owner, while objects() is the parent within the scene.
template <typename T>
T& addNamed(engine::Scene& scene, tk::Form& owner, const char* name)
{
    auto* object = new T(&owner);
    object->setName(name);
    scene.objects().addChild(object);
    return *object;
}

} // namespace

engine::Scene& addScene(tk::sweep::Scene& scene, engine::Scene* made)
{
    tk::Form& form = *scene.form();
    engine::Scene* shown = made ? made : new engine::Scene(&form);
    shown->setName(sceneName);
    auto& camera = addNamed<engine::Camera>(*shown, form, cameraName);
    // From z = 10 along (0, 0, -1) the line of sight reaches the origin after 10 units.
    camera.position().setPoint(0, 0, 10);
    camera.direction().setVector(0, 0, -1);
    addNamed<engine::DummyCube>(*shown, form, groupName);
    return *shown;
}

engine::SceneViewer& addViewer(tk::sweep::Scene& scene, engine::SceneViewer* made)
{
    engine::SceneViewer* viewer = made ? made : new engine::SceneViewer(scene.form());
    viewer->setName(viewerName);
    viewer->buffer().setBackgroundColor(tk::rgb(0, 0, 96));
    viewer->setCamera(cameraOf(scene));
    return *viewer;
}

void showViewer(tk::sweep::Scene& scene)
{
    using tk::sweep::Scene;
    engine::SceneViewer* viewer = viewerOf(scene);
    ASSERT_NE(viewer, nullptr);
    // A viewer that has a parent already keeps its place and size, so a repeated call only waits.
    if (!viewer->parent()) {
        viewer->setParent(&scene.panel());
        viewer->setBounds(Scene::raiserBounds.left, Scene::raiserBounds.top,
            Scene::raiserBounds.right - Scene::raiserBounds.left, Scene::raiserBounds.bottom - Scene::raiserBounds.top);
    }
    viewer->handleNeeded();
    const bool drawn = tk::test::pumpUntil(
        [viewer] { return viewer->isRenderingContextAvailable() && viewer->buffer().frameCount() > 0; }, 5000);
    // A failed ASSERT returns from this function only; the caller carries on unless it checks.
    ASSERT_TRUE(drawn) << "the viewer drew no frame";
}

void placeSceneObject(tk::sweep::Scene& scene, const tk::ClassInfo& info)
{
    // The form must exist before addScene, which dereferences it.
    tk::Form& form = scene.makeForm();
    engine::Scene& shown = addScene(scene);
    engine::SceneViewer& viewer = addViewer(scene);
    auto* object = dynamic_cast<engine::BaseSceneObject*>(info.create(&form));
    engine::DummyCube* group = groupOf(scene);
    group->addChild(object);
    object->setShowAxes(true);
    scene.setRaiser(object, group);
    scene.addTarget("Scene", &shown);
    scene.addTarget("Viewer", &viewer);
}

void addStandInTarget(tk::sweep::Scene& scene, std::string name, std::function<void()> removeStoodFor)
{
    auto* standIn = new tk::Component(scene.form());
    scene.addTarget(std::move(name), standIn, [standIn, removeStoodFor = std::move(removeStoodFor)] {
        removeStoodFor();
        delete standIn;
    });
}

engine::Scene* sceneOf(const tk::sweep::Scene& scene)
{
    return find<engine::Scene>(scene, sceneName);
}

engine::SceneViewer* viewerOf(const tk::sweep::Scene& scene)
{
    return find<engine::SceneViewer>(scene, viewerName);
}

engine::Camera* cameraOf(const tk::sweep::Scene& scene)
{
    return find<engine::Camera>(scene, cameraName);
}

engine::DummyCube* groupOf(const tk::sweep::Scene& scene)
{
    return find<engine::DummyCube>(scene, groupName);
}

} // namespace app::sweep
