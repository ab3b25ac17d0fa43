#pragma once

#include "engine/core/math/Vector.h"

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
// included); the normal is e1 x e2, not normalised.
bool intersectRayWithTriangle(const Vector4f& rayStart, const Vector4f& rayVector, const Vector3f& p1,
                              const Vector3f& p2, const Vector3f& p3, Vector4f* intersectPoint = nullptr,
                              Vector4f* intersectNormal = nullptr);
// The number of hits (0, 1 or 2) of a ray with unit direction in front of its start; the nearer
// hit goes to i1.
int intersectRayWithSphere(const Vector4f& rayStart, const Vector4f& rayVector, const Vector4f& sphereCenter,
                           float sphereRadius, Vector4f& i1, Vector4f& i2);

} // namespace engine
