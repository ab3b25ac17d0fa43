#pragma once
// The engine's part of a case, as the program's main window holds its 3D view: a scene owned by
// the case's form, with a camera that looks at the origin and a group at the origin for the
// object under test to hang in, and a viewer that shows it, put in the form's panel by the ways
// that draw. The ways find the parts again by name through the case's form; each finder answers
// null once the part (or the form) was deleted.

#include "Scene.h"

#include <functional>
#include <string>

namespace engine {
class BaseSceneObject;
class Camera;
class DummyCube;
class Scene;
class SceneViewer;
} // namespace engine

namespace app::sweep {

// Makes the scene (or takes `made`, owned by the form already) with its camera and group. The
// case's form must be made.
engine::Scene& addScene(tk::sweep::Scene& scene, engine::Scene* made = nullptr);
// Makes the viewer that shows the scene through its camera (or takes `made`), owned by the form;
// it has no window until it is shown.
engine::SceneViewer& addViewer(tk::sweep::Scene& scene, engine::SceneViewer* made = nullptr);
// Puts the viewer in the panel at the raiser's bounds, where it is not placed yet, and waits until
// its rendering context has drawn a frame: for the ways that draw (a rendering context is dear).
void showViewer(tk::sweep::Scene& scene);
// Places an object of the class in the group at the origin, drawn and pickable whatever it draws
// of its own (its axes show), as the raiser with the group as its parent; the scene and the viewer
// are targets too.
void placeSceneObject(tk::sweep::Scene& scene, const tk::ClassInfo& info);

// Adds a target that is no component (a material's texture, a library's material): a bare
// component of the form stands for it, and the handler deletes the two together
// (`removeStoodFor` deletes the part).
void addStandInTarget(tk::sweep::Scene& scene, std::string name, std::function<void()> removeStoodFor);

engine::Scene* sceneOf(const tk::sweep::Scene& scene);
engine::SceneViewer* viewerOf(const tk::sweep::Scene& scene);
engine::Camera* cameraOf(const tk::sweep::Scene& scene);
engine::DummyCube* groupOf(const tk::sweep::Scene& scene);

} // namespace app::sweep
