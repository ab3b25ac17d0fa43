// The geometric tests of the octree: rays and spheres against boxes, triangles against each
// other and against box faces, points against triangles, and closest points.

#include "engine/meshes/CollisionRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Given as an origin below: the ray test must report a miss for it, while pointInBox counts it as
// inside.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
const Vector3f boxMin { -1, -1, -1 };
const Vector3f boxMax { 1, 1, 1 };

TEST(CollisionRoutinesTest, RayHitsBoxWhereTheHalfLineMeetsItAndGivesTheEntryPoint)
{
    // Rows that miss leave entry empty, as it is compared only after a hit.
    struct Case {
        const char* name;
        Vector4f origin, direction;
        bool hits;
        Vector4f entry;
    };
    // Directions need not have unit length. In "the longest way in", the ray from (-3, -2) along
    // (1, 1) reaches x = -1 after 2 steps and y = -1 after 1; the larger count decides, so it
    // enters at (-1, 0). "Past the box" reaches x = -1 after 2 steps too, but by then y is 4.
    const Case cases[] = {
        { "inside: the origin is the entry", { 0.5f, 0, 0, 1 }, { 0, 0, 0, 0 }, true, { 0.5f, 0, 0, 1 } },
        { "on a corner counts as inside", { 1, 1, 1, 1 }, { 1, 0, 0, 0 }, true, { 1, 1, 1, 1 } },
        { "towards the box", { -3, 0.5f, 0, 1 }, { 2, 0, 0, 0 }, true, { -1, 0.5f, 0, 1 } },
        { "the longest way in picks the plane", { -3, -2, 0, 1 }, { 1, 1, 0, 0 }, true, { -1, 0, 0, 1 } },
        { "grazing an edge", { -3, 1, 0, 1 }, { 1, 0, 0, 0 }, true, { -1, 1, 0, 1 } },
        { "away from the box", { -3, 0, 0, 1 }, { -1, 0, 0, 0 }, false, {} },
        { "parallel to a face, outside its slab", { -3, 2, 0, 1 }, { 1, 0, 0, 0 }, false, {} },
        { "past the box", { -3, 0, 0, 1 }, { 1, 2, 0, 0 }, false, {} },
        { "no direction", { -3, 0, 0, 1 }, { 0, 0, 0, 0 }, false, {} },
        { "NaN origin", { nan, 0, 0, 1 }, { 1, 0, 0, 0 }, false, {} },
    };
    for (const Case& c : cases) {
        // Set to a value no row expects, so a hit that leaves the entry unwritten fails.
        Vector4f entry { 9, 9, 9, 9 };
        EXPECT_EQ(rayHitsBox(boxMin, boxMax, c.origin, c.direction, &entry), c.hits) << c.name;
        if (c.hits) {
            EXPECT_EQ(entry, c.entry) << c.name;
        }
    }
}

TEST(CollisionRoutinesTest, PointsAndSpheresAgainstBoxesCountTheBoundsAsInside)
{
    EXPECT_TRUE(pointInBox(boxMin, boxMax, { 1, -1, 0 }));
    EXPECT_FALSE(pointInBox(boxMin, boxMax, { 1.0001f, 0, 0 }));
    // With NaN the answer is inside, so a caller cannot use this test to filter out invalid
    // points.
    EXPECT_TRUE(pointInBox(boxMin, boxMax, { nan, 0, 0 }));
    // The centre is 2 away from the face x = 1: radius 2 just touches it and 1.99 falls short.
    EXPECT_TRUE(sphereTouchesBox(boxMin, boxMax, { 3, 0, 0 }, 2));
    EXPECT_FALSE(sphereTouchesBox(boxMin, boxMax, { 3, 0, 0 }, 1.99f));
    // The nearest point of the box is its corner (1, 1, 1), at distance sqrt 3.
    EXPECT_TRUE(sphereTouchesBox(boxMin, boxMax, { 2, 2, 2 }, 1.7321f));
    // The square root of 3 is about 1.73205, so this radius ends just short of the corner that
    // 1.7321 reaches.
    EXPECT_FALSE(sphereTouchesBox(boxMin, boxMax, { 2, 2, 2 }, 1.732f));
    EXPECT_TRUE(sphereTouchesBox(boxMin, boxMax, { 0, 0, 0 }, 0));
}

TEST(CollisionRoutinesTest, TrianglesIntersectAcrossPlanesAndWithinOnePlane)
{
    struct Case {
        const char* name;
        Vector3f v0, v1, v2, u0, u1, u2;
        bool intersect;
    };
    // The triangle most rows share lies in z = 0 and is bounded by x + y = 2.
    const Vector3f a { 0, 0, 0 }, b { 2, 0, 0 }, c { 0, 2, 0 };
    // "Piercing" has an edge through z = 0 at (0.5, 0.5), where x + y = 1 is inside; the row
    // beside the triangle crosses at (3, 3), outside. The slanted rows lie in the plane x = z:
    // looked at along y it shrinks to a line, so a coplanar test in two dimensions must choose
    // which axis to drop.
    const Case cases[] = {
        { "piercing", a, b, c, { 0.5f, 0.5f, -1 }, { 0.5f, 0.5f, 1 }, { 3, 3, 1 }, true },
        { "one corner touching the face", a, b, c, { 0.5f, 0.5f, 0 }, { 0.5f, 0.5f, 1 }, { 1, 0, 1 }, true },
        { "sharing an edge at an angle", a, b, c, a, b, { 0, 0, 2 }, true },
        { "all above the plane", a, b, c, { 0, 0, 1 }, { 1, 0, 1 }, { 0, 1, 2 }, false },
        { "across the plane but beside the triangle", a, b, c, { 3, 3, -1 }, { 3, 3, 1 }, { 4, 3, 0 }, false },
        { "coplanar, overlapping", a, b, c, { 0.5f, 0.5f, 0 }, { 3, 0.5f, 0 }, { 0.5f, 3, 0 }, true },
        { "coplanar, one inside the other", a, b, c, { 0.2f, 0.2f, 0 }, { 0.5f, 0.2f, 0 }, { 0.2f, 0.5f, 0 }, true },
        { "coplanar, the other inside this one", { 0.2f, 0.2f, 0 }, { 0.5f, 0.2f, 0 }, { 0.2f, 0.5f, 0 }, a, b, c, true },
        { "coplanar, disjoint", a, b, c, { 2, 2, 0 }, { 3, 2, 0 }, { 2, 3, 0 }, false },
        { "coplanar in a slanted plane, disjoint", { 0, 0, 0 }, { 1, 1, 1 }, { 1, 0, 1 }, { 3, 3, 3 }, { 4, 4, 4 },
          { 4, 3, 4 }, false },
        { "coplanar in a slanted plane, overlapping", { 0, 0, 0 }, { 2, 2, 2 }, { 2, 0, 2 }, { 1, 0.5f, 1 },
          { 3, 0.5f, 3 }, { 3, -1, 3 }, true },
    };
    for (const Case& t : cases) {
        EXPECT_EQ(trianglesIntersect(t.v0, t.v1, t.v2, t.u0, t.u1, t.u2), t.intersect) << t.name;
        // Intersection is symmetric, so the answer may not depend on which triangle comes first.
        EXPECT_EQ(trianglesIntersect(t.u0, t.u1, t.u2, t.v0, t.v1, t.v2), t.intersect) << t.name << " (swapped)";
    }
}

TEST(CollisionRoutinesTest, ATriangleCrossesTheBoxFacesItCutsButNotTheBoxThatHoldsIt)
{
    EXPECT_TRUE(triangleCrossesBoxFaces(boxMin, boxMax, { 0, 0, 0 }, { 3, 0, 0 }, { 0, 0.5f, 0 }));
    // No corner lies in the box here; only the edges reach its faces.
    EXPECT_TRUE(triangleCrossesBoxFaces(boxMin, boxMax, { -3, 0, 0 }, { 3, 0, 0 }, { 0, 0, 5 }));
    // This triangle overlaps the box's volume but meets no face, so false does not mean that the
    // two are apart.
    EXPECT_FALSE(triangleCrossesBoxFaces(boxMin, boxMax, { -0.5f, 0, 0 }, { 0.5f, 0, 0 }, { 0, 0.5f, 0 }));
    EXPECT_FALSE(triangleCrossesBoxFaces(boxMin, boxMax, { 2, 0, 0 }, { 3, 0, 0 }, { 2, 1, 0 }));
}

TEST(CollisionRoutinesTest, PointInTriangleByAnglesAcceptsTheTriangleAndItsEdges)
{
    const Vector3f p1 { 0, 0, 0 }, p2 { 2, 0, 0 }, p3 { 0, 2, 0 };
    EXPECT_TRUE(pointInTriangleByAngles({ 0.5f, 0.5f, 0 }, p1, p2, p3));
    // From a point on an edge, that edge's ends are seen 180 degrees apart and the other two
    // angles add the remaining 180, a full turn as for an inner point.
    EXPECT_TRUE(pointInTriangleByAngles({ 1, 0, 0 }, p1, p2, p3));
    EXPECT_FALSE(pointInTriangleByAngles({ 2, 2, 0 }, p1, p2, p3));
    // Directly above an inner point the three angles add up to less than a full turn.
    EXPECT_FALSE(pointInTriangleByAngles({ 0.5f, 0.5f, 1 }, p1, p2, p3));
}

TEST(CollisionRoutinesTest, ClosestPointsClampToTheSegmentAndPreferTheEarlierEdge)
{
    const Vector3f a { 0, 0, 0 }, b { 2, 0, 0 };
    EXPECT_EQ(closestPointOnSegment(a, b, { 1, 5, 0 }), (Vector3f { 1, 0, 0 }));
    EXPECT_EQ(closestPointOnSegment(a, b, { -1, 1, 0 }), a);
    EXPECT_EQ(closestPointOnSegment(a, b, { 3, 1, 0 }), b);
    // A segment without length has no direction to project on; its one point is the answer.
    EXPECT_EQ(closestPointOnSegment(a, a, { 3, 1, 0 }), a);
    const Vector3f c { 0, 2, 0 };
    EXPECT_EQ(closestPointOnTriangleEdges(a, b, c, { 1, -1, 0 }), (Vector3f { 1, 0, 0 }));
    EXPECT_EQ(closestPointOnTriangleEdges(a, b, c, { -1, 1, 0 }), (Vector3f { 0, 1, 0 }));
    // Equally near to edges ab and ca: the corner a, found first on ab.
    EXPECT_EQ(closestPointOnTriangleEdges(a, b, c, { -1, -1, 0 }), a);
    // The nearest point on x + y = 2 is (1, 1), compared with a tolerance, unlike the axis-aligned
    // results above.
    const Vector3f onHypotenuse = closestPointOnTriangleEdges(a, b, c, { 2, 2, 0 });
    EXPECT_NEAR(onHypotenuse.x, 1, 1e-6);
    EXPECT_NEAR(onHypotenuse.y, 1, 1e-6);
}

} // namespace
} // namespace engine
