/*
 * Checks ray queries against planes, a triangle and a sphere with inputs that can be worked out by
 * hand. A query reports its outcome in the return value and hands points back through
 * out-parameters, so the tests look at both, and also at whether a miss leaves the out-parameters
 * alone. Starts and points carry w = 1, directions w = 0, and a direction need not have unit
 * length. The triangle and sphere tests run tables of named cases, and the name is printed when
 * one fails.
 */
#include "engine/core/math/RayIntersection.h"

#include "MathExpectations.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(RayIntersectionTest, RayAgainstPlaneThroughAPoint)
{
    const Vector4f planePoint{0, 0, 2, 1};
    const Vector4f normal{0, 0, 1, 0};
    Vector4f hit{9, 9, 9, 9};
    // The direction has length 2 and the plane is 2 away, so the hit lies at parameter 1: (1, 1,
    // 0) + 1 * (0, 0, 2) = (1, 1, 2).
    EXPECT_TRUE(intersectRayWithPlane({1, 1, 0, 1}, {0, 0, 2, 0}, planePoint, normal, &hit));
    EXPECT_EQ(hit, (Vector4f{1, 1, 2, 1}));
    EXPECT_TRUE(intersectRayWithPlane({1, 1, 0, 1}, {0, 0, 2, 0}, planePoint, normal));

    // Parallel, and behind the start: no hit, whether or not the point is asked for.
    hit = {9, 9, 9, 9};
    EXPECT_FALSE(intersectRayWithPlane({1, 1, 0, 1}, {1, 0, 0, 0}, planePoint, normal, &hit));
    EXPECT_FALSE(intersectRayWithPlane({1, 1, 0, 1}, {0, 0, -1, 0}, planePoint, normal, &hit));
    EXPECT_FALSE(intersectRayWithPlane({1, 1, 0, 1}, {0, 0, -1, 0}, planePoint, normal));
    EXPECT_EQ(hit, (Vector4f{9, 9, 9, 9}));
}

TEST(RayIntersectionTest, LineAgainstPlaneEquation)
{
    const Vector4f plane{0, 0, 1, -2}; // z = 2
    Vector4f hit;
    EXPECT_EQ(intersectRayWithPlaneEquation({1, 1, 0, 1}, {0, 0, 1, 0}, plane, &hit), 1);
    EXPECT_EQ(hit, (Vector4f{1, 1, 2, 1}));
    // The line meets the plane behind the start as well.
    EXPECT_EQ(intersectRayWithPlaneEquation({1, 1, 5, 1}, {0, 0, 1, 0}, plane, &hit), 1);
    EXPECT_EQ(hit, (Vector4f{1, 1, 2, 1}));
    // Without a single crossing the result tells two cases apart: 0 for a parallel line off the
    // plane (5 - 2 = 3) and -1 for a line lying within it (2 - 2 = 0).
    EXPECT_EQ(intersectRayWithPlaneEquation({1, 1, 5, 1}, {1, 0, 0, 0}, plane), 0);
    EXPECT_EQ(intersectRayWithPlaneEquation({1, 1, 2, 1}, {1, 0, 0, 0}, plane), -1);
}

TEST(RayIntersectionTest, RayAgainstTriangle)
{
    // The hypotenuse is x + y = 1: (0.5, 0.5) lies on it and counts as a hit, while (0.75, 0.75)
    // sums to 1.5 and misses. Both faces can be hit, but the distance must be above zero, so a
    // start on the triangle misses.
    const Vector3f p1{0, 0, 0}, p2{1, 0, 0}, p3{0, 1, 0};
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        Vector4f start;
        Vector4f direction;
        bool hits;
    } cases[] = {
        {"inside", {0.25f, 0.25f, 1, 1}, {0, 0, -1, 0}, true},
        {"through a vertex", {0, 0, 1, 1}, {0, 0, -1, 0}, true},
        {"on the hypotenuse", {0.5f, 0.5f, 1, 1}, {0, 0, -1, 0}, true},
        {"from below", {0.25f, 0.25f, -1, 1}, {0, 0, 1, 0}, true},
        {"beside", {0.75f, 0.75f, 1, 1}, {0, 0, -1, 0}, false},
        {"outside the first edge", {0.5f, -0.1f, 1, 1}, {0, 0, -1, 0}, false},
        {"parallel", {0.25f, 0.25f, 1, 1}, {1, 0, 0, 0}, false},
        {"triangle behind the start", {0.25f, 0.25f, 1, 1}, {0, 0, 1, 0}, false},
        {"starting on the triangle", {0.25f, 0.25f, 0, 1}, {0, 0, -1, 0}, false},
        {"NaN in the direction", {0.25f, 0.25f, 1, 1}, {nan, 0, -1, 0}, false},
        {"NaN in the start", {nan, 0.25f, 1, 1}, {0, 0, -1, 0}, false},
        {"infinite start", {0.25f, 0.25f, inf, 1}, {0, 0, -1, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(intersectRayWithTriangle(c.start, c.direction, p1, p2, p3), c.hits) << c.name;
    // A corner with a NaN: no hit, and the out-pointers keep what they held.
    Vector4f untouched {7, 7, 7, 7};
    EXPECT_FALSE(intersectRayWithTriangle({0.25f, 0.25f, 1, 1}, {0, 0, -1, 0}, p1, p2, {0, 1, nan}, &untouched));
    EXPECT_EQ(untouched, (Vector4f {7, 7, 7, 7}));

    Vector4f point, normal;
    // The edges (2, 0, 0) and (0, 1, 0) have the cross product (0, 0, 2), so the normal comes back
    // unnormalised. The ray reaches z = 0 at parameter 2, since 4 - 2 * 2 = 0.
    ASSERT_TRUE(intersectRayWithTriangle({0.25f, 0.5f, 4, 1}, {0, 0, -2, 0}, p1, {2, 0, 0}, p3, &point, &normal));
    EXPECT_EQ(point, (Vector4f{0.25f, 0.5f, 0, 1}));
    EXPECT_EQ(normal, (Vector4f{0, 0, 2, 0}));
}

TEST(RayIntersectionTest, RayAgainstSphere)
{
    const Vector4f center{0, 0, 0, 1};
    // Only points ahead of the start count, and a tangent counts once. From (0, 0.6, 0) the exit
    // is at x = sqrt(1 - 0.36) = 0.8.
    const struct {
        const char* name;
        Vector4f start;
        Vector4f direction;
        int count;
        Vector4f first;
        Vector4f second;
    } cases[] = {
        {"from the centre", {0, 0, 0, 1}, {1, 0, 0, 0}, 1, {1, 0, 0, 1}, {}},
        {"through from outside", {-3, 0, 0, 1}, {1, 0, 0, 0}, 2, {-1, 0, 0, 1}, {1, 0, 0, 1}},
        {"sphere behind", {3, 0, 0, 1}, {1, 0, 0, 0}, 0, {}, {}},
        {"passing beside", {-3, 2, 0, 1}, {1, 0, 0, 0}, 0, {}, {}},
        {"tangent ahead", {-3, 1, 0, 1}, {1, 0, 0, 0}, 1, {0, 1, 0, 1}, {}},
        {"tangent behind", {3, 1, 0, 1}, {1, 0, 0, 0}, 0, {}, {}},
        {"from inside, off centre", {0, 0.6f, 0, 1}, {1, 0, 0, 0}, 1, {0.8f, 0.6f, 0, 1}, {}},
    };
    for (const auto& c : cases) {
        Vector4f first{}, second{};
        EXPECT_EQ(intersectRayWithSphere(c.start, c.direction, center, 1, first, second), c.count) << c.name;
        // Only as many points as the count announces are compared; the {} entries in the table are
        // fillers.
        if (c.count >= 1) {
            EXPECT_TRUE(isNear(first, c.first)) << c.name;
        }
        if (c.count == 2) {
            EXPECT_TRUE(isNear(second, c.second)) << c.name;
        }
    }
}

} // namespace
} // namespace engine
