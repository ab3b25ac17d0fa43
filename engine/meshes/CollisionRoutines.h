#pragma once
// The geometric tests behind the octree's queries: rays and spheres against axis-aligned boxes,
// triangles against boxes and against each other, a point against a triangle, and the closest
// points on segments and triangle edges. Comparisons with a NaN go the way each routine states.

#include "engine/core/math/Vector.h"

namespace engine {

// The fast ray-box test: true when the half-line from origin along direction (x, y, z, not
// normalised) meets the box, bounds included. entryPoint, when given, receives the origin when
// it lies inside the box, else the point where the ray enters.
bool rayHitsBox(const Vector3f& boxMin, const Vector3f& boxMax, const Vector4f& origin, const Vector4f& direction,
                Vector4f* entryPoint = nullptr);
// min <= point <= max on all three axes; a comparison with a NaN counts as inside.
bool pointInBox(const Vector3f& boxMin, const Vector3f& boxMax, const Vector3f& point);
// The squared distance from the centre to the box (summed in float) is not above radius².
bool sphereTouchesBox(const Vector3f& boxMin, const Vector3f& boxMax, const Vector3f& centre, float radius);
// True when the triangle intersects one of the two triangles that each of the box's six faces
// is split into.
bool triangleCrossesBoxFaces(const Vector3f& boxMin, const Vector3f& boxMax, const Vector3f& p1, const Vector3f& p2,
                             const Vector3f& p3);

// The interval-overlap triangle-triangle test: distances below 1e-6 to the other triangle's
// (unnormalised) plane count as on it, and triangles in one plane go to the coplanar test.
bool trianglesIntersect(const Vector3f& v0, const Vector3f& v1, const Vector3f& v2, const Vector3f& u0,
                        const Vector3f& u1, const Vector3f& u2);
// Both triangles lie in the plane with normal n (of the first): true when an edge of one
// crosses an edge of the other, or a corner of one lies inside the other.
bool coplanarTrianglesIntersect(const Vector3f& n, const Vector3f& v0, const Vector3f& v1, const Vector3f& v2,
                                const Vector3f& u0, const Vector3f& u1, const Vector3f& u2);
// True when the angles the triangle's sides subtend at the point sum to a full turn (within
// 0.005 rad), which holds for points inside the triangle or on it; also when rounding makes
// the sum a NaN.
bool pointInTriangleByAngles(const Vector3f& point, const Vector3f& p1, const Vector3f& p2, const Vector3f& p3);
// The point of segment ab nearest to point.
Vector3f closestPointOnSegment(const Vector3f& a, const Vector3f& b, const Vector3f& point);
// The nearest point to point on the three edges p1p2, p2p3, p3p1; on equal distances the
// earlier edge wins.
Vector3f closestPointOnTriangleEdges(const Vector3f& p1, const Vector3f& p2, const Vector3f& p3,
                                     const Vector3f& point);

} // namespace engine
