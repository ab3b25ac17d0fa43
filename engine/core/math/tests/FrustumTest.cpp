/*
 * Checks the planes extracted from projection matrices, sphere culling against them, and the
 * outline radius of a sphere. Plane and culling tests share an orthographic volume whose planes
 * can be worked out by hand. Plane values are positive inside, and culling relies on that sign.
 */
#include "engine/core/math/Frustum.h"

#include "MathExpectations.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/Projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// The view volume of an orthographic projection of the box -1..1 x -2..2 x -3..-1 (eye space).
Frustum orthoFrustum() { return extractFrustumFromMatrix(createOrthoMatrix(-1, 1, -2, 2, 1, 3)); }

TEST(FrustumTest, PlanesFaceInwardsWithUnitNormals)
{
    const Frustum f = orthoFrustum();
    EXPECT_TRUE(isNear(f.leftPlane, {1, 0, 0, 1}));
    EXPECT_TRUE(isNear(f.rightPlane, {-1, 0, 0, 1}));
    EXPECT_TRUE(isNear(f.bottomPlane, {0, 1, 0, 2}));
    EXPECT_TRUE(isNear(f.topPlane, {0, -1, 0, 2}));
    EXPECT_TRUE(isNear(f.nearPlane, {0, 0, -1, -1}));
    EXPECT_TRUE(isNear(f.farPlane, {0, 0, 1, 3}));

    // At 90 degrees the left plane passes through the eye at 45 degrees, hence w = 0 and equal x
    // and z parts.
    const Frustum perspective = extractFrustumFromMatrix(createPerspectiveMatrix(90, 1, 1, 10));
    EXPECT_TRUE(isNear(perspective.leftPlane, {rootHalf, 0, -rootHalf, 0}));
    EXPECT_TRUE(isNear(perspective.farPlane, {0, 0, 1, 10}, 1e-5f));
}

TEST(FrustumTest, SphereCulling)
{
    const Frustum f = orthoFrustum();
    // The right plane gives 1 - x: at 1.6 that is -0.6, beyond the radius 0.5, while at 1.5 it is
    // exactly -0.5 and the sphere is kept. A NaN centre must be culled.
    const struct {
        const char* name;
        Vector3f center;
        float radius;
        bool outside;
    } cases[] = {
        {"inside", {0, 0, -2}, 0.5f, false},
        {"straddling the right plane", {1.2f, 0, -2}, 0.5f, false},
        {"beyond the right plane", {1.6f, 0, -2}, 0.5f, true},
        {"touching the right plane from outside", {1.5f, 0, -2}, 0.5f, false},
        {"behind the eye", {0, 0, 1}, 1, true},
        {"beyond the far plane", {0, 0, -5}, 1, true},
        {"NaN centre", {std::nanf(""), 0, -2}, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSphereOutsideFrustum(c.center, f, c.radius), c.outside) << c.name;
}

TEST(FrustumTest, SphereOutlineRadius)
{
    // The expected value is r * d / sqrt(d * d - r * r): 3 * 5 / 4 = 3.75.
    EXPECT_FLOAT_EQ(computeSphereOutlineRadius(5, 3), 3.75f);
    EXPECT_FLOAT_EQ(computeSphereOutlineRadius(1000, 1), 1.0000005f);
}

} // namespace
} // namespace engine
