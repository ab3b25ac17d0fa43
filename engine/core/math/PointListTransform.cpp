#include "engine/core/math/PointListTransform.h"

#include "engine/core/math/MatrixGeometry.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

#ifdef __SSE2__
namespace {

// Lanes a and b of p, then lanes c and d of q.
template <int a, int b, int c, int d>
__m128 pick(__m128 p, __m128 q)
{
    return _mm_shuffle_ps(p, q, _MM_SHUFFLE(d, c, b, a));
}

// One component of the result for four points at once, the points' x, y and z each in a
// register: x's row first, then y's, z's and w's, as transformPoint sums in every lane.
struct Column {
    __m128 x, y, z, w;

    Column(const Matrix4f& m, std::size_t component)
        : x(_mm_set1_ps(m.x[component]))
        , y(_mm_set1_ps(m.y[component]))
        , z(_mm_set1_ps(m.z[component]))
        , w(_mm_set1_ps(m.w[component]))
    {
    }

    __m128 sum(__m128 px, __m128 py, __m128 pz) const
    {
        return _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(px, x), _mm_mul_ps(py, y)), _mm_mul_ps(pz, z)), w);
    }
};

// Four packed points (12 floats) from three loads into their x, y and z registers and back, in
// five and nine shuffles; the stores come after all loads, so that the list may be its own
// result.
void transformFourPoints(const float* in, const Column& cx, const Column& cy, const Column& cz, float* out)
{
    const __m128 a = _mm_loadu_ps(in), b = _mm_loadu_ps(in + 4), c = _mm_loadu_ps(in + 8); // x0 y0 z0 x1, y1 z1 x2 y2, z2 x3 y3 z3
    const __m128 xy23 = pick<2, 3, 1, 2>(b, c); // x2 y2 x3 y3
    const __m128 yz01 = pick<1, 2, 0, 1>(a, b); // y0 z0 y1 z1
    const __m128 px = pick<0, 3, 0, 2>(a, xy23);
    const __m128 py = pick<0, 2, 1, 3>(yz01, xy23);
    const __m128 pz = pick<1, 3, 0, 3>(yz01, c);
    const __m128 rx = cx.sum(px, py, pz), ry = cy.sum(px, py, pz), rz = cz.sum(px, py, pz);
    const __m128 rxy01 = _mm_unpacklo_ps(rx, ry); // x0 y0 x1 y1
    const __m128 rxy23 = _mm_unpackhi_ps(rx, ry); // x2 y2 x3 y3
    const __m128 ryz01 = _mm_unpacklo_ps(ry, rz); // y0 z0 y1 z1
    _mm_storeu_ps(out, pick<0, 1, 0, 2>(rxy01, pick<0, 0, 2, 2>(rz, rxy01)));                   // x0 y0 z0 x1
    _mm_storeu_ps(out + 4, pick<2, 3, 0, 1>(ryz01, rxy23));                                      // y1 z1 x2 y2
    _mm_storeu_ps(out + 8, pick<0, 2, 0, 2>(pick<2, 2, 2, 2>(rz, rxy23), pick<3, 3, 3, 3>(rxy23, rz))); // z2 x3 y3 z3
}

} // namespace
#endif

void transformPointList(const Vector3f* points, std::size_t count, const Matrix4f& m, Vector3f* results)
{
    std::size_t i = 0;
#ifdef __SSE2__
    const Column cx(m, 0), cy(m, 1), cz(m, 2);
    for (; i + 4 <= count; i += 4)
        transformFourPoints(&points[i].x, cx, cy, cz, &results[i].x);
#endif
    for (; i < count; ++i)
        results[i] = transformPoint(points[i], m);
}

} // namespace engine
