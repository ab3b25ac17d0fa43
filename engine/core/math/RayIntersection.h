#pragma once

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/Vector.h"
#include "engine/core/math/VectorGeometry.h"

namespace engine {

// Intersections of rays, each a start point and a direction. Out-pointers may be null when the
// caller does not need that result.

// True when the ray meets the plane through planePoint with planeNormal in front of its start
// (and not parallel to it within the epsilon); the hit point goes to intersectPoint.
bool intersectRayWithPlane(const Vector4f& rayStart, const Vector4f& rayVector, const Vector4f& planePoint,
                           const Vector4f& planeNormal, Vector4f* intersectPoint = nullptr);
// The line through the ray against a plane equation, in either direction: 1 with a hit, 0 when
// parallel, -1 when the line lies in the plane.
int intersectRayWithPlaneEquation(const Vector4f& rayStart, const Vector4f& rayVector, const Vector4f& plane,
                                  Vector4f* intersectPoint = nullptr);
// True when the ray meets the triangle strictly in front of its start (edges and vertices
// included); never for a NaN in the ray or the corners. The normal is e1 x e2, not normalised.
// Inline and in float (one rounding per operation, unlike the double-carried vector routines):
// picking tests it against every triangle of a mesh. Every quantity is computed before the one
// test, so that a mix of hits and misses costs no mispredicted early exits.
inline bool intersectRayWithTriangle(const Vector4f& rayStart, const Vector4f& rayVector, const Vector3f& p1,
                                     const Vector3f& p2, const Vector3f& p3, Vector4f* intersectPoint = nullptr,
                                     Vector4f* intersectNormal = nullptr)
{
    const auto cross = [](const Vector3f& a, const Vector3f& b) -> Vector3f {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const auto dot = [](const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const Vector3f d = rayVector.xyz();
    const Vector3f e1 = p2 - p1;
    const Vector3f e2 = p3 - p1;
    const Vector3f p = cross(d, e2);
    const float det = dot(e1, p);
    const float f = 1 / det;
    const Vector3f tv = rayStart.xyz() - p1;
    const float u = dot(tv, p) * f;
    const Vector3f q = cross(tv, e1);
    const float v = dot(d, q) * f;
    const float t = dot(q, e2) * f;
    // Every test is one that a NaN fails, so a ray or triangle with a NaN never hits.
    const bool hit = ((det <= -epsilon) | (det >= epsilon)) & (u >= 0) & (u <= 1) & (v >= 0) & (u + v <= 1) & (t > 0);
    if (!hit)
        return false;
    if (intersectPoint)
        *intersectPoint = rayStart + rayVector * t;
    if (intersectNormal) {
        const Vector3f n = cross(e1, e2);
        *intersectNormal = {n.x, n.y, n.z, 0};
    }
    return true;
}
// The number of hits (0, 1 or 2) of a ray with unit direction in front of its start; the nearer
// hit goes to i1.
int intersectRayWithSphere(const Vector4f& rayStart, const Vector4f& rayVector, const Vector4f& sphereCenter,
                           float sphereRadius, Vector4f& i1, Vector4f& i2);

} // namespace engine
