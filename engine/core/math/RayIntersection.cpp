/*
 * Intersects a ray with a plane, given by point and normal or by equation, and with a sphere. Each
 * function solves for the distance t along the ray vector and forms the hit as start plus vector
 * times t. They differ in whether a hit behind the start counts.
 */
#include "engine/core/math/RayIntersection.h"

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/VectorGeometry.h"

#include <cmath>

namespace engine {

bool intersectRayWithPlane(const Vector4f& rayStart, const Vector4f& rayVector, const Vector4f& planePoint,
                           const Vector4f& planeNormal, Vector4f* intersectPoint)
{
    const float d = dotProduct(rayVector, planeNormal);
    if (-epsilon <= d && d <= epsilon)
        return false;
    const float t = dotProduct(planeNormal, planePoint - rayStart) / d;
    // Written as a negated test so that a NaN t is a miss too.
    if (!(t > 0))
        return false;
    if (intersectPoint)
        *intersectPoint = combineVectors(rayStart, rayVector, t);
    return true;
}

int intersectRayWithPlaneEquation(const Vector4f& rayStart, const Vector4f& rayVector, const Vector4f& plane,
                                  Vector4f* intersectPoint)
{
    const float e = dotProduct(plane, rayVector);
    const float d = float(plane.w + double(dotProduct(plane.xyz(), rayStart.xyz())));
    // An exact test, without the epsilon of intersectRayWithPlane. For the plane (0, 0, 1, -2), a
    // start at z = 5 and a direction of +z, d is 3 and e is 1, so t is -3: a hit behind the start,
    // still reported as 1.
    if (e == 0)
        return d == 0 ? -1 : 0;
    if (intersectPoint)
        *intersectPoint = combineVectors(rayStart, rayVector, -d / e);
    return 1;
}

int intersectRayWithSphere(const Vector4f& rayStart, const Vector4f& rayVector, const Vector4f& sphereCenter,
                           float sphereRadius, Vector4f& i1, Vector4f& i2)
{
    // With a unit direction, b is the distance along the ray to the point closest to the centre,
    // and h is the squared half chord. Radius 5, a centre 3 off the line and b = 10 give h = 16, e
    // = 4 and hits at 6 and 14.
    const float b = dotProduct((sphereCenter - rayStart).xyz(), rayVector.xyz());
    const Vector4f closest = combineVectors(rayStart, rayVector, b);
    const float h = float(double(sphereRadius) * sphereRadius - squaredNorm(closest - sphereCenter));
    // A negative zero counts as a miss, as any value with its sign bit set.
    if (std::signbit(h))
        return 0;
    if (h == 0) {
        if (b <= 0)
            return 0;
        i1 = closest;
        return 1;
    }
    const float e = std::sqrt(h);
    // The nearer hit b - e is behind the start, so only b + e can count: b = 2 and e = 4 leave the
    // hit at 6. i2 is not written here.
    if (e > b) {
        if (b + e < 0)
            return 0;
        i1 = combineVectors(rayStart, rayVector, b + e);
        return 1;
    }
    i1 = combineVectors(rayStart, rayVector, b - e);
    i2 = combineVectors(rayStart, rayVector, b + e);
    return 2;
}

} // namespace engine
