#pragma once

#include "engine/core/math/FloatMatrixInverse.h"
#include "engine/core/math/Matrix.h"
#include "engine/core/math/MatrixDecomposition.h"

#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

// Matrix routines for row vectors on the left (v' = v x M). The transform and the product work
// in float, one row at a time, each row in one SSE register where the target has them; the
// inverse and the determinants carry their sub-determinants in double.

#ifdef __SSE2__
namespace detail {

inline __m128 loadRow(const Vector4f& row) { return _mm_loadu_ps(&row.x); }

// x and y of p in lanes 0 and 1 by one 8-byte load, z in lane 0 of the second register.
inline __m128 loadXY(const Vector3f& p) { return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&p.x))); }
inline __m128 loadZ(const Vector3f& p) { return _mm_load_ss(&p.z); }

// The given lane of v in all four lanes, by the integer shuffle (pshufd) from a register. Both
// compilers would turn _mm_shuffle_epi32 on floats into the float shuffle (shufps, or a scalar
// load and shufps per component), with which the product and the transforms measured 10% slower;
// the bits are the same. Being opaque, it also keeps the compiler from splitting a three-lane
// result into a two-lane and a scalar half, which costs more multiplies and adds.
template <int lane>
inline __m128 broadcastLane(__m128 v)
{
    __m128 broadcast;
    asm("pshufd %2, %1, %0" : "=x"(broadcast) : "x"(v), "i"(lane * 0x55));
    return broadcast;
}

// The row v x M, with M's rows already in registers; sums in transformVector's order.
inline __m128 rowTimesMatrix(__m128 v, __m128 x, __m128 y, __m128 z, __m128 w)
{
    return _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(broadcastLane<0>(v), x), _mm_mul_ps(broadcastLane<1>(v), y)),
                                 _mm_mul_ps(broadcastLane<2>(v), z)),
                      _mm_mul_ps(broadcastLane<3>(v), w));
}

inline Vector4f toVector(__m128 sum)
{
    Vector4f result;
    _mm_storeu_ps(&result.x, sum);
    return result;
}

} // namespace detail
#endif

// v x M on all four components: the rows of M weighted by v's components, summed in order
// (x's row first), so that all forms below round alike. v is loaded once and its components
// broadcast from the register.
inline Vector4f transformVector(const Vector4f& v, const Matrix4f& m)
{
#ifdef __SSE2__
    using namespace detail;
    return toVector(rowTimesMatrix(loadRow(v), loadRow(m.x), loadRow(m.y), loadRow(m.z), loadRow(m.w)));
#else
    return {v.x * m.x.x + v.y * m.y.x + v.z * m.z.x + v.w * m.w.x, v.x * m.x.y + v.y * m.y.y + v.z * m.z.y + v.w * m.w.y,
            v.x * m.x.z + v.y * m.y.z + v.z * m.z.z + v.w * m.w.z, v.x * m.x.w + v.y * m.y.w + v.z * m.z.w + v.w * m.w.w};
#endif
}

// The point (p, 1) x M, keeping x, y, z: transformVector's sums in the same order, with row w
// added as it stands, since 1 x a number is that number exactly. Three broadcasts and three
// multiplies a point; p is read in two loads (x and y together, then z), never past its end.
inline Vector3f transformPoint(const Vector3f& p, const Matrix4f& m)
{
#ifdef __SSE2__
    using namespace detail;
    const __m128 xy = loadXY(p);
    return toVector(_mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(broadcastLane<0>(xy), loadRow(m.x)),
                                                     _mm_mul_ps(broadcastLane<1>(xy), loadRow(m.y))),
                                          _mm_mul_ps(broadcastLane<0>(loadZ(p)), loadRow(m.z))),
                               loadRow(m.w)))
        .xyz();
#else
    return {p.x * m.x.x + p.y * m.y.x + p.z * m.z.x + m.w.x, p.x * m.x.y + p.y * m.y.y + p.z * m.z.y + m.w.y,
            p.x * m.x.z + p.y * m.y.z + p.z * m.z.z + m.w.z};
#endif
}

// a x b: applies a first, then b. The result may be assigned to either operand. Each row of a
// is loaded once and its components broadcast from the register.
inline Matrix4f multiplyMatrices(const Matrix4f& a, const Matrix4f& b)
{
#ifdef __SSE2__
    using namespace detail;
    const __m128 x = loadRow(b.x), y = loadRow(b.y), z = loadRow(b.z), w = loadRow(b.w);
    return {toVector(rowTimesMatrix(loadRow(a.x), x, y, z, w)), toVector(rowTimesMatrix(loadRow(a.y), x, y, z, w)),
            toVector(rowTimesMatrix(loadRow(a.z), x, y, z, w)), toVector(rowTimesMatrix(loadRow(a.w), x, y, z, w))};
#else
    return {transformVector(a.x, b), transformVector(a.y, b), transformVector(a.z, b), transformVector(a.w, b)};
#endif
}

// Builders; each starts from the identity.
Matrix4f createScaleMatrix(const Vector3f& scale);
Matrix4f createTranslationMatrix(const Vector3f& translation);
Matrix4f createTranslationMatrix(const Vector4f& translation);
Matrix4f createScaleAndTranslationMatrix(const Vector4f& scale, const Vector4f& translation);

// Rotations that turn counter-clockwise (right-handed) for a positive angle, in radians.
Matrix4f createRotationMatrixX(float sine, float cosine);
Matrix4f createRotationMatrixY(float sine, float cosine);
Matrix4f createRotationMatrixZ(float sine, float cosine);
Matrix4f createRotationMatrixX(float angle);
Matrix4f createRotationMatrixZ(float angle);
// The transposed form of the rotation about axis by angle (radians): it turns clockwise about
// the axis for a positive angle, the opposite sense of the builders above. Coordinates and scene
// objects rely on this sense.
Matrix4f createAxisAngleRotationMatrix(const Vector3f& axis, float angle);

// Rows x, y, z without their w.
Matrix3f extractAffineMatrix(const Matrix4f& m);
float determinant3x3(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2, float c3);
float determinant(const Matrix3f& m);
float determinant(const Matrix4f& m);
// m := its adjugate (the transposed cofactor matrix).
void adjointMatrixInPlace(Matrix4f& m);
void multiplyMatrixByScalar(Matrix4f& m, float factor);
void transposeMatrixInPlace(Matrix4f& m);
// Makes rows x and y unit and orthogonal, keeping the direction of row y, and row w (0, 0, 0, 1).
void orthonormalizeMatrixInPlace(Matrix4f& m);
// A matrix whose determinant is below the inversion epsilon becomes the identity. Float first;
// where the float determinant may have lost bits (subnormal) or overflowed, or its reciprocal
// may overflow (matrices tiny or huge in scale), in double.
inline Matrix4f inverseMatrix(const Matrix4f& m)
{
    Matrix4f inverse;
    // Assigned rather than written through a pointer, so that inverse stays in registers.
    if (!detail::invertInFloat(m, inverse)) [[unlikely]]
        inverse = detail::inverseInDouble(m);
    return inverse;
}

inline void invertMatrixInPlace(Matrix4f& m) { m = inverseMatrix(m); }
// dst[j][i] := factor * src[i][j] for i, j < 3; the other elements of dst stay as they are.
void transposeScaleAffinePart(const Matrix4f& src, Matrix4f& dst, float factor);
// The inverse of a rotation times a uniform scale plus a translation; a zero row x gives the identity.
Matrix4f invertRotationUniformScaleMatrix(const Matrix4f& m);
// Splits m into perspective, translation, squared scales, shears and rotation angles (radians).
// Empty when m[3][3] is 0 or m is singular.
std::optional<MatrixDecomposition> decomposeMatrix(const Matrix4f& m);

} // namespace engine
