/*
 * Builds, moves, merges and tests two kinds of box: an Aabb held as two extremes, and a
 * HomogeneousBoundingBox held as eight corners. Two tables tie corner numbers to faces, and the
 * two numberings differ, so a corner index from one kind means another corner in the other. The
 * conversions go through the face table one way and a scan for extremes the other way. The
 * intersection tests first bring their input into a space where one box is axis-aligned, because
 * the range comparisons they end in hold only there.
 */
#include "engine/core/math/BoundingBox.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/RayIntersection.h"
#include "engine/core/math/ScalarMath.h"
#include "engine/core/math/VectorGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Names the axis on which the four corners share a coordinate, and whether that coordinate is the
// box's largest or smallest there; merging reads the flag to know which direction is outwards.
struct BoxFace {
    std::array<int, 4> corners;
    std::size_t axis;
    bool holdsLargest;
};

// The faces of a HomogeneousBoundingBox in the corner layout of convertToBoundingBox.
constexpr std::array<BoxFace, 6> boxFaces{{
    {{0, 1, 2, 3}, 0, true},
    {{4, 5, 6, 7}, 0, false},
    {{0, 4, 7, 3}, 1, true},
    {{1, 5, 6, 2}, 1, false},
    {{0, 1, 5, 4}, 2, true},
    {{2, 3, 7, 6}, 2, false},
}};

// The faces of AabbCorners, each as three corners in counter-clockwise order seen from outside;
// the first and the last are opposite corners of the face.
constexpr std::array<std::array<int, 3>, 6> aabbFaces{{{0, 3, 2}, {4, 5, 6}, {0, 1, 5}, {3, 7, 6}, {0, 4, 7}, {1, 2, 6}}};

bool isBetweenOnAllAxes(const Vector3f& p, const Vector3f& a, const Vector3f& b)
{
    return isBetween(p.x, a.x, b.x) && isBetween(p.y, a.y, b.y) && isBetween(p.z, a.z, b.z);
}

// True when an edge of the first box (transformed into the second's space) crosses a face of the
// second box.
bool anyEdgeCrossesFace(const AabbCorners& edgeCorners, const AabbCorners& faceCorners)
{
    // planes[f] belongs to aabbFaces[f], as both follow the same face order.
    const std::array<Vector4f, 6> planes = computeCornerPlanes(faceCorners);
    for (const auto& [from, to] : aabbEdges) {
        const Vector3f a = edgeCorners[from];
        const Vector3f b = edgeCorners[to];
        const Vector3f direction = a - b;
        for (std::size_t f = 0; f < aabbFaces.size(); ++f) {
            Vector4f hit;
            if (intersectRayWithPlaneEquation(toPoint(a), {direction.x, direction.y, direction.z, 0}, planes[f], &hit) != 1)
                continue;
            // Opposite corners of a face span it exactly only while the face is axis-aligned, so
            // faceCorners has to be the untransformed box. The hit lies on the plane's and the
            // edge's infinite extensions, hence the two range checks: one for the edge, one for
            // the face.
            const Vector3f& extentStart = faceCorners[aabbFaces[f][0]];
            const Vector3f& extentEnd = faceCorners[aabbFaces[f][2]];
            if (isBetweenOnAllAxes(hit.xyz(), a, b) && isBetweenOnAllAxes(hit.xyz(), extentStart, extentEnd))
                return true;
        }
    }
    return false;
}

// Takes the corners by value, so the caller keeps the untransformed set, which it needs again as
// the faces of the edge test.
AabbCorners transformCorners(AabbCorners corners, const Matrix4f& matrix)
{
    for (Vector3f& corner : corners)
        corner = transformPoint(corner, matrix);
    return corners;
}

// The corners must already be in box's own space, where its bounds are plain coordinate ranges.
bool anyCornerInside(const AabbCorners& corners, const Aabb& box)
{
    return std::any_of(corners.begin(), corners.end(),
                       [&box](const Vector3f& corner) { return isBetweenOnAllAxes(corner, box.min, box.max); });
}

// The triangle, projected on axis, against the box of half-sizes projected on it; a and b are
// two vertices that give the triangle's whole extent on that axis.
bool isSeparatingAxis(const Vector3f& axis, const Vector3f& a, const Vector3f& b, const Vector3f& halfSize)
{
    const float pa = dotProduct(axis, a);
    const float pb = dotProduct(axis, b);
    // The box reaches equally far both ways from the origin, so one radius describes its
    // projection: half-sizes (1, 2, 3) on axis (0, -1, 1) give 0 + 2 + 3 = 5. The axis needs no
    // unit length, as its length scales both sides alike. A zero axis, from an edge parallel to
    // the box axis, gives 0 > 0 and separates nothing.
    const float radius = halfSize.x * std::fabs(axis.x) + halfSize.y * std::fabs(axis.y) + halfSize.z * std::fabs(axis.z);
    return std::min(pa, pb) > radius || std::max(pa, pb) < -radius;
}

} // namespace

bool areBoundingBoxesIdentical(const HomogeneousBoundingBox& a, const HomogeneousBoundingBox& b)
{
    // Comparing bytes makes 0.0 and -0.0 differ and NaNs of equal bits match. It relies on the
    // record having no padding.
    return std::memcmp(&a, &b, sizeof(HomogeneousBoundingBox)) == 0;
}

void setBoundingBoxFace(HomogeneousBoundingBox& box, int face, double value)
{
    // face is not range-checked and must be 0 to 5. The other two coordinates of each corner stay:
    // face 3 writes only y and w of corners 1, 5, 6 and 2.
    const BoxFace& f = boxFaces[std::size_t(face)];
    for (int corner : f.corners) {
        box.corners[corner][f.axis] = float(value);
        box.corners[corner].w = 1;
    }
}

HomogeneousBoundingBox mergeBoundingBoxes(HomogeneousBoundingBox& box, const HomogeneousBoundingBox& other)
{
    for (const Vector4f& point : other.corners) {
        for (std::size_t f = 0; f < boxFaces.size(); ++f) {
            const BoxFace& face = boxFaces[f];
            const float value = point[face.axis];
            for (int corner : face.corners) {
                const float current = box.corners[corner][face.axis];
                // Once one corner triggers the move, all four hold value, so the remaining corners
                // of the face no longer compare as beyond it. This presumes box is still
                // axis-aligned in the standard layout; after a rotation the corners of a face
                // share no coordinate.
                if (face.holdsLargest ? value > current : value < current)
                    setBoundingBoxFace(box, int(f), value);
            }
        }
    }
    return box;
}

void transformBoundingBox(HomogeneousBoundingBox& box, const Matrix4f& matrix)
{
    for (Vector4f& corner : box.corners)
        corner = transformVector(corner, matrix);
}

HomogeneousBoundingBox& translateBoundingBox(HomogeneousBoundingBox& box, const Vector4f& offset)
{
    for (Vector4f& corner : box.corners)
        corner = toPoint(corner.xyz() + offset.xyz());
    return box;
}

Aabb convertToAabb(const HomogeneousBoundingBox& box)
{
    // Starting from a real corner avoids artificial extremes. w is not divided out, so after a
    // projective transform the result bounds the undivided x, y, z.
    Aabb result{box.corners[0].xyz(), box.corners[0].xyz()};
    for (std::size_t i = 1; i < box.corners.size(); ++i) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const float value = box.corners[i][axis];
            if (value < result.min[axis])
                result.min[axis] = value;
            if (value > result.max[axis])
                result.max[axis] = value;
        }
    }
    return result;
}

HomogeneousBoundingBox convertToBoundingBox(const Aabb& box)
{
    HomogeneousBoundingBox result = HomogeneousBoundingBox::null();
    // Face 2 * axis holds the largest value and 2 * axis + 1 the smallest, so y uses faces 2 and
    // 3. Each corner lies on one face per axis, so the six calls overwrite every component of the
    // null box.
    for (std::size_t axis = 0; axis < 3; ++axis) {
        setBoundingBoxFace(result, int(2 * axis), box.max[axis]);
        setBoundingBoxFace(result, int(2 * axis + 1), box.min[axis]);
    }
    return result;
}

void uniteAabbInPlace(Aabb& box, const Aabb& other)
{
    for (std::size_t axis = 0; axis < 3; ++axis) {
        box.min[axis] = std::min(box.min[axis], other.min[axis]);
        box.max[axis] = std::max(box.max[axis], other.max[axis]);
    }
}

void includePointInAabb(Aabb& box, const Vector3f& point)
{
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (point[axis] < box.min[axis] || std::isnan(box.min[axis]))
            box.min[axis] = point[axis];
        // Negated so that a NaN max, which fails every comparison, is replaced by the point too.
        if (!(point[axis] <= box.max[axis]))
            box.max[axis] = point[axis];
    }
}

void transformAabb(Aabb& box, const Matrix4f& matrix)
{
    // The corners are taken before box is overwritten, and the new box starts from a transformed
    // corner because the old extremes belong to the old space. A rotation usually leaves a looser
    // box, so repeated calls can make it grow.
    const AabbCorners corners = convertAabbToCorners(box);
    const Vector3f first = transformPoint(corners[0], matrix);
    box = {first, first};
    for (std::size_t i = 1; i < corners.size(); ++i)
        includePointInAabb(box, transformPoint(corners[i], matrix));
}

void scaleAabb(Aabb& box, const Vector3f& factor)
{
    // Scales about the origin, not the box's centre: the range 2 to 4 with factor 2 becomes 4 to
    // 8.
    for (std::size_t axis = 0; axis < 3; ++axis) {
        box.min[axis] *= factor[axis];
        box.max[axis] *= factor[axis];
    }
}

void translateAabb(Aabb& box, const Vector3f& offset)
{
    box.min = box.min + offset;
    box.max = box.max + offset;
}

AabbCorners convertAabbToCorners(const Aabb& box)
{
    const Vector3f& m = box.min;
    const Vector3f& M = box.max;
    return {{{m.x, m.y, m.z}, {M.x, m.y, m.z}, {M.x, M.y, m.z}, {m.x, M.y, m.z},
             {m.x, m.y, M.z}, {M.x, m.y, M.z}, {M.x, M.y, M.z}, {m.x, M.y, M.z}}};
}

std::array<Vector4f, 6> computeCornerPlanes(const AabbCorners& corners)
{
    std::array<Vector4f, 6> planes;
    for (std::size_t f = 0; f < aabbFaces.size(); ++f)
        planes[f] = planeFromPoints(corners[aabbFaces[f][0]], corners[aabbFaces[f][1]], corners[aabbFaces[f][2]]);
    return planes;
}

bool areAabbsOverlapping(const Aabb& a, const Aabb& b)
{
    // One axis with a gap is enough to part the boxes. The negated form also makes a NaN bound
    // count as no overlap.
    for (std::size_t axis = 0; axis < 3; ++axis)
        if (!(b.max[axis] >= a.min[axis] && a.max[axis] >= b.min[axis]))
            return false;
    return true;
}

bool isPointInAabb(const Vector3f& point, const Aabb& box)
{
    for (std::size_t axis = 0; axis < 3; ++axis)
        if (!(box.min[axis] <= point[axis] && point[axis] <= box.max[axis]))
            return false;
    return true;
}

bool intersectAabbsWithMatrices(const Aabb& box1, const Aabb& box2, const Matrix4f& box1ToBox2,
                                const Matrix4f& box2ToBox1)
{
    const AabbCorners corners1 = convertAabbToCorners(box1);
    const AabbCorners corners2 = convertAabbToCorners(box2);
    // Each box is carried into the other's space, since a small box can lie wholly inside a large
    // one and then only one of the two corner tests finds it.
    const AabbCorners corners2InSpace1 = transformCorners(corners2, box2ToBox1);
    const AabbCorners corners1InSpace2 = transformCorners(corners1, box1ToBox2);
    if (anyCornerInside(corners2InSpace1, box1) || anyCornerInside(corners1InSpace2, box2))
        return true;
    // Without a corner inside, the boxes meet only where an edge of one crosses a face of the
    // other; that has to be tried both ways round.
    return anyEdgeCrossesFace(corners1InSpace2, corners2) || anyEdgeCrossesFace(corners2InSpace1, corners1);
}

void computeMinMaxOfThree(float& min, float& max, float v1, float v2, float v3)
{
    min = std::min({v1, v2, v3});
    max = std::max({v1, v2, v3});
}

bool planeOverlapsBox(const Vector3f& normal, const Vector3f& halfSize, float d)
{
    Vector3f nearVertex, farVertex;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // Picks the corner furthest along the normal; its mirror image is the one furthest against
        // it. The plane misses the box only if both lie strictly on the same side. For normal (1,
        // 0, 0), half-sizes of 1 and d = -2 the sums are -3 and -1, so the plane x = 2 misses.
        const float h = normal[axis] > 0 ? halfSize[axis] : -halfSize[axis];
        nearVertex[axis] = -h;
        farVertex[axis] = h;
    }
    if (dotProduct(normal, nearVertex) + d > 0)
        return false;
    return dotProduct(normal, farVertex) + d >= 0;
}

// Tries 13 axes, nine from edge pairs, three box axes and the triangle's normal, and stops at the
// first that separates.
bool isTriangleIntersectingAabb(const Aabb& box, const Vector3f& p1, const Vector3f& p2, const Vector3f& p3)
{
    // Halving before adding keeps the sum of two large coordinates from overflowing. Moving the
    // triangle by the centre lets the later tests treat the box as symmetric about the origin.
    const Vector3f center = box.max * 0.5f + box.min * 0.5f;
    const Vector3f halfSize = box.max * 0.5f - box.min * 0.5f;
    const Vector3f q1 = p1 - center, q2 = p2 - center, q3 = p3 - center;
    const Vector3f e0 = q2 - q1, e1 = q3 - q2, e2 = q1 - q3;

    // Each edge's axes: one vertex on the edge and the vertex opposite it bound the projection.
    const struct {
        // An axis made by a cross product with the edge is perpendicular to it, so both ends of
        // the edge project to one value and two vertices suffice.
        const Vector3f& edge;
        const Vector3f& onEdge;
        const Vector3f& opposite;
    } edges[] = {{e0, q1, q3}, {e1, q2, q1}, {e2, q1, q2}};
    for (const auto& e : edges)
        for (const Vector3f& boxAxis : {Vector3f::xAxis(), Vector3f::yAxis(), Vector3f::zAxis()})
            if (isSeparatingAxis(crossProduct(boxAxis, e.edge), e.onEdge, e.opposite, halfSize))
                return false;

    for (std::size_t axis = 0; axis < 3; ++axis) {
        float min, max;
        computeMinMaxOfThree(min, max, q1[axis], q2[axis], q3[axis]);
        if (min > halfSize[axis] || max < -halfSize[axis])
            return false;
    }

    // For a triangle without area the normal and d are zero, so this last test passes and the
    // earlier axes decide.
    const Vector3f normal = crossProduct(e0, e1);
    return planeOverlapsBox(normal, halfSize, -dotProduct(normal, q1));
}

bool intersectRayWithAabb(const Vector3f& origin, const Vector3f& direction, const Aabb& box, float& tNear,
                          float& tFar)
{
    // The interval starts unbounded and each axis narrows it. On failure both outputs keep
    // whatever the axes so far have left.
    tNear = -std::numeric_limits<float>::infinity();
    tFar = std::numeric_limits<float>::infinity();
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (direction[axis] != 0) {
            const double f = 1.0 / direction[axis];
            // Parameters count in lengths of direction, which need not be a unit vector: origin 0,
            // direction 2 and a slab from 4 to 6 give t1 = 3 and t2 = 2. A negative direction
            // reverses them, hence the swap.
            float t1 = float(f * (double(box.max[axis]) - origin[axis]));
            float t2 = float(f * (double(box.min[axis]) - origin[axis]));
            if (t1 < t2)
                std::swap(t1, t2);
            tNear = std::max(tNear, t2);
            tFar = std::min(tFar, t1);
            // tFar only shrinks, so once it is negative the box lies behind the origin whatever
            // the remaining axes give.
            if (tFar < tNear || tFar < 0)
                return false;
        } else if (!(box.min[axis] <= origin[axis] && origin[axis] <= box.max[axis])) {
            return false;
        }
    }
    return true;
}

} // namespace engine
