/*
 * Decides whether rays, points, spheres and triangles meet boxes or each other, and finds closest
 * points on triangle edges. The functions keep no state and work on coordinates that must share
 * one space. Box faces are tested as pairs of triangles by the general triangle test. That test
 * rejects by plane distances first, then compares intervals on the line common to both planes, and
 * turns to a flat projected test when the triangles are coplanar. Many comparisons are written
 * negated, which settles the outcome for NaN values.
 */
#include "engine/meshes/CollisionRoutines.h"

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/VectorGeometry.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

bool rayHitsBox(const Vector3f& boxMin, const Vector3f& boxMax, const Vector4f& origin, const Vector4f& direction,
                Vector4f* entryPoint)
{
    enum class Side { Below, Above, Between };
    std::array<Side, 3> side {};
    std::array<float, 3> candidate {};
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        // For each axis, picks the box plane that faces the origin. Only such a plane can be where
        // a ray from outside enters.
        if (!(origin[i] >= boxMin[i])) {
            side[i] = Side::Below;
            candidate[i] = boxMin[i];
            inside = false;
        } else if (!(origin[i] <= boxMax[i])) {
            side[i] = Side::Above;
            candidate[i] = boxMax[i];
            inside = false;
        } else {
            side[i] = Side::Between;
        }
    }
    if (inside) {
        if (entryPoint)
            *entryPoint = origin;
        return true;
    }
    std::array<double, 3> t {};
    // -1 marks an axis without a usable plane, either because the origin lies between the two
    // planes or because the ray runs parallel to them. For a box from 0 to 1, origin (-1, 0.5,
    // 0.5) and direction (2, 0, 0), x gives (0 + 1) / 2 = 0.5 and the others -1.
    for (int i = 0; i < 3; ++i)
        t[i] = side[i] != Side::Between && direction[i] != 0 ? (double(candidate[i]) - origin[i]) / direction[i] : -1;
    // The ray is in the box only once it has passed all the facing planes, so the one reached last
    // holds the entry point.
    int plane = 0;
    for (int i = 1; i < 3; ++i)
        if (t[plane] < t[i])
            plane = i;
    // Negative when the facing planes lie behind the origin or cannot be reached.
    if (!(t[plane] >= 0))
        return false;
    Vector4f entry = origin;
    for (int i = 0; i < 3; ++i) {
        if (i == plane) {
            // Takes the plane's coordinate itself, so rounding cannot put the entry point off the
            // face.
            entry[i] = candidate[i];
            continue;
        }
        entry[i] = float(origin[i] + t[plane] * direction[i]);
        // This also rejects a ray parallel to a slab it starts outside of, since that coordinate
        // never changes.
        if (!(entry[i] >= boxMin[i] && entry[i] <= boxMax[i]))
            return false;
    }
    if (entryPoint)
        *entryPoint = entry;
    return true;
}

bool pointInBox(const Vector3f& boxMin, const Vector3f& boxMax, const Vector3f& point)
{
    for (int i = 0; i < 3; ++i)
        if (point[i] < boxMin[i] || point[i] > boxMax[i])
            return false;
    return true;
}

bool sphereTouchesBox(const Vector3f& boxMin, const Vector3f& boxMax, const Vector3f& centre, float radius)
{
    // Sums the squared distance from the centre to the nearest point of the box; an axis on which
    // the centre lies within the box adds nothing. For a box from 0 to 1 and centre (2, 3, 0.5)
    // the sum is 1 + 4 = 5, so radius 2 misses and radius 2.5 touches.
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        if (!(centre[i] >= boxMin[i])) {
            const float d = centre[i] - boxMin[i];
            sum += d * d;
        } else if (centre[i] > boxMax[i]) {
            const float d = centre[i] - boxMax[i];
            sum += d * d;
        }
    }
    return !(sum > radius * radius);
}

// Tests the box's surface only: a triangle wholly inside, clear of the faces, gives false.
bool triangleCrossesBoxFaces(const Vector3f& boxMin, const Vector3f& boxMax, const Vector3f& p1, const Vector3f& p2,
                             const Vector3f& p3)
{
    // Corners as bits: 4 takes the maximum x, 2 the maximum y, 1 the maximum z. Each face's
    // four corners K1..K4 make the triangles (K1, K2, K3) and (K3, K4, K1).
    static constexpr std::array<std::array<int, 4>, 6> faces { {
        { 3, 7, 5, 1 }, // z = max
        { 2, 6, 4, 0 }, // z = min
        { 3, 7, 6, 2 }, // y = max
        { 1, 5, 4, 0 }, // y = min
        { 3, 1, 0, 2 }, // x = min
        { 5, 7, 6, 4 }, // x = max
    } };
    const auto corner = [&](int bits) {
        // Corner 5 is 4 + 1: maximum x, minimum y, maximum z.
        return Vector3f { bits & 4 ? boxMax.x : boxMin.x, bits & 2 ? boxMax.y : boxMin.y, bits & 1 ? boxMax.z : boxMin.z };
    };
    for (const auto& face : faces) {
        const Vector3f k1 = corner(face[0]), k2 = corner(face[1]), k3 = corner(face[2]), k4 = corner(face[3]);
        if (trianglesIntersect(p1, p2, p3, k1, k2, k3) || trianglesIntersect(p1, p2, p3, k3, k4, k1))
            return true;
    }
    return false;
}

namespace {

// Distances this close to a plane count as on it.
constexpr float planeTolerance = 1e-6f;

// An exact 0 lets the sign tests treat a vertex near the plane as touching it, instead of trusting
// the sign of a rounding error.
float snapToPlane(float distance) { return std::fabs(distance) >= planeTolerance ? distance : 0; }

// The signed distances of u0, u1, u2 to the plane through v0 with normal n (unnormalised), each
// snapped to 0 near the plane. False when all three lie strictly on one side.
bool distancesToPlane(const Vector3f& n, const Vector3f& v0, const Vector3f& u0, const Vector3f& u1,
                      const Vector3f& u2, std::array<float, 3>& d)
{
    const float offset = -dotProduct(n, v0);
    d = { snapToPlane(dotProduct(n, u0) + offset), snapToPlane(dotProduct(n, u1) + offset),
          snapToPlane(dotProduct(n, u2) + offset) };
    // A NaN product counts as one side.
    return !(!(d[0] * d[1] <= 0) && !(d[0] * d[2] <= 0));
}

// Where a triangle's edges cross the line of the two planes, as parameters along the projection
// axis: from the vertex alone on its side towards the other two. False when all three lie in
// the other plane.
bool lineInterval(const std::array<float, 3>& p, const std::array<float, 3>& d, std::array<float, 3>& interval)
{
    // Picks the vertex whose distance differs in sign from, or is zero unlike, the others, so that
    // neither division below has a zero divisor. Distances (1, 2, -3) pick vertex 2; (0, 1, -1)
    // pick vertex 1, and one crossing is then vertex 0 itself.
    int lone;
    if (d[0] * d[1] > 0)
        lone = 2;
    else if (d[0] * d[2] > 0)
        lone = 1;
    else if (d[1] * d[2] > 0 || d[0] != 0)
        lone = 0;
    else if (d[1] != 0)
        lone = 1;
    else if (d[2] != 0)
        lone = 2;
    else
        return false;
    const int j = lone == 0 ? 1 : 0;
    const int k = lone == 2 ? 1 : 2;
    // Linear interpolation to distance 0: from position 0 at distance 1 to position 4 at distance
    // -3, the crossing is at 0 + 4 * 1 / 4 = 1.
    interval[0] = p[lone] + (p[j] - p[lone]) * d[lone] / (d[lone] - d[j]);
    interval[1] = p[lone] + (p[k] - p[lone]) * d[lone] / (d[lone] - d[k]);
    if (interval[1] < interval[0])
        std::swap(interval[0], interval[1]);
    return true;
}

// The two axes kept when the triangles are projected along the normal's largest component.
std::pair<int, int> projectionAxes(const Vector3f& n)
{
    // Dropping the largest component keeps the projection from collapsing to a line. A normal of
    // (0, 0, 5) keeps x and y.
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (ax > ay)
        return ax > az ? std::pair { 1, 2 } : std::pair { 0, 1 };
    return az > ay ? std::pair { 0, 1 } : std::pair { 0, 2 };
}

struct Point2 {
    float x, y;
};

// Whether the edge from v0 along a crosses the edge u0u1 (the published edge-edge test).
bool edgesCross(const Point2& v0, const Point2& a, const Point2& u0, const Point2& u1)
{
    // Solves for both crossing positions without dividing: d / f runs along the first edge and e /
    // f along the second, and each must lie from 0 to 1. The sign of f decides the direction of
    // the comparisons. Parallel edges give f = 0 and count as not crossing.
    const float bx = u0.x - u1.x, by = u0.y - u1.y;
    const float cx = v0.x - u0.x, cy = v0.y - u0.y;
    const float f = a.y * bx - a.x * by;
    const float d = by * cx - bx * cy;
    if ((f > 0 && d >= 0 && d <= f) || (f < 0 && d <= 0 && d >= f)) {
        const float e = a.x * cy - a.y * cx;
        if (f > 0)
            return e >= 0 && e <= f;
        return e <= 0 && e >= f;
    }
    return false;
}

bool edgeCrossesTriangleEdges(const Point2& v0, const Point2& v1, const Point2& u0, const Point2& u1, const Point2& u2)
{
    const Point2 a { v1.x - v0.x, v1.y - v0.y };
    return edgesCross(v0, a, u0, u1) || edgesCross(v0, a, u1, u2) || edgesCross(v0, a, u2, u0);
}

// Same side of all three edge lines of u0u1u2.
bool pointInProjectedTriangle(const Point2& p, const Point2& u0, const Point2& u1, const Point2& u2)
{
    const auto side = [&p](const Point2& from, const Point2& to) {
        const float a = to.y - from.y;
        const float b = -(to.x - from.x);
        const float c = -a * from.x - b * from.y;
        return a * p.x + b * p.y + c;
    };
    const float d0 = side(u0, u1), d1 = side(u1, u2), d2 = side(u2, u0);
    // Works for either winding. The comparison is strict, so a point on an edge line is not
    // inside.
    return d0 * d1 > 0 && d0 * d2 > 0;
}

} // namespace

bool coplanarTrianglesIntersect(const Vector3f& n, const Vector3f& v0, const Vector3f& v1, const Vector3f& v2,
                                const Vector3f& u0, const Vector3f& u1, const Vector3f& u2)
{
    const std::pair<int, int> axes = projectionAxes(n);
    const auto project = [axes](const Vector3f& p) { return Point2 { p[axes.first], p[axes.second] }; };
    const Point2 pv0 = project(v0), pv1 = project(v1), pv2 = project(v2);
    const Point2 pu0 = project(u0), pu1 = project(u1), pu2 = project(u2);
    // Without crossing edges the triangles are either apart or one contains the other, so one
    // vertex of each is enough to settle containment.
    return edgeCrossesTriangleEdges(pv0, pv1, pu0, pu1, pu2) || edgeCrossesTriangleEdges(pv1, pv2, pu0, pu1, pu2)
        || edgeCrossesTriangleEdges(pv2, pv0, pu0, pu1, pu2) || pointInProjectedTriangle(pv0, pu0, pu1, pu2)
        || pointInProjectedTriangle(pu0, pv0, pv1, pv2);
}

bool trianglesIntersect(const Vector3f& v0, const Vector3f& v1, const Vector3f& v2, const Vector3f& u0,
                        const Vector3f& u1, const Vector3f& u2)
{
    const Vector3f n1 = crossProduct(v1 - v0, v2 - v0);
    std::array<float, 3> du {};
    if (!distancesToPlane(n1, v0, u0, u1, u2, du))
        return false;
    const Vector3f n2 = crossProduct(u1 - u0, u2 - u0);
    std::array<float, 3> dv {};
    if (!distancesToPlane(n2, u0, v0, v1, v2, dv))
        return false;
    // The direction of the line shared by both planes. Projecting on its largest component keeps
    // the order of points along that line, which is all the interval comparison needs.
    const Vector3f d = crossProduct(n1, n2);
    int axis = 0;
    float largest = std::fabs(d.x);
    if (std::fabs(d.y) > largest) {
        axis = 1;
        largest = std::fabs(d.y);
    }
    if (std::fabs(d.z) > largest)
        axis = 2;
    std::array<float, 3> first {}, second {};
    // The distances go crosswise: dv holds the first triangle's vertices against the second's
    // plane, du the reverse.
    if (!lineInterval({ v0[axis], v1[axis], v2[axis] }, dv, first))
        return coplanarTrianglesIntersect(n1, v0, v1, v2, u0, u1, u2);
    if (!lineInterval({ u0[axis], u1[axis], u2[axis] }, du, second))
        return coplanarTrianglesIntersect(n1, v0, v1, v2, u0, u1, u2);
    // The intervals are closed, so [1, 3] and [3, 5] meet at 3 and count as intersecting.
    return second[0] <= first[1] && first[0] <= second[1];
}

bool pointInTriangleByAngles(const Vector3f& point, const Vector3f& p1, const Vector3f& p2, const Vector3f& p3)
{
    const Vector3f w1 = normalized(point - p1);
    const Vector3f w2 = normalized(point - p2);
    const Vector3f w3 = normalized(point - p3);
    // Seen from a point inside the triangle, the three edges span a full turn. From outside, or
    // from off the plane, the angles add up to less.
    float sum = std::acos(dotProduct(w1, w2));
    sum += std::acos(dotProduct(w2, w3));
    sum += std::acos(dotProduct(w3, w1));
    return !(std::fabs(sum - twoPi) > 0.005f);
}

Vector3f closestPointOnSegment(const Vector3f& a, const Vector3f& b, const Vector3f& point)
{
    Vector3f v = b - a;
    const float length = vectorLength(v);
    normalizeInPlace(v);
    // Since v has unit length, t is a distance along the segment and can be compared with its
    // length. For a segment from (0, 0, 0) to (4, 0, 0) and the point (3, 2, 0), t is 3 and the
    // result (3, 0, 0).
    const float t = dotProduct(v, point - a);
    if (!(t >= 0))
        return a;
    if (!(t <= length))
        return b;
    return combineVectors(a, v, t);
}

Vector3f closestPointOnTriangleEdges(const Vector3f& p1, const Vector3f& p2, const Vector3f& p3,
                                     const Vector3f& point)
{
    // Considers the outline only, so a point over the interior still gets a point on an edge.
    const std::array<Vector3f, 3> candidates { closestPointOnSegment(p1, p2, point),
                                               closestPointOnSegment(p2, p3, point),
                                               closestPointOnSegment(p3, p1, point) };
    Vector3f best = candidates[0];
    float bestDistance = squaredNorm(best - point);
    for (int i = 1; i < 3; ++i) {
        const float distance = squaredNorm(candidates[i] - point);
        // On a tie the earlier edge wins.
        if (distance < bestDistance) {
            best = candidates[i];
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace engine
