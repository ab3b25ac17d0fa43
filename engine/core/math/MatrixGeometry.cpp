/*
 * Builds scale, translation and rotation matrices, inverts transforms and splits them into parts.
 * The scale and translation builders end in createScaleAndTranslationMatrix, the single-axis
 * rotations in rotationFromSinCos. The 4 x 4 determinant, the adjugate and the general inverses
 * share one route: subDeterminants takes the 2 x 2 minors, and scaledAdjugate combines them with a
 * factor, 1 for the adjugate or the reciprocal determinant for an inverse. decomposeMatrix sits on
 * top and inverts only when there is perspective to solve for. No state is kept between calls.
 */
#include "engine/core/math/MatrixGeometry.h"

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/ScalarMath.h"
#include "engine/core/math/VectorGeometry.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

// The 2 x 2 determinants of the upper two rows (upper) and of the lower two rows (lower) that
// the determinant and the adjugate of a 4 x 4 matrix are built from, in double for the
// determinant and the adjugate, in float for the inverse (whose rounding then matches what
// float callers measure it by).
template <typename Real>
struct SubDeterminants {
    // Both arrays list the column pairs in the order 01, 02, 03, 12, 13, 23. The index arithmetic
    // in the determinant and the adjugate depends on it.
    Real upper[6];
    Real lower[6];
    Real determinant;
};

template <typename Real>
SubDeterminants<Real> subDeterminants(const Matrix4f& m)
{
    const auto pair = [](const Vector4f& r0, const Vector4f& r1, std::size_t i, std::size_t j) {
        // Each product is widened to Real before multiplying, so in double the product of two
        // floats is exact and only the subtraction can round.
        return Real(r0[i]) * r1[j] - Real(r1[i]) * r0[j];
    };
    SubDeterminants<Real> d{{pair(m.x, m.y, 0, 1), pair(m.x, m.y, 0, 2), pair(m.x, m.y, 0, 3), pair(m.x, m.y, 1, 2),
                       pair(m.x, m.y, 1, 3), pair(m.x, m.y, 2, 3)},
                      {pair(m.z, m.w, 0, 1), pair(m.z, m.w, 0, 2), pair(m.z, m.w, 0, 3), pair(m.z, m.w, 1, 2),
                       pair(m.z, m.w, 1, 3), pair(m.z, m.w, 2, 3)},
                      0};
    const Real* s = d.upper;
    const Real* c = d.lower;
    // Laplace expansion over row pairs: each upper minor times the lower minor of the two
    // remaining columns, so the indices add up to 5. For diag(2, 4, 5, 1), s[0] = 8 and c[5] = 5
    // give 40.
    d.determinant = s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    return d;
}

// The adjugate scaled by factor, each element rounded once.
template <typename Real>
Matrix4f scaledAdjugate(const Matrix4f& m, const SubDeterminants<Real>& d, Real factor)
{
    const Real* s = d.upper;
    const Real* c = d.lower;
    const auto e = [factor](Real v) { return float(v * factor); };
    // Element [i][j] is the cofactor of m[j][i], so the transposition is built in. The first two
    // columns use the lower minors, the last two the upper ones. For diag(2, 4, 5, 1) the first
    // element is 4 * 5 = 20, and a factor of 1/40 makes it 0.5.
    return {{e(m.y.y * c[5] - m.y.z * c[4] + m.y.w * c[3]), e(-m.x.y * c[5] + m.x.z * c[4] - m.x.w * c[3]),
             e(m.w.y * s[5] - m.w.z * s[4] + m.w.w * s[3]), e(-m.z.y * s[5] + m.z.z * s[4] - m.z.w * s[3])},
            {e(-m.y.x * c[5] + m.y.z * c[2] - m.y.w * c[1]), e(m.x.x * c[5] - m.x.z * c[2] + m.x.w * c[1]),
             e(-m.w.x * s[5] + m.w.z * s[2] - m.w.w * s[1]), e(m.z.x * s[5] - m.z.z * s[2] + m.z.w * s[1])},
            {e(m.y.x * c[4] - m.y.y * c[2] + m.y.w * c[0]), e(-m.x.x * c[4] + m.x.y * c[2] - m.x.w * c[0]),
             e(m.w.x * s[4] - m.w.y * s[2] + m.w.w * s[0]), e(-m.z.x * s[4] + m.z.y * s[2] - m.z.w * s[0])},
            {e(-m.y.x * c[3] + m.y.y * c[1] - m.y.z * c[0]), e(m.x.x * c[3] - m.x.y * c[1] + m.x.z * c[0]),
             e(-m.w.x * s[3] + m.w.y * s[1] - m.w.z * s[0]), e(m.z.x * s[3] - m.z.y * s[1] + m.z.z * s[0])}};
}

// Turns axis a towards axis b: with sine 1 and cosine 0, the unit vector along a maps to the one
// along b. Swapping a and b reverses the turn.
Matrix4f rotationFromSinCos(float sine, float cosine, std::size_t a, std::size_t b)
{
    Matrix4f m = Matrix4f::identity();
    m[a][a] = cosine;
    m[a][b] = sine;
    m[b][a] = -sine;
    m[b][b] = cosine;
    return m;
}

} // namespace

Matrix4f createScaleMatrix(const Vector3f& scale)
{
    return createScaleAndTranslationMatrix(toPoint(scale), Vector4f::nullPoint());
}

Matrix4f createTranslationMatrix(const Vector3f& translation)
{
    return createScaleAndTranslationMatrix(Vector4f::onePoint(), toPoint(translation));
}

Matrix4f createTranslationMatrix(const Vector4f& translation)
{
    return createScaleAndTranslationMatrix(Vector4f::onePoint(), translation);
}

// The w of either argument is not read; the last column is fixed at (0, 0, 0, 1).
Matrix4f createScaleAndTranslationMatrix(const Vector4f& scale, const Vector4f& translation)
{
    return {{scale.x, 0, 0, 0}, {0, scale.y, 0, 0}, {0, 0, scale.z, 0}, {translation.x, translation.y, translation.z, 1}};
}

Matrix4f createRotationMatrixX(float sine, float cosine) { return rotationFromSinCos(sine, cosine, 1, 2); }
// The pair is (2, 0), not (0, 2), to follow the cycle y-z, z-x, x-y; otherwise Y would turn the
// opposite way to X and Z.
Matrix4f createRotationMatrixY(float sine, float cosine) { return rotationFromSinCos(sine, cosine, 2, 0); }
Matrix4f createRotationMatrixZ(float sine, float cosine) { return rotationFromSinCos(sine, cosine, 0, 1); }

Matrix4f createRotationMatrixX(float angle)
{
    float sine, cosine;
    sinCos(angle, sine, cosine);
    return createRotationMatrixX(sine, cosine);
}

Matrix4f createRotationMatrixZ(float angle)
{
    float sine, cosine;
    sinCos(angle, sine, cosine);
    return createRotationMatrixZ(sine, cosine);
}

Matrix4f createAxisAngleRotationMatrix(const Vector3f& axis, float angle)
{
    float sine, cosine;
    sinCos(angle, sine, cosine);
    const double sn = sine, cs = cosine, t = 1 - cs;
    const Vector3f unit = normalized(axis);
    const double x = unit.x, y = unit.y, z = unit.z;
    // With the z axis and a quarter turn, t and sn are 1 and cs is about 0, so row x becomes (0,
    // -1, 0): x goes to -y.
    return {{float(t * x * x + cs), float(t * x * y - z * sn), float(t * z * x + y * sn), 0},
            {float(t * x * y + z * sn), float(t * y * y + cs), float(t * y * z - x * sn), 0},
            {float(t * z * x - y * sn), float(t * y * z + x * sn), float(t * z * z + cs), 0},
            {0, 0, 0, 1}};
}

Matrix3f extractAffineMatrix(const Matrix4f& m) { return {m.x.xyz(), m.y.xyz(), m.z.xyz()}; }

float determinant3x3(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2, float c3)
{
    // Expands down the first column in double and rounds to float once, at the end.
    return float(a1 * (double(b2) * c3 - double(b3) * c2) - b1 * (double(a2) * c3 - double(a3) * c2) +
                 c1 * (double(a2) * b3 - double(a3) * b2));
}

float determinant(const Matrix3f& m)
{
    return determinant3x3(m.x.x, m.x.y, m.x.z, m.y.x, m.y.y, m.y.z, m.z.x, m.z.y, m.z.z);
}

float determinant(const Matrix4f& m) { return float(subDeterminants<double>(m).determinant); }

// No division takes place, so a singular matrix is accepted. The new matrix is complete before m
// is overwritten.
void adjointMatrixInPlace(Matrix4f& m) { m = scaledAdjugate(m, subDeterminants<double>(m), 1.0); }

void multiplyMatrixByScalar(Matrix4f& m, float factor)
{
    for (std::size_t i = 0; i < 4; ++i)
        m[i] = m[i] * factor;
}

void transposeMatrixInPlace(Matrix4f& m)
{
    // Visits only the elements above the diagonal; a full loop would swap each pair twice and undo
    // itself.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = i + 1; j < 4; ++j)
            std::swap(m[i][j], m[j][i]);
}

// The old row z is never read, so a mirrored basis comes out right-handed, and the translation is
// discarded. Rows x = (1, 1, 0) and y = (0, 1, 0) give z = (0, 0, 1) and x = (1, 0, 0).
void orthonormalizeMatrixInPlace(Matrix4f& m)
{
    m.x.w = 0;
    normalizeInPlace(m.x);
    m.y.w = 0;
    normalizeInPlace(m.y);
    // x and y need not be orthogonal, so their cross product is normalised too; x then comes
    // out unit as the product of two orthogonal unit vectors.
    m.z = normalized(crossProduct(m.x, m.y));
    m.x = crossProduct(m.y, m.z);
    m.w = Vector4f::wAxis();
}

namespace detail {

#ifndef __SSE2__

bool invertInFloat(const Matrix4f& m, Matrix4f& inverse)
{
    const SubDeterminants<float> d = subDeterminants<float>(m);
    // Written as a negated range test so that a NaN determinant also fails. On failure inverse is
    // left untouched.
    if (!(std::fabs(d.determinant) >= 1e-30f && std::fabs(d.determinant) <= 1e30f))
        return false;
    inverse = scaledAdjugate(m, d, 1 / d.determinant);
    return true;
}

#endif

Matrix4f inverseInDouble(const Matrix4f& m)
{
    const SubDeterminants<double> wide = subDeterminants<double>(m);
    // The test uses the determinant rounded to float, but the division uses the double. A uniform
    // scale of 1e13 has determinant 1e39, beyond float, yet its reciprocal is still usable.
    if (inversionEpsilon > std::fabs(float(wide.determinant)))
        return Matrix4f::identity();
    return scaledAdjugate(m, wide, 1 / wide.determinant);
}

} // namespace detail

// src and dst must be different matrices, since elements are written while others are still to be
// read.
void transposeScaleAffinePart(const Matrix4f& src, Matrix4f& dst, float factor)
{
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            dst[j][i] = factor * src[i][j];
}

Matrix4f invertRotationUniformScaleMatrix(const Matrix4f& m)
{
    // Row x alone supplies the squared scale, so the three axes must have equal length. The
    // transpose over that square is the inverse: at scale 2, an entry 2 becomes 2 / 4 = 0.5.
    const float n = squaredNorm(m.x);
    if (inversionEpsilon > std::fabs(n))
        return Matrix4f::identity();
    Matrix4f r{};
    r.w.w = 1;
    transposeScaleAffinePart(m, r, 1 / n);
    // Needs the inverted axes already in r, as it sends the negated translation through them: at
    // scale 2 without rotation, 6 becomes -3.
    for (std::size_t j = 0; j < 3; ++j)
        r.w[j] = float(-(double(r.x[j]) * m.w.x + double(r.y[j]) * m.w.y + double(r.z[j]) * m.w.z));
    return r;
}

std::optional<MatrixDecomposition> decomposeMatrix(const Matrix4f& m)
{
    if (m.w.w == 0)
        return std::nullopt;
    Matrix4f l = m;
    // Scales the whole matrix so that its last element is 1: with m.w.w = 2, a stored translation
    // of 6 means 3.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            l[i][j] = float(double(m[i][j]) / m.w.w);

    // p is l with the perspective column replaced by (0, 0, 0, 1), so its determinant is that of
    // the upper 3 x 3 part.
    Matrix4f p = l;
    p.x.w = p.y.w = p.z.w = 0;
    p.w.w = 1;
    if (determinant(p) == 0)
        return std::nullopt;

    MatrixDecomposition result;
    if (l.x.w != 0 || l.y.w != 0 || l.z.w != 0) {
        // l is p times an identity whose last column holds the perspective, so that column is the
        // inverse of p times l's last column. The transpose lets transformVector, which takes row
        // vectors, compute it.
        Matrix4f q = inverseMatrix(p);
        transposeMatrixInPlace(q);
        result.perspective = transformVector({l.x.w, l.y.w, l.z.w, l.w.w}, q);
        l.x.w = l.y.w = l.z.w = 0;
        l.w.w = 1;
    }
    result.translation = l.w.xyz();

    // Gram-Schmidt in row order: each row loses its components along the earlier unit rows before
    // its own length is taken. Rows (2, 0, 0) and (3, 4, 0) give scale.x = 4, a projection of 3, a
    // remainder (0, 4, 0) and scale.y = 16.
    Vector3f r0 = l.x.xyz(), r1 = l.y.xyz(), r2 = l.z.xyz();
    result.scale.x = dotProduct(r0, r0);
    r0 = r0 * float(1 / std::sqrt(double(result.scale.x)));
    result.shearXY = dotProduct(r0, r1);
    r1 = combineVectors(r1, r0, -result.shearXY);
    result.scale.y = dotProduct(r1, r1);
    r1 = r1 * float(1 / std::sqrt(double(result.scale.y)));
    result.shearXY /= result.scale.y;
    result.shearXZ = dotProduct(r0, r2);
    r2 = combineVectors(r2, r0, -result.shearXZ);
    result.shearYZ = dotProduct(r1, r2);
    r2 = combineVectors(r2, r1, -result.shearYZ);
    result.scale.z = dotProduct(r2, r2);
    r2 = r2 * float(1 / std::sqrt(double(result.scale.z)));
    result.shearXZ /= result.scale.z;
    result.shearYZ /= result.scale.z;

    // A negative triple product means a mirrored basis. Negating three rows flips its sign,
    // leaving a pure rotation, and the mirroring is kept as negative scale values.
    if (dotProduct(r0, crossProduct(r1, r2)) < 0) {
        result.scale = -result.scale;
        r0 = -r0;
        r1 = -r1;
        r2 = -r2;
    }

    // The rows are read as X, then Y, then Z rotation, which makes r0.z minus the sine of the Y
    // angle. The arguments of each atan2 below share the cosine of that angle as a factor, which
    // cancels.
    result.rotation.y = float(computeArcSin(-r0.z));
    if (std::cos(result.rotation.y) != 0) {
        result.rotation.x = float(std::atan2(r1.z, r2.z));
        result.rotation.z = float(std::atan2(r0.y, r0.x));
    } else {
        result.rotation.x = float(std::atan2(r1.x, r1.y));
        result.rotation.z = 0;
    }
    return result;
}

} // namespace engine

