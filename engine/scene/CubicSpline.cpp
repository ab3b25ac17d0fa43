/*
 * Turns knot values into one cubic per interval and evaluates them. The constructor factors the
 * matrix once, since it depends only on the knot count, and solves it for each coordinate given.
 * Later queries only read the segments: values and slopes pick theirs through segmentAt, and the
 * search for a crossing calls value repeatedly.
 */
#include "engine/scene/CubicSpline.h"

#include <cmath>

namespace engine {

namespace {

// The bisection ends when the bracket's values are this close, or when its parameter
// interval can no longer be halved in single precision, whichever comes first.
constexpr float intersectionTolerance = 1e-4f;
// Enough for the longest search: closing in on t = 0 from below 2^31 down to the smallest float,
// 2^-149, takes about 180 halvings.
constexpr int maxBisections = 256;

} // namespace

CubicSpline::CubicSpline(const float* x, const float* y, const float* z, const float* w, int knots)
    : m_knots(knots > 0 ? knots : 0)
{
    const auto n = static_cast<std::size_t>(m_knots);
    const Factors factors = factor(n);
    // Shared by the four solves; each overwrites all of it before reading it back.
    std::vector<double> scratch(n);
    const float* values[4] = { x, y, z, w };
    for (std::size_t i = 0; i < 4; ++i)
        m_segments[i] = build(values[i], n, factors, scratch);
}

CubicSpline::Factors CubicSpline::factor(std::size_t n)
{
    // The tridiagonal system of the natural spline with unit knot spacing: diagonal
    // 2, 4, ..., 4, 2, every off-diagonal entry 1.
    Factors factors;
    if (n < 2)
        return factors;
    std::vector<double>& d = factors.diagonal;
    std::vector<double>& e = factors.below;
    d.resize(n);
    e.resize(n);
    d[0] = std::sqrt(2.0);
    e[0] = 1 / d[0];
    // Each e is at most 1 / sqrt(2), so the roots are taken of at least 3.5 here and 1.5 at the
    // end, and no divisor is zero. For three knots d is about 1.414, 1.871, 1.309.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        d[i] = std::sqrt(4 - e[i - 1] * e[i - 1]);
        e[i] = 1 / d[i];
    }
    d[n - 1] = std::sqrt(2 - e[n - 2] * e[n - 2]);
    return factors;
}

std::vector<CubicSpline::Segment> CubicSpline::build(const float* values, std::size_t n, const Factors& factors,
    std::vector<double>& derivative)
{
    std::vector<Segment> segments;
    if (!values || n == 0)
        return segments;
    if (n == 1) {
        segments.push_back({ values[0], 0, 0, 0 });
        return segments;
    }
    // The knot derivatives: the right-hand side 3 (v[j+1] - v[j-1]) (one-sided at the
    // ends), then forward and back through the factors, in place.
    const std::vector<double>& d = factors.diagonal;
    const std::vector<double>& e = factors.below;
    const auto rhs = [&](std::size_t j) {
        const std::size_t before = j > 0 ? j - 1 : 0;
        const std::size_t after = j + 1 < n ? j + 1 : n - 1;
        return 3.0 * (double(values[after]) - values[before]);
    };
    derivative[0] = rhs(0) / d[0];
    for (std::size_t i = 1; i < n; ++i)
        derivative[i] = (rhs(i) - derivative[i - 1] * e[i - 1]) / d[i];
    // The last unknown has no successor, so its backward step is just this second division. The
    // loop then runs from n - 2 down to 0.
    derivative[n - 1] /= d[n - 1];
    for (std::size_t i = n - 1; i-- > 0;)
        derivative[i] = (derivative[i] - derivative[i + 1] * e[i]) / d[i];

    segments.reserve(n - 1);
    for (std::size_t j = 0; j + 1 < n; ++j) {
        // The cubic meets both knot values and both derivatives. For values 0, 1, 0 the
        // derivatives are 1.5, 0, -1.5, so the first segment is 1.5 u - 0.5 u^3, which reaches 1
        // at u = 1.
        const double delta = double(values[j + 1]) - values[j];
        const double p = derivative[j];
        const double q = derivative[j + 1];
        segments.push_back({ values[j], static_cast<float>(p), static_cast<float>(3 * delta - 2 * p - q),
            static_cast<float>(q + p - 2 * delta) });
    }
    return segments;
}

const CubicSpline::Segment* CubicSpline::segmentAt(int coordinate, float t, float& u) const
{
    const std::vector<Segment>& segments = m_segments[static_cast<std::size_t>(coordinate)];
    if (segments.empty())
        return nullptr;
    const auto last = static_cast<float>(segments.size() - 1);
    // NaN takes the first segment (and stays NaN).
    const float start = !(t > 0) ? 0 : t >= last ? last : std::trunc(t);
    // Beyond the knots u leaves [0, 1]. With three knots, t = 2.5 uses segment 1 with u = 1.5, and
    // t = -0.5 uses segment 0 with u = -0.5.
    u = t - start;
    return &segments[static_cast<std::size_t>(start)];
}

float CubicSpline::value(int coordinate, float t) const
{
    float u = 0;
    const Segment* s = segmentAt(coordinate, t, u);
    if (!s)
        return 0;
    const double x = u;
    return static_cast<float>(((s->c3 * x + s->c2) * x + s->p) * x + s->a);
}

float CubicSpline::slope(int coordinate, float t) const
{
    float u = 0;
    const Segment* s = segmentAt(coordinate, t, u);
    if (!s)
        return 0;
    const double x = u;
    return static_cast<float>((3 * s->c3 * x + 2 * s->c2) * x + s->p);
}

std::optional<Vector2f> CubicSpline::intersect(int searched, int first, int second, float target) const
{
    float ta = 0;
    float tb = static_cast<float>(m_knots);
    float va = value(searched, ta);
    float vb = value(searched, tb);
    // Descending: the bracket keeps va >= target >= vb; ascending the other way round.
    const bool descending = va >= vb;
    // Written as negated ranges so that a NaN target finds nothing.
    if (descending ? !(vb <= target && target <= va) : !(va <= target && target <= vb))
        return std::nullopt;
    float g = (ta + tb) / 2;
    for (int i = 0; i < maxBisections; ++i) {
        g = (ta + tb) / 2;
        if (std::fabs(vb - va) <= intersectionTolerance || g == ta || g == tb)
            break;
        const float l = value(searched, g);
        // Keeps the half that still brackets the target. Ascending from 0 to 10 with target 7 and
        // l = 5, both sides are false, so ta moves up to g.
        if ((target < l) == descending) {
            va = l;
            ta = g;
        } else {
            vb = l;
            tb = g;
        }
    }
    return Vector2f { value(first, g), value(second, g) };
}

} // namespace engine
