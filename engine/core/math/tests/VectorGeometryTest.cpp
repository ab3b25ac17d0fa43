/*
 * Checks the vector helpers on both the three- and four-component types, along with plane,
 * triangle and array routines. The main thing to watch is w: normalisation, lengths and cross
 * products leave it out, whereas scaled addition and the component maximum treat it like the
 * others. Small whole numbers make exact comparison possible in most places, and isNear covers
 * results with fractions.
 */
#include "engine/core/math/VectorGeometry.h"

#include "MathExpectations.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(VectorGeometryTest, IndexedAccessReachesTheNamedComponents)
{
    Vector4f v{1, 2, 3, 4};
    // Writing by index and reading by name must reach the same storage, with index 3 being w.
    v[3] = 7;
    EXPECT_EQ(v.w, 7);
    EXPECT_EQ(v[1], 2);
    Vector3f a{5, 6, 8};
    EXPECT_EQ(a[2], 8);
}

TEST(VectorGeometryTest, NormalizationOfHomogeneousVectorsClearsW)
{
    // The w component counts neither in the length nor in the result: (3, 0, 4, 1) has length 5
    // and gives (0.6, 0, 0.8, 0). With x, y and z all zero the result is zero rather than a
    // division by zero.
    const struct {
        Vector4f input;
        Vector4f expected;
    } cases[] = {
        {{0, 0, 0, 5}, {0, 0, 0, 0}},
        {{3, 0, 4, 1}, {0.6f, 0, 0.8f, 0}},
        {{0, -2, 0, 0}, {0, -1, 0, 0}},
    };
    for (const auto& c : cases) {
        Vector4f inPlace = c.input;
        normalizeInPlace(inPlace);
        EXPECT_TRUE(isNear(inPlace, c.expected)) << c.input;
        EXPECT_TRUE(isNear(normalized(c.input), c.expected)) << c.input;
    }
}

TEST(VectorGeometryTest, ZeroAffineVectorStaysZero)
{
    EXPECT_EQ(normalized(Vector3f{0, 0, 0}), (Vector3f{0, 0, 0}));
    EXPECT_TRUE(isNear(normalized(Vector3f{0, 3, 4}), {0, 0.6f, 0.8f}));
    // A tiny vector whose squared norm underflows float still normalises, as the norm is
    // carried in double.
    EXPECT_TRUE(isNear(normalized(Vector3f{1e-30f, 0, 0}), {1, 0, 0}));
}

TEST(VectorGeometryTest, CrossProductsFollowTheRightHandRule)
{
    EXPECT_EQ(crossProduct(Vector3f::xAxis(), Vector3f::yAxis()), Vector3f::zAxis());
    EXPECT_EQ(crossProduct(Vector3f::yAxis(), Vector3f::xAxis()), -Vector3f::zAxis());
    EXPECT_EQ(crossProduct(Vector4f{0, 1, 0, 1}, Vector4f{0, 0, 1, 1}), (Vector4f{1, 0, 0, 0}));
    // A four-component vector can be crossed with a three-component one: y = 2 * 3 - 0 * 0 = 6,
    // and w is cleared.
    EXPECT_EQ(crossProduct(Vector4f{0, 0, 2, 1}, Vector3f{3, 0, 0}), (Vector4f{0, 6, 0, 0}));
}

TEST(VectorGeometryTest, LengthsAndNormsIgnoreW)
{
    const Vector4f v{2, 3, 6, 100};
    // sqrt(4 + 9 + 36) = 7; the 100 in w would show at once if it were counted.
    EXPECT_EQ(vectorLength(v), 7);
    EXPECT_EQ(squaredNorm(v), 49);
    EXPECT_EQ(subtractVectorsAsAffine(v, {1, 1, 1, -5}), (Vector3f{1, 2, 5}));
    EXPECT_EQ(maxOfXyz(v), 6);
}

TEST(VectorGeometryTest, ScaledAdditionCoversEveryComponentOfItsType)
{
    Vector4f v{1, 1, 1, 1};
    // Here w takes part: 1 + 2 * 4 = 9.
    addScaledVectorInPlace(v, {1, 2, 3, 4}, 2);
    EXPECT_EQ(v, (Vector4f{3, 5, 7, 9}));
    Vector3f a{1, 1, 1};
    addScaledVectorInPlace(a, {1, 2, 3}, -1);
    EXPECT_EQ(a, (Vector3f{0, -1, -2}));

    Vector4f m{1, 5, -2, 0};
    maxComponentsInPlace(m, {2, 4, -1, -3});
    EXPECT_EQ(m, (Vector4f{2, 5, -1, 0}));
}

TEST(VectorGeometryTest, TriangleNormalAreaAndPlane)
{
    // The edges (2, 0, 0) and (0, 2, 0) have the cross product (0, 0, 4): its direction is the
    // normal and half its length, 2, the area. The plane's last component is minus the normal
    // times a corner, here -2. Swapping two corners flips the normal.
    const Vector3f p1{0, 0, 2}, p2{2, 0, 2}, p3{0, 2, 2};
    EXPECT_EQ(triangleNormal(p1, p2, p3), Vector3f::zAxis());
    EXPECT_EQ(triangleNormal(toPoint(p1), toPoint(p3), toPoint(p2)), -Vector3f::zAxis());
    EXPECT_EQ(triangleArea(p1, p2, p3), 2);
    EXPECT_EQ(planeFromPoints(p1, p2, p3), (Vector4f{0, 0, 1, -2}));
    // A degenerate triangle has no normal.
    EXPECT_EQ(triangleNormal(p1, p1, p2), (Vector3f{0, 0, 0}));
}

TEST(VectorGeometryTest, PlaneNormalizationAndHalfSpace)
{
    // All four components are divided by the normal's length, 5, so the equation still describes
    // the same plane: 10 / 5 = 2.
    Vector4f plane{0, 3, 4, 10};
    normalizePlaneInPlace(plane);
    EXPECT_TRUE(isNear(plane, {0, 0.6f, 0.8f, 2}));

    const Vector3f planePoint{0, 0, 1};
    const Vector4f normal{0, 0, 1, 0};
    EXPECT_EQ(pointPlaneDistance({5, 5, 3, 1}, planePoint, normal), 2);
    EXPECT_TRUE(isPointInHalfSpace({0, 0, 1.5f, 1}, planePoint, normal));
    // This point lies exactly on the plane, which does not belong to the half space.
    EXPECT_FALSE(isPointInHalfSpace({7, -3, 1, 1}, planePoint, normal));
    EXPECT_FALSE(isPointInHalfSpace({0, 0, 0, 1}, planePoint, normal));
}

TEST(VectorGeometryTest, ArrayRoutinesWorkInPlace)
{
    std::vector<Vector3f> points{{1, 2, 3}, {-1, 0, 1}};
    // Source and destination may be the same array.
    translateArray(points.data(), {1, 1, 1}, points.size(), points.data());
    EXPECT_EQ(points[0], (Vector3f{2, 3, 4}));
    EXPECT_EQ(points[1], (Vector3f{0, 1, 2}));

    std::vector<TexPoint> tex{{1, 2}, {3, 4}};
    std::vector<TexPoint> moved(2);
    translateArray(tex.data(), {0.5f, -1}, tex.size(), moved.data());
    EXPECT_EQ(moved[1], (TexPoint{3.5f, 3}));
    // The offset comes before the scale in the argument list, but scaling is applied first: 1 * 2
    // + 1 = 3 and 2 * 3 + 1 = 7.
    scaleTranslateArray(tex.data(), {1, 1}, {2, 3}, tex.size(), tex.data());
    EXPECT_EQ(tex[0], (TexPoint{3, 7}));
    EXPECT_EQ(tex[1], (TexPoint{7, 13}));

    std::vector<float> values{1, 2, 3};
    const std::vector<float> more{10, 20, 30};
    // The three steps build on each other: 1 * 2 + 1 + 10 = 13.
    scaleArray(values.data(), values.size(), 2);
    offsetArray(values.data(), values.size(), 1);
    addArrays(values.data(), more.data(), values.size());
    EXPECT_EQ(values, (std::vector<float>{13, 25, 37}));
}

} // namespace
} // namespace engine
