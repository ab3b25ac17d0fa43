#pragma once
// The 3D view of a window as the screen shows it: a frame drawn and shown, and where the
// frame's camera puts a point of a scene object.

// The engine's headers come before the Windows headers, whose DrawState macro would rename
// the engine's enumeration of that name.
#include "engine/core/math/Vector.h"
#include "engine/scene/BaseSceneObject.h"
#include "engine/scene/SceneViewer.h"

#include <windows.h>

namespace app::test {

// Waits until the viewer has drawn a frame after now and the screen has had time to show it.
bool showsNewFrame(engine::SceneViewer& viewer, int settleMilliseconds = 200);

// Where the last frame's camera projects a point of an object (in the object's own
// coordinates), in the viewer's client coordinates.
POINT projected(const engine::SceneViewer& viewer, const engine::BaseSceneObject& object, const engine::Vector3f& point);

// Whether anything of `blocker` lies on the line of sight from the camera of the viewer's last
// frame to a point of an object (in the object's own coordinates).
bool hides(const engine::SceneViewer& viewer, const engine::BaseSceneObject& blocker, const engine::BaseSceneObject& object,
           const engine::Vector3f& point);

} // namespace app::test
