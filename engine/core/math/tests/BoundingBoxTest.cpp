/*
 * Checks bounding boxes in two forms, a min/max pair and a list of explicit corners: conversion,
 * growth, transforms, and hit tests against points, rays, triangles, planes and other boxes. Many
 * cases start from one constant unit box, which a test copies or converts before changing it, so
 * the tests do not depend on their order. A rotated box is compared through isNear, because its
 * sine and cosine are rounded.
 */
#include "engine/core/math/BoundingBox.h"

#include "MathExpectations.h"

#include "engine/core/math/MatrixGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

const Aabb unitBox{{0, 0, 0}, {1, 1, 1}};

TEST(BoundingBoxTest, ConversionsKeepTheCornerLayout)
{
    // The three sides differ in length, so a conversion that swaps two axes cannot pass.
    const Aabb box{{0, 0, 0}, {1, 2, 3}};
    const HomogeneousBoundingBox corners = convertToBoundingBox(box);
    EXPECT_EQ(corners.corners[0], (Vector4f{1, 2, 3, 1}));
    EXPECT_EQ(corners.corners[1], (Vector4f{1, 0, 3, 1}));
    EXPECT_EQ(corners.corners[3], (Vector4f{1, 2, 0, 1}));
    EXPECT_EQ(corners.corners[4], (Vector4f{0, 2, 3, 1}));
    EXPECT_EQ(corners.corners[6], (Vector4f{0, 0, 0, 1}));
    EXPECT_EQ(convertToAabb(corners), box);

    // This corner order is not that of the homogeneous box: index 6 is the max corner here but the
    // min corner there, so indices must not be carried from one form to the other.
    const AabbCorners aabbCorners = convertAabbToCorners(box);
    EXPECT_EQ(aabbCorners[0], box.min);
    EXPECT_EQ(aabbCorners[2], (Vector3f{1, 2, 0}));
    EXPECT_EQ(aabbCorners[6], box.max);
    EXPECT_EQ(aabbCorners[7], (Vector3f{0, 2, 3}));
    // Every edge joins two corners that differ on exactly one axis.
    for (const auto& [a, b] : aabbEdges) {
        const Vector3f d = aabbCorners[b] - aabbCorners[a];
        EXPECT_EQ((d.x != 0) + (d.y != 0) + (d.z != 0), 1) << a << '-' << b;
    }
}

TEST(BoundingBoxTest, MergeGrowsOnlyWhereTheOtherBoxReaches)
{
    HomogeneousBoundingBox unit = convertToBoundingBox(unitBox);
    // The merge also changes its first argument, so the starting box has to be copied first. The
    // checks below rely on this: the grown result equals unit but no longer equals original.
    const HomogeneousBoundingBox original = unit;
    const HomogeneousBoundingBox merged = mergeBoundingBoxes(unit, convertToBoundingBox({{0.2f, 0.2f, 0.2f}, {0.5f, 0.5f, 0.5f}}));
    EXPECT_TRUE(areBoundingBoxesIdentical(merged, original));

    const HomogeneousBoundingBox grown = mergeBoundingBoxes(unit, convertToBoundingBox({{-1, 0.5f, 0.5f}, {0.5f, 3, 0.7f}}));
    EXPECT_EQ(convertToAabb(grown), (Aabb{{-1, 0, 0}, {1, 3, 1}}));
    EXPECT_TRUE(areBoundingBoxesIdentical(grown, unit));
    EXPECT_FALSE(areBoundingBoxesIdentical(grown, original));
}

TEST(BoundingBoxTest, HomogeneousBoxTransformAndTranslate)
{
    HomogeneousBoundingBox box = convertToBoundingBox(unitBox);
    transformBoundingBox(box, createScaleMatrix({2, 3, 4}));
    EXPECT_EQ(convertToAabb(box), (Aabb{{0, 0, 0}, {2, 3, 4}}));
    // The 7 in w must have no effect: corner (2, 3, 4, 1) moves to (3, 4, 5, 1) and stays a point.
    translateBoundingBox(box, {1, 1, 1, 7});
    EXPECT_EQ(box.corners[0], (Vector4f{3, 4, 5, 1}));
    // Face 5 is the lower z side; only min.z changes, from 1 to -2.
    setBoundingBoxFace(box, 5, -2.0);
    EXPECT_EQ(convertToAabb(box), (Aabb{{1, 1, -2}, {3, 4, 5}}));
    EXPECT_TRUE(areBoundingBoxesIdentical(HomogeneousBoundingBox::null(), HomogeneousBoundingBox::null()));
}

TEST(BoundingBoxTest, AabbGrowthAndTransforms)
{
    Aabb box = unitBox;
    includePointInAabb(box, {2, -1, 0.5f});
    EXPECT_EQ(box, (Aabb{{0, -1, 0}, {2, 1, 1}}));
    // Comparisons with NaN are false, so growth has to replace a NaN bound with the point's
    // coordinate instead of keeping it.
    Aabb unset{{std::nanf(""), 0, 0}, {0, 0, 0}};
    includePointInAabb(unset, {5, 0, 0});
    EXPECT_EQ(unset.min.x, 5);

    uniteAabbInPlace(box, {{-3, 0, 0}, {0, 0, 4}});
    EXPECT_EQ(box, (Aabb{{-3, -1, 0}, {2, 1, 4}}));

    // A quarter turn about z takes (x, y) to (-y, x), so the x range 0..1 becomes -1..0 while y
    // stays 0..1.
    Aabb rotated = unitBox;
    transformAabb(rotated, createRotationMatrixZ(std::numbers::pi_v<float> / 2));
    EXPECT_TRUE(isNear(rotated.min, {-1, 0, 0}));
    EXPECT_TRUE(isNear(rotated.max, {0, 1, 1}));

    Aabb scaled = unitBox;
    // Min and max are expected to be scaled separately and not sorted again, so a negative factor
    // leaves min.y (-0, equal to 0) above max.y (-1).
    scaleAabb(scaled, {2, -1, 1});
    EXPECT_EQ(scaled, (Aabb{{0, -0.0f, 0}, {2, -1, 1}}));
    translateAabb(scaled, {1, 1, 1});
    EXPECT_EQ(scaled, (Aabb{{1, 1, 1}, {3, 0, 2}}));
}

TEST(BoundingBoxTest, CornerPlanesPointOutwards)
{
    const Aabb box{{-1, -2, -3}, {1, 2, 3}};
    for (const Vector4f& plane : computeCornerPlanes(convertAabbToCorners(box))) {
        // The centre is inside every plane at the distance of the face.
        const float centreSide = plane.w;
        // The box is centred on the origin, so N . p + D at its centre is just w. For a face
        // across y the normal is (0, 1, 0) or (0, -1, 0) and reach is 2, so w must be -2; a plane
        // facing inwards would give +2 and fail.
        const float reach = std::fabs(plane.x) * 1 + std::fabs(plane.y) * 2 + std::fabs(plane.z) * 3;
        EXPECT_FLOAT_EQ(centreSide, -reach) << plane;
    }
}

TEST(BoundingBoxTest, OverlapAndContainmentIncludeTheBoundary)
{
    EXPECT_TRUE(areAabbsOverlapping(unitBox, {{1, 0, 0}, {2, 1, 1}}));
    EXPECT_FALSE(areAabbsOverlapping(unitBox, {{1.001f, 0, 0}, {2, 1, 1}}));
    EXPECT_TRUE(areAabbsOverlapping(unitBox, {{0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}}));
    EXPECT_TRUE(isPointInAabb({1, 0.5f, 0}, unitBox));
    EXPECT_FALSE(isPointInAabb({1, 0.5f, -0.001f}, unitBox));
}

TEST(BoundingBoxTest, RayAgainstAabb)
{
    // tNear and tFar count in multiples of the direction, not in units of length: from the centre
    // with direction (0, 0, 2), the faces 0.5 away lie at -0.25 and 0.25. A negative tNear is
    // still a hit, but for the box behind the origin both values would be negative (-3 and -2),
    // which is a miss.
    const struct {
        const char* name;
        Vector3f origin;
        Vector3f direction;
        bool hits;
        float tNear;
        float tFar;
    } cases[] = {
        {"along x", {-5, 0.5f, 0.5f}, {1, 0, 0}, true, 5, 6},
        {"along y, beside the box", {-5, 0.5f, 0.5f}, {0, 1, 0}, false, 0, 0},
        {"from inside", {0.5f, 0.5f, 0.5f}, {0, 0, 2}, true, -0.25f, 0.25f},
        {"box behind", {3, 0.5f, 0.5f}, {1, 0, 0}, false, 0, 0},
        {"diagonal", {-1, -1, -1}, {1, 1, 1}, true, 1, 2},
        {"grazing an edge", {-1, 0, 1}, {1, 0, 0}, true, 1, 2},
    };
    for (const auto& c : cases) {
        float tNear, tFar;
        EXPECT_EQ(intersectRayWithAabb(c.origin, c.direction, unitBox, tNear, tFar), c.hits) << c.name;
        // The distances have no initial value and are checked only after an expected hit, so
        // nothing is required of them on a miss.
        if (c.hits) {
            EXPECT_FLOAT_EQ(tNear, c.tNear) << c.name;
            EXPECT_FLOAT_EQ(tFar, c.tFar) << c.name;
        }
    }
}

TEST(BoundingBoxTest, TriangleAgainstAabb)
{
    // The cases aim at different separating axes. The planes x + y + z = 1.6 and 3.1 are judged
    // against the far corner, whose sum is 3. In the edge axis case the triangle overlaps the box
    // on x, y and z and its plane z = 0.5 cuts the box, yet its points have x + y >= 2.1 while the
    // box ends at 2. The last two rows lie on x + y = 2.1 and 1.9, either side of that same edge.
    const struct {
        const char* name;
        Vector3f p1, p2, p3;
        bool intersects;
    } cases[] = {
        {"lying in the face z = 1", {0.2f, 0.2f, 1}, {0.8f, 0.2f, 1}, {0.5f, 0.8f, 1}, true},
        {"just above the face", {0.2f, 0.2f, 1.001f}, {0.8f, 0.2f, 1.001f}, {0.5f, 0.8f, 1.001f}, false},
        {"wholly inside", {0.2f, 0.2f, 0.2f}, {0.8f, 0.2f, 0.5f}, {0.5f, 0.8f, 0.7f}, true},
        {"enclosing the box", {-10, -10, 0.5f}, {10, -10, 0.5f}, {0, 10, 0.5f}, true},
        {"plane misses a corner", {1.6f, 0, 0}, {0, 1.6f, 0}, {0, 0, 1.6f}, true},
        {"plane past the far corner", {3.1f, 0, 0}, {0, 3.1f, 0}, {0, 0, 3.1f}, false},
        {"beside on x", {1.5f, -0.2f, 0.5f}, {2, 0.3f, 0.5f}, {1.2f, 0.1f, 0.5f}, false},
        {"edge axis separates", {1.2f, 0.9f, 0.5f}, {0.9f, 1.2f, 0.5f}, {1.5f, 1.5f, 0.5f}, false},
        {"plane beside a corner", {1.6f, 0.5f, 0.5f}, {0.5f, 1.6f, 0.5f}, {0.5f, 1.6f, 0.6f}, false},
        {"crossing a corner", {1.4f, 0.5f, 0.5f}, {0.5f, 1.4f, 0.5f}, {0.5f, 1.4f, 0.6f}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isTriangleIntersectingAabb(unitBox, c.p1, c.p2, c.p3), c.intersects) << c.name;
}

TEST(BoundingBoxTest, PlaneAgainstCentredBox)
{
    // A centred box reaches |x| + |y| + |z| along the normal when its half sizes are 1: that is 3
    // for (1, 1, 1), so an offset of 2.9 overlaps and 3.1 does not. An offset equal to the reach
    // still counts.
    const Vector3f half{1, 1, 1};
    EXPECT_TRUE(planeOverlapsBox({0, 0, 1}, half, -1));
    EXPECT_FALSE(planeOverlapsBox({0, 0, 1}, half, -1.001f));
    EXPECT_TRUE(planeOverlapsBox({1, 1, 1}, half, 2.9f));
    EXPECT_FALSE(planeOverlapsBox({-1, 1, 1}, half, 3.1f));

    float min, max;
    computeMinMaxOfThree(min, max, 2, -1, 0.5f);
    EXPECT_EQ(min, -1);
    EXPECT_EQ(max, 2);
}

TEST(BoundingBoxTest, BoxesInTheirOwnSpaces)
{
    const Matrix4f identity = Matrix4f::identity();
    // No corner of either box lies in the other: edges of the long box cross faces of the unit box.
    const Aabb bar{{-2, 0.4f, 0.4f}, {2, 0.6f, 0.6f}};
    EXPECT_TRUE(intersectAabbsWithMatrices(bar, unitBox, identity, identity));
    EXPECT_TRUE(intersectAabbsWithMatrices(unitBox, bar, identity, identity));

    // With one box wholly inside the other, no edge crosses a face, so the hit has to come from a
    // containment check.
    const Aabb small{{0.4f, 0.4f, 0.4f}, {0.6f, 0.6f, 0.6f}};
    EXPECT_TRUE(intersectAabbsWithMatrices(small, unitBox, identity, identity));
    EXPECT_FALSE(intersectAabbsWithMatrices(small, {{2, 2, 2}, {3, 3, 3}}, identity, identity));

    // The same small box moved by 2 along x in the second box's space.
    const Matrix4f move = createTranslationMatrix(Vector3f{2, 0, 0});
    // The two matrices must be inverses of each other, one for each direction between the spaces.
    // Moved by 2, the small box spans x 2.4..2.6, which misses the unit box and falls inside the
    // box from 2 to 3.
    const Matrix4f back = createTranslationMatrix(Vector3f{-2, 0, 0});
    EXPECT_FALSE(intersectAabbsWithMatrices(small, unitBox, move, back));
    EXPECT_TRUE(intersectAabbsWithMatrices(small, {{2, 0, 0}, {3, 1, 1}}, move, back));
}

} // namespace
} // namespace engine
