/*
 * Checks the path from world space to window coordinates and back: the view matrix, the
 * projection, the viewport mapping and its inverse. Matrices follow the row-vector order, view
 * before projection. Visible depth runs from -1 to 1 after the divide by w and from 0 to 1 in
 * window coordinates. projectPoint and unprojectPoint return false when w comes out as 0, and
 * still write their output.
 */
#include "engine/core/math/Projection.h"

#include "MathExpectations.h"

#include "engine/core/math/MatrixGeometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Its centre is (10 + 320, 20 + 240) = (330, 260), the window point that several tests use.
const Viewport viewport{10, 20, 640, 480};

Matrix4f viewProjection()
{
    const Matrix4f view = createLookAtMatrix({2, 3, 10, 1}, {0, 0, 0, 1}, {0, 1, 0, 0});
    return multiplyMatrices(view, createPerspectiveMatrix(60, 640.0f / 480, 1, 100));
}

TEST(ProjectionTest, LookAtPutsTheEyeAtTheOriginLookingDownMinusZ)
{
    const Matrix4f view = createLookAtMatrix({0, 0, 5, 1}, {0, 0, 0, 1}, {0, 1, 0, 0});
    EXPECT_TRUE(isNear(transformVector({0, 0, 5, 1}, view), {0, 0, 0, 1}));
    EXPECT_TRUE(isNear(transformVector({0, 0, 0, 1}, view), {0, 0, -5, 1}));
    EXPECT_TRUE(isNear(transformVector({1, 0, 5, 1}, view), {1, 0, 0, 1}));
    EXPECT_TRUE(isNear(transformVector({0, 1, 5, 1}, view), {0, 1, 0, 1}));

    // Seen from +x towards the origin, with y up, world -z lies to the right, so (4, 0, -1) lands
    // on view +x.
    const Matrix4f side = createLookAtMatrix({4, 0, 0, 1}, {0, 0, 0, 1}, {0, 1, 0, 0});
    EXPECT_TRUE(isNear(transformVector({0, 0, 0, 1}, side), {0, 0, -4, 1}));
    EXPECT_TRUE(isNear(transformVector({4, 0, -1, 1}, side), {1, 0, 0, 1}));
}

TEST(ProjectionTest, FrustumPerspectiveAndOrthoMatrices)
{
    // With near 1 and far 3, the depth terms are -(3 + 1) / (3 - 1) = -2 and -2 * 3 * 1 / (3 - 1)
    // = -3.
    const Matrix4f frustum = createFrustumMatrix(-1, 1, -1, 1, 1, 3);
    EXPECT_EQ(frustum, (Matrix4f{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -2, -1}, {0, 0, -3, 0}}));
    // The near plane maps to depth -1 and the far plane to +1.
    const Vector4f nearPoint = transformVector({0, 0, -1, 1}, frustum);
    // Depth is 6 - 3 = 3 and w is 3, giving 1 after the divide.
    const Vector4f farPoint = transformVector({0, 0, -3, 1}, frustum);
    EXPECT_EQ(nearPoint.z / nearPoint.w, -1);
    EXPECT_EQ(farPoint.z / farPoint.w, 1);

    // The angle is vertical and in degrees: half of 90 gives a top edge of 1 at near 1, and the
    // aspect of 2 widens the right edge to 2. Angles too wide are limited to 179.9, as the next
    // check shows.
    EXPECT_TRUE(isNear(createPerspectiveMatrix(90, 2, 1, 3), createFrustumMatrix(-2, 2, -1, 1, 1, 3)));
    EXPECT_EQ(createPerspectiveMatrix(200, 1, 1, 10), createPerspectiveMatrix(179.9f, 1, 1, 10));

    const Matrix4f ortho = createOrthoMatrix(0, 4, 0, 2, -1, 1);
    EXPECT_TRUE(isNear(transformVector({4, 2, -1, 1}, ortho), {1, 1, 1, 1}));
    EXPECT_TRUE(isNear(transformVector({0, 0, 1, 1}, ortho), {-1, -1, -1, 1}));
}

TEST(ProjectionTest, PickMatrixScalesTheRegionToTheWholeView)
{
    // The scales are 640 / 20 = 32 and 480 / 10 = 48; a region centred on the viewport needs no
    // shift.
    const Matrix4f pick = createPickMatrix(330, 260, 20, 10, viewport);
    EXPECT_EQ(pick, (Matrix4f{{32, 0, 0, 0}, {0, 48, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}));
    // Centred on the viewport's corner, at -1 in both axes, the region needs a shift equal to its
    // scale: -1 * 160 + 160 = 0.
    EXPECT_EQ(createPickMatrix(10, 20, 4, 4, viewport).w, (Vector4f{160, 120, 0, 1}));
    EXPECT_EQ(createPickMatrix(330, 260, 0, 10, viewport), Matrix4f::identity());
    EXPECT_EQ(createPickMatrix(330, 260, 20, -1, viewport), Matrix4f::identity());
}

TEST(ProjectionTest, ProjectAndUnprojectAreInverse)
{
    const Matrix4f m = viewProjection();
    // The last point has w = 0 and must still come back unchanged, so its position is taken as if
    // w were 1.
    const Vector4f points[] = {{0, 0, 0, 1}, {1, -1, 2, 1}, {-0.5f, 0.25f, -3, 1}, {0.3f, 0.7f, 0.1f, 0}};
    for (const Vector4f& point : points) {
        Vector4f window, back;
        ASSERT_TRUE(projectPoint(point, m, viewport, window));
        EXPECT_GT(window.z, 0);
        EXPECT_LT(window.z, 1);
        ASSERT_TRUE(unprojectPoint(window, m, viewport, back));
        EXPECT_TRUE(isNear(back.xyz(), point.xyz(), 1e-4f)) << point;
    }

    // The centre of the viewport at depth 0 lies on the near plane, straight ahead.
    Vector4f centre;
    ASSERT_TRUE(unprojectPoint({330, 260, 0, 0}, createPerspectiveMatrix(60, 1, 1, 100), viewport, centre));
    EXPECT_TRUE(isNear(centre.xyz(), {0, 0, -1}, 1e-5f));
}

TEST(ProjectionTest, ZeroWIsReported)
{
    Vector4f window;
    // A point in the eye's own plane has w = 0 under a perspective projection.
    EXPECT_FALSE(projectPoint({1, 1, 0, 1}, createPerspectiveMatrix(60, 1, 1, 100), viewport, window));
    EXPECT_EQ(window.w, 0);

    Vector4f object;
    // A matrix with no inverse counts as the identity, which keeps w = 1.
    EXPECT_TRUE(unprojectPoint({330, 260, 0.5f, 0}, Matrix4f::zero(), viewport, object));
    EXPECT_EQ(object, (Vector4f{0, 0, 0, 1}));
    // Swapping x and w sends the viewport's centre to w = 0.
    const Matrix4f swapXW{{0, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}};
    // The centre becomes (0, 0, 0, 1) before the inverse, and this matrix is its own inverse, so
    // the result is its row w, left undivided.
    EXPECT_FALSE(unprojectPoint({330, 260, 0.5f, 0}, swapXW, viewport, object));
    EXPECT_EQ(object, (Vector4f{1, 0, 0, 0}));
}

} // namespace
} // namespace engine
