#pragma once
// The float inverse of a 4 x 4 matrix that inverseMatrix tries first, inline so that loops over
// many matrices keep it in registers. Matrices whose determinant float cannot carry with all its
// bits fall back on the double path in MatrixGeometry.cpp.

#include "engine/core/math/Matrix.h"

#include <bit>
#include <cstdint>

#ifdef __SSE2__
#include <xmmintrin.h>
#endif

namespace engine::detail {

#ifdef __SSE2__

// The float inverse four lanes at a time. With rows a, b, c, d, sK and cK the 2 x 2
// determinants of rows (a, b) and (c, d) over the column pairs (0,1) (0,2) (0,3) (1,2) (1,3)
// (2,3), pK = (bK, aK, dK, cK) and CK = (cK, cK, sK, sK), the adjugate's rows are
//   p1 C5 - p2 C4 + p3 C3,  -p0 C5 + p2 C2 - p3 C1,  p0 C4 - p1 C2 + p3 C0,  -p0 C3 + p1 C1 - p2 C0,
// each with the signs of lanes 1 and 3 turned, and the determinant is row a times the
// adjugate's first column (lane 0, whose sign stays). The signs go with the reciprocal of the
// determinant: turning a sign is exact, so the result is the same as turning them first. Returns false, leaving inverse as it
// was, when the determinant lies outside the range where float keeps all its bits.
inline bool invertInFloat(const Matrix4f& m, Matrix4f& inverse)
{
    const __m128 a = _mm_loadu_ps(&m.x.x), b = _mm_loadu_ps(&m.y.x), c = _mm_loadu_ps(&m.z.x),
                 d = _mm_loadu_ps(&m.w.x);
    // (0,1) (0,2) (0,3) (1,2) for both pairs of rows.
    const auto pairs0123 = [](__m128 r0, __m128 r1) {
        const __m128 low0 = _mm_shuffle_ps(r0, r0, _MM_SHUFFLE(1, 0, 0, 0));
        const __m128 high1 = _mm_shuffle_ps(r1, r1, _MM_SHUFFLE(2, 3, 2, 1));
        const __m128 low1 = _mm_shuffle_ps(r1, r1, _MM_SHUFFLE(1, 0, 0, 0));
        const __m128 high0 = _mm_shuffle_ps(r0, r0, _MM_SHUFFLE(2, 3, 2, 1));
        return _mm_sub_ps(_mm_mul_ps(low0, high1), _mm_mul_ps(low1, high0));
    };
    const __m128 s0123 = pairs0123(a, b), c0123 = pairs0123(c, d);
    // (1,3) (2,3): lanes s4 s5 c4 c5.
    const __m128 first = _mm_shuffle_ps(a, c, _MM_SHUFFLE(2, 1, 2, 1));
    const __m128 second = _mm_shuffle_ps(b, d, _MM_SHUFFLE(2, 1, 2, 1));
    const __m128 last0 = _mm_shuffle_ps(a, c, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128 last1 = _mm_shuffle_ps(b, d, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128 sc45 = _mm_sub_ps(_mm_mul_ps(first, last1), _mm_mul_ps(second, last0));

    const __m128 k0 = _mm_shuffle_ps(c0123, s0123, _MM_SHUFFLE(0, 0, 0, 0));
    const __m128 k1 = _mm_shuffle_ps(c0123, s0123, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 k2 = _mm_shuffle_ps(c0123, s0123, _MM_SHUFFLE(2, 2, 2, 2));
    const __m128 k3 = _mm_shuffle_ps(c0123, s0123, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128 k4 = _mm_shuffle_ps(sc45, sc45, _MM_SHUFFLE(0, 0, 2, 2));
    const __m128 k5 = _mm_shuffle_ps(sc45, sc45, _MM_SHUFFLE(1, 1, 3, 3));

    // Rows b, a, d, c transposed give p0 .. p3.
    __m128 p0 = b, p1 = a, p2 = d, p3 = c;
    _MM_TRANSPOSE4_PS(p0, p1, p2, p3);

    const __m128 row0 = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(p1, k5), _mm_mul_ps(p2, k4)), _mm_mul_ps(p3, k3));
    const __m128 row1 = _mm_sub_ps(_mm_sub_ps(_mm_mul_ps(p2, k2), _mm_mul_ps(p0, k5)), _mm_mul_ps(p3, k1));
    const __m128 row2 = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(p0, k4), _mm_mul_ps(p1, k2)), _mm_mul_ps(p3, k0));
    const __m128 row3 = _mm_sub_ps(_mm_sub_ps(_mm_mul_ps(p1, k1), _mm_mul_ps(p0, k3)), _mm_mul_ps(p2, k0));

    const __m128 column0 = _mm_movelh_ps(_mm_unpacklo_ps(row0, row1), _mm_unpacklo_ps(row2, row3));
    // The determinant in every lane, summed as (a0 + a2) + (a1 + a3) in each.
    const __m128 products = _mm_mul_ps(a, column0);
    const __m128 halves = _mm_add_ps(products, _mm_shuffle_ps(products, products, _MM_SHUFFLE(1, 0, 3, 2)));
    const __m128 det = _mm_add_ps(halves, _mm_shuffle_ps(halves, halves, _MM_SHUFFLE(2, 3, 0, 1)));
    // 1e-30 <= |det| <= 1e30 in one unsigned comparison of the magnitude's bits; a NaN fails it.
    constexpr std::uint32_t lowest = std::bit_cast<std::uint32_t>(1e-30f), highest = std::bit_cast<std::uint32_t>(1e30f);
    const std::uint32_t magnitude = std::bit_cast<std::uint32_t>(_mm_cvtss_f32(det)) & 0x7FFFFFFF;
    if (magnitude - lowest > highest - lowest) [[unlikely]]
        return false;
    const __m128 factor = _mm_div_ps(_mm_setr_ps(1, -1, 1, -1), det);
    _mm_storeu_ps(&inverse.x.x, _mm_mul_ps(row0, factor));
    _mm_storeu_ps(&inverse.y.x, _mm_mul_ps(row1, factor));
    _mm_storeu_ps(&inverse.z.x, _mm_mul_ps(row2, factor));
    _mm_storeu_ps(&inverse.w.x, _mm_mul_ps(row3, factor));
    return true;
}

#else

// The same in scalar float arithmetic.
bool invertInFloat(const Matrix4f& m, Matrix4f& inverse);

#endif

// The inverse computed in double; the identity for a matrix whose determinant lies below the
// inversion epsilon.
Matrix4f inverseInDouble(const Matrix4f& m);

} // namespace engine::detail
