#pragma once

#include "engine/core/math/TexPoint.h"
#include "engine/core/math/Vector.h"

#include <cmath>
#include <cstddef>

namespace engine {

// Vector routines. Sums and products are carried in double and each stored component is
// rounded to float once. Overloads on Vector4f work on x, y, z and leave w aside unless they
// say otherwise.

inline float dotProduct(const Vector3f& a, const Vector3f& b)
{
    return float(double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z);
}

// Over all four components.
inline float dotProduct(const Vector4f& a, const Vector4f& b)
{
    return float(double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w);
}

inline Vector3f crossProduct(const Vector3f& a, const Vector3f& b)
{
    return {float(double(a.y) * b.z - double(a.z) * b.y), float(double(a.z) * b.x - double(a.x) * b.z),
            float(double(a.x) * b.y - double(a.y) * b.x)};
}

// The cross product of the x, y, z parts, as a direction (w = 0).
inline Vector4f crossProduct(const Vector4f& a, const Vector4f& b)
{
    const Vector3f c = crossProduct(a.xyz(), b.xyz());
    return {c.x, c.y, c.z, 0};
}

inline Vector4f crossProduct(const Vector4f& a, const Vector3f& b)
{
    const Vector3f c = crossProduct(a.xyz(), b);
    return {c.x, c.y, c.z, 0};
}

inline float squaredNorm(const Vector3f& v)
{
    return float(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
}

inline float squaredNorm(const Vector4f& v) { return squaredNorm(v.xyz()); }

inline float vectorLength(const Vector3f& v)
{
    return float(std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z));
}

inline float vectorLength(const Vector4f& v) { return vectorLength(v.xyz()); }

// Scales v to unit length; a zero vector stays as it is.
inline void normalizeInPlace(Vector3f& v)
{
    const double n = double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z;
    if (n > 0) {
        const double scale = 1 / std::sqrt(n);
        v = {float(v.x * scale), float(v.y * scale), float(v.z * scale)};
    }
}

inline Vector3f normalized(Vector3f v)
{
    normalizeInPlace(v);
    return v;
}

// Scales x, y, z to unit length (unless they are all zero) and makes v a direction (w = 0).
inline void normalizeInPlace(Vector4f& v)
{
    Vector3f xyz = v.xyz();
    normalizeInPlace(xyz);
    v = {xyz.x, xyz.y, xyz.z, 0};
}

inline Vector4f normalized(Vector4f v)
{
    normalizeInPlace(v);
    return v;
}

// The unit direction from the z axis out to the point, in the xy plane; zero on the axis.
inline Vector3f radialOf(const Vector3f& position) { return normalized(Vector3f { position.x, position.y, 0 }); }

// v1 - v2 on x, y, z.
inline Vector3f subtractVectorsAsAffine(const Vector4f& v1, const Vector4f& v2) { return v1.xyz() - v2.xyz(); }

// v1 + f * v2 on all components of the type.
inline Vector4f combineVectors(const Vector4f& v1, const Vector4f& v2, float f)
{
    return {float(v1.x + double(f) * v2.x), float(v1.y + double(f) * v2.y), float(v1.z + double(f) * v2.z),
            float(v1.w + double(f) * v2.w)};
}

inline Vector3f combineVectors(const Vector3f& v1, const Vector3f& v2, float f)
{
    return {float(v1.x + double(f) * v2.x), float(v1.y + double(f) * v2.y), float(v1.z + double(f) * v2.z)};
}

inline void addScaledVectorInPlace(Vector4f& v, const Vector4f& v2, float f) { v = combineVectors(v, v2, f); }
inline void addScaledVectorInPlace(Vector3f& v, const Vector3f& v2, float f) { v = combineVectors(v, v2, f); }

// Each of the four components becomes the larger of itself and the one of v2.
void maxComponentsInPlace(Vector4f& v, const Vector4f& v2);
float maxOfXyz(const Vector4f& v);

float triangleArea(const Vector3f& p1, const Vector3f& p2, const Vector3f& p3);

// Array routines; the source and the destination may be the same array.
void translateArray(const Vector3f* source, const Vector3f& delta, std::size_t count, Vector3f* destination);
void translateArray(const TexPoint* source, const TexPoint& delta, std::size_t count, TexPoint* destination);
// destination[i] = source[i] * scale + delta, per component.
void scaleTranslateArray(const TexPoint* source, const TexPoint& delta, const TexPoint& scale, std::size_t count,
                         TexPoint* destination);
void scaleArray(float* values, std::size_t count, float factor);
void offsetArray(float* values, std::size_t count, float offset);
// values[i] += values2[i].
void addArrays(float* values, const float* values2, std::size_t count);

// Triangle normals and planes. A plane is a Vector4f holding its normal N in x, y, z and its
// offset D in w: the points p with N . p + D = 0.

// The unit normal of (p2 - p1) x (p3 - p1); a degenerate triangle gives a zero vector.
Vector3f triangleNormal(const Vector3f& p1, const Vector3f& p2, const Vector3f& p3);
Vector3f triangleNormal(const Vector4f& p1, const Vector4f& p2, const Vector4f& p3);
Vector4f planeFromPoints(const Vector3f& p1, const Vector3f& p2, const Vector3f& p3);
// Divides all four components by the length of the normal. A zero normal gives infinities or NaNs.
void normalizePlaneInPlace(Vector4f& plane);
// The signed distance (point - planePoint) . planeNormal over x, y, z.
float pointPlaneDistance(const Vector4f& point, const Vector3f& planePoint, const Vector4f& planeNormal);
// True for points strictly on the normal's side; a point on the plane is outside.
bool isPointInHalfSpace(const Vector4f& point, const Vector3f& planePoint, const Vector4f& planeNormal);

} // namespace engine
