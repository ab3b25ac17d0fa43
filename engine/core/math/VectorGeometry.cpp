/*
 * Computes component maxima, triangle areas and normals, plane equations and point-to-plane
 * distances, and applies shifts and factors to whole arrays. The functions keep no state between
 * calls. The triangle routines start from the edges p2 - p1 and p3 - p1, so the order of the
 * vertices sets which way a normal points, and planeFromPoints builds on triangleNormal.
 */
#include "engine/core/math/VectorGeometry.h"

#include <algorithm>

namespace engine {

void maxComponentsInPlace(Vector4f& v, const Vector4f& v2)
{
    // A NaN already in v stays, while one in v2 is passed over, because std::max returns its first
    // argument unless that compares less.
    for (std::size_t i = 0; i < 4; ++i)
        v[i] = std::max(v[i], v2[i]);
}

float maxOfXyz(const Vector4f& v) { return std::max({v.x, v.y, v.z}); }

float triangleArea(const Vector3f& p1, const Vector3f& p2, const Vector3f& p3)
{
    return vectorLength(crossProduct(p2 - p1, p3 - p1)) * 0.5f;
}

void translateArray(const Vector3f* source, const Vector3f& delta, std::size_t count, Vector3f* destination)
{
    for (std::size_t i = 0; i < count; ++i)
        destination[i] = source[i] + delta;
}

void translateArray(const TexPoint* source, const TexPoint& delta, std::size_t count, TexPoint* destination)
{
    for (std::size_t i = 0; i < count; ++i)
        destination[i] = {source[i].s + delta.s, source[i].t + delta.t};
}

void scaleTranslateArray(const TexPoint* source, const TexPoint& delta, const TexPoint& scale, std::size_t count,
                         TexPoint* destination)
{
    for (std::size_t i = 0; i < count; ++i)
        destination[i] = {float(double(source[i].s) * scale.s + delta.s), float(double(source[i].t) * scale.t + delta.t)};
}

void scaleArray(float* values, std::size_t count, float factor)
{
    for (std::size_t i = 0; i < count; ++i)
        values[i] *= factor;
}

void offsetArray(float* values, std::size_t count, float offset)
{
    for (std::size_t i = 0; i < count; ++i)
        values[i] += offset;
}

void addArrays(float* values, const float* values2, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        values[i] += values2[i];
}

Vector3f triangleNormal(const Vector3f& p1, const Vector3f& p2, const Vector3f& p3)
{
    return normalized(crossProduct(p2 - p1, p3 - p1));
}

Vector3f triangleNormal(const Vector4f& p1, const Vector4f& p2, const Vector4f& p3)
{
    return triangleNormal(p1.xyz(), p2.xyz(), p3.xyz());
}

Vector4f planeFromPoints(const Vector3f& p1, const Vector3f& p2, const Vector3f& p3)
{
    // p1 lies on the plane, so N . p1 + D = 0 gives D: a triangle in z = 2 with normal (0, 0, 1)
    // gets w = -2.
    const Vector3f normal = triangleNormal(p1, p2, p3);
    return {normal.x, normal.y, normal.z, -dotProduct(p1, normal)};
}

void normalizePlaneInPlace(Vector4f& plane)
{
    // w is divided along with the normal so that the plane keeps its points: (0, 0, 2, -6) becomes
    // (0, 0, 1, -3), still z = 3.
    const double length = std::sqrt(double(plane.x) * plane.x + double(plane.y) * plane.y + double(plane.z) * plane.z);
    plane = {float(plane.x / length), float(plane.y / length), float(plane.z / length), float(plane.w / length)};
}

float pointPlaneDistance(const Vector4f& point, const Vector3f& planePoint, const Vector4f& planeNormal)
{
    // The result is a true distance only for a unit normal; a normal of length 2 doubles it.
    // Neither w is read.
    return float((double(point.x) - planePoint.x) * planeNormal.x + (double(point.y) - planePoint.y) * planeNormal.y +
                 (double(point.z) - planePoint.z) * planeNormal.z);
}

bool isPointInHalfSpace(const Vector4f& point, const Vector3f& planePoint, const Vector4f& planeNormal)
{
    return pointPlaneDistance(point, planePoint, planeNormal) > 0;
}

} // namespace engine
