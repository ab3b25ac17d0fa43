/*
 * Relates a viewer's scene to the pixels and sight lines of its view. After a change to the scene,
 * showsNewFrame comes first, because projected works from the matrices and size the buffer holds
 * when it is called. Both projected and hides start from absolutePoint, which takes a point from
 * object to world coordinates.
 */
#include "SceneOnScreen.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneBuffer.h"

#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace app::test {

bool showsNewFrame(engine::SceneViewer& viewer, int settleMilliseconds)
{
    // Read before the redraw is requested, so that a frame drawn at once still counts as new.
    const int frames = viewer.buffer().frameCount();
    viewer.invalidate();
    const bool drawn = tk::test::pumpUntil([&] { return viewer.buffer().frameCount() > frames; }, 5000);
    EXPECT_TRUE(viewer.isRenderingContextAvailable());
    tk::test::pumpFor(settleMilliseconds);
    return drawn;
}

namespace {

engine::Vector4f absolutePoint(const engine::BaseSceneObject& object, const engine::Vector3f& point)
{
    return engine::transformVector({ point.x, point.y, point.z, 1 }, object.absoluteMatrix());
}

} // namespace

POINT projected(const engine::SceneViewer& viewer, const engine::BaseSceneObject& object, const engine::Vector3f& point)
{
    const engine::SceneBuffer& buffer = viewer.buffer();
    const engine::Vector4f clip = engine::transformVector(
        engine::transformVector(absolutePoint(object, point), buffer.viewMatrix()), buffer.projectionMatrix());
    // Dividing by w gives -1 to 1 across the view: 0 in a view 800 wide is column 400. Rows count
    // downward, so y is flipped and 1 becomes row 0.
    const float x = (clip.x / clip.w + 1) / 2 * static_cast<float>(buffer.width());
    const float y = (1 - clip.y / clip.w) / 2 * static_cast<float>(buffer.height());
    return { static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y)) };
}

bool hides(const engine::SceneViewer& viewer, const engine::BaseSceneObject& blocker, const engine::BaseSceneObject& object,
           const engine::Vector3f& point)
{
    const engine::Vector4f eye = viewer.camera()->absolutePosition();
    const engine::Vector4f target = absolutePoint(object, point);
    const engine::Vector4f sight { target.x - eye.x, target.y - eye.y, target.z - eye.z, 0 };
    engine::Vector4f hit {};
    if (!blocker.rayCastIntersect(eye, sight, &hit))
        return false;
    const engine::Vector3f toHit = hit.xyz() - eye.xyz();
    const engine::Vector3f toTarget = target.xyz() - eye.xyz();
    // Squared lengths order as lengths do: a hit 3 units away hides a point at 5 (9 < 25).
    return engine::dotProduct(toHit, toHit) < engine::dotProduct(toTarget, toTarget);
}

} // namespace app::test
