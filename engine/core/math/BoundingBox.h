#pragma once

#include "engine/core/math/Matrix.h"

#include <array>

namespace engine {

// An axis-aligned box; meaningful when min <= max on every axis.
struct Aabb {
    Vector3f min;
    Vector3f max;

    constexpr bool operator==(const Aabb&) const = default;
};

// A box as eight homogeneous corners (w = 1), which may be transformed freely. With m = min and
// M = max the corners are: 0 (M,M,M), 1 (M,m,M), 2 (M,m,m), 3 (M,M,m), 4 (m,M,M), 5 (m,m,M),
// 6 (m,m,m), 7 (m,M,m). Its faces 0 to 5 hold the largest x, smallest x, largest y, smallest y,
// largest z and smallest z.
struct HomogeneousBoundingBox {
    std::array<Vector4f, 8> corners;

    static constexpr HomogeneousBoundingBox null()
    {
        const Vector4f p = Vector4f::nullPoint();
        return {{p, p, p, p, p, p, p, p}};
    }
};

static_assert(isPackedRecord<Aabb> && sizeof(Aabb) == 24 && offsetof(Aabb, max) == 12);
static_assert(isPackedRecord<HomogeneousBoundingBox> && sizeof(HomogeneousBoundingBox) == 128);

// True when the two boxes are identical byte for byte.
bool areBoundingBoxesIdentical(const HomogeneousBoundingBox& a, const HomogeneousBoundingBox& b);
// Gives the four corners of face (0..5) value on the face's axis, and w = 1.
void setBoundingBoxFace(HomogeneousBoundingBox& box, int face, double value);
// Grows box by moving its faces out to every corner of other that lies beyond them; returns the
// grown box.
HomogeneousBoundingBox mergeBoundingBoxes(HomogeneousBoundingBox& box, const HomogeneousBoundingBox& other);
// Each corner := corner x matrix, on all four components.
void transformBoundingBox(HomogeneousBoundingBox& box, const Matrix4f& matrix);
// Adds offset's x, y, z to every corner and sets w = 1.
HomogeneousBoundingBox& translateBoundingBox(HomogeneousBoundingBox& box, const Vector4f& offset);
Aabb convertToAabb(const HomogeneousBoundingBox& box);
HomogeneousBoundingBox convertToBoundingBox(const Aabb& box);

// Corners of an Aabb in their own numbering: 0 (m,m,m), 1 (M,m,m), 2 (M,M,m), 3 (m,M,m),
// 4 (m,m,M), 5 (M,m,M), 6 (M,M,M), 7 (m,M,M).
using AabbCorners = std::array<Vector3f, 8>;
// The twelve edges of AabbCorners as pairs of corner numbers.
inline constexpr std::array<std::array<int, 2>, 12> aabbEdges{
    {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};

void uniteAabbInPlace(Aabb& box, const Aabb& other);
// Grows box to include point; a NaN min takes the point.
void includePointInAabb(Aabb& box, const Vector3f& point);
// The box around the eight transformed corners.
void transformAabb(Aabb& box, const Matrix4f& matrix);
// A negative factor leaves min above max on its axis.
void scaleAabb(Aabb& box, const Vector3f& factor);
void translateAabb(Aabb& box, const Vector3f& offset);
AabbCorners convertAabbToCorners(const Aabb& box);
// The planes of the six faces (bottom, top, front, back, left, right), normals pointing out.
std::array<Vector4f, 6> computeCornerPlanes(const AabbCorners& corners);
// Touching boxes overlap.
bool areAabbsOverlapping(const Aabb& a, const Aabb& b);
// Bounds included.
bool isPointInAabb(const Vector3f& point, const Aabb& box);
// True when two boxes, each in its own space, intersect (touching counts); the matrices map
// between the spaces.
bool intersectAabbsWithMatrices(const Aabb& box1, const Aabb& box2, const Matrix4f& box1ToBox2,
                                const Matrix4f& box2ToBox1);

void computeMinMaxOfThree(float& min, float& max, float v1, float v2, float v3);
// True when the plane normal . p + d = 0 passes through the box of half-sizes halfSize
// centred at the origin.
bool planeOverlapsBox(const Vector3f& normal, const Vector3f& halfSize, float d);
// The separating-axis test of a triangle against a box; touching counts as intersecting.
bool isTriangleIntersectingAabb(const Aabb& box, const Vector3f& p1, const Vector3f& p2, const Vector3f& p3);
// The slab test. On success tNear and tFar are the ray parameters where the ray enters and leaves
// the box; tNear is negative when the origin lies inside.
bool intersectRayWithAabb(const Vector3f& origin, const Vector3f& direction, const Aabb& box, float& tNear,
                          float& tFar);

} // namespace engine
