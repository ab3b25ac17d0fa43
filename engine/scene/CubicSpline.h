#pragma once
// An interpolating cubic spline through up to four parallel coordinate arrays (x, y, z, w)
// with knots at the parameters 0, 1, ..., n - 1: the natural spline (no curvature at either
// end) with unit knot spacing. Built once from the arrays, then evaluated for positions and
// slopes at any parameter; outside [0, n - 1] the first or last cubic goes on. It also finds
// where one coordinate reaches a given value.

#include "engine/core/math/Vector.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {

class CubicSpline {
public:
    // Each array holds `knots` values, or is null for a coordinate not given (which then
    // evaluates to 0). One knot gives a constant, none an empty spline (0 everywhere).
    CubicSpline(const float* x, const float* y, const float* z, const float* w, int knots);

    int knotCount() const { return m_knots; }

    float splineX(float t) const { return value(0, t); }
    float splineY(float t) const { return value(1, t); }
    float splineZ(float t) const { return value(2, t); }
    float splineW(float t) const { return value(3, t); }
    Vector2f splineXY(float t) const { return { splineX(t), splineY(t) }; }
    Vector3f splineAffineVector(float t) const { return { splineX(t), splineY(t), splineZ(t) }; }
    Vector4f splineVector(float t) const { return { splineX(t), splineY(t), splineZ(t), splineW(t) }; }

    // Derivatives with respect to t.
    float splineSlopeX(float t) const { return slope(0, t); }
    float splineSlopeY(float t) const { return slope(1, t); }
    float splineSlopeZ(float t) const { return slope(2, t); }
    float splineSlopeW(float t) const { return slope(3, t); }
    Vector3f splineSlopeVector(float t) const { return { splineSlopeX(t), splineSlopeY(t), splineSlopeZ(t) }; }

    // Where x (y, z) reaches the value, searched by bisection over t in [0, n] between the
    // coordinate's values at both ends: the other two coordinates there, or nothing when the
    // value lies outside those two end values.
    std::optional<Vector2f> intersectYZ(float x) const { return intersect(0, 1, 2, x); }
    std::optional<Vector2f> intersectXZ(float y) const { return intersect(1, 0, 2, y); }
    std::optional<Vector2f> intersectXY(float z) const { return intersect(2, 0, 1, z); }

private:
    // One segment's cubic a + p u + c2 u^2 + c3 u^3 in u = t - (its first knot). Kept
    // around its own start rather than expanded around t = 0, which in single precision
    // would lose every digit a few dozen knots out.
    struct Segment {
        float a;
        float p;
        float c2;
        float c3;
    };

    // The Cholesky factors of the system that gives the knot derivatives: its diagonal and
    // the entries below it. They depend on the knot count only.
    struct Factors {
        std::vector<double> diagonal;
        std::vector<double> below;
    };
    static Factors factor(std::size_t knots);
    static std::vector<Segment> build(const float* values, std::size_t knots, const Factors& factors,
        std::vector<double>& scratch);
    // The segment that covers t (the first or last beyond the knots) and t's offset in it.
    const Segment* segmentAt(int coordinate, float t, float& u) const;
    float value(int coordinate, float t) const;
    float slope(int coordinate, float t) const;
    std::optional<Vector2f> intersect(int searched, int first, int second, float target) const;

    std::array<std::vector<Segment>, 4> m_segments;
    int m_knots;
};

} // namespace engine
