#include "engine/core/math/Polynomials.h"

#include "engine/core/math/ScalarMath.h"

#include <cmath>

namespace engine {

bool isZeroOrNaN(double v)
{
    return std::isnan(v) || std::fabs(v) <= 1e-40;
}

double cubeRoot(double x)
{
    if (x > 0 || std::isnan(x))
        return raiseToPower(static_cast<float>(x), 1.0f / 3.0f);
    if (x < 0)
        return -raiseToPower(static_cast<float>(-x), 1.0f / 3.0f);
    return 0;
}

std::vector<double> solveQuadratic(const std::array<double, 3>& k)
{
    const double p = k[1] / (2 * k[2]);
    const double d = p * p - k[0] / k[2];
    if (isZeroOrNaN(d))
        return { -p };
    if (d > 0) {
        const double s = std::sqrt(d);
        return { s - p, -s - p };
    }
    return {};
}

std::vector<double> solveCubic(const std::array<double, 4>& k)
{
    if (isZeroOrNaN(k[3]))
        return solveQuadratic({ k[0], k[1], k[2] });
    // Normal form x^3 + a x^2 + b x + e, then y^3 + 3p y + 2q with x = y - a/3.
    const double a = k[2] / k[3];
    const double b = k[1] / k[3];
    const double e = k[0] / k[3];
    const double sqA = a * a;
    const double p = (1.0 / 3) * (-(1.0 / 3) * sqA + b);
    const double q = 0.5 * static_cast<double>((2.0L / 27) * a * sqA - (1.0L / 3) * a * b + e);
    const double d = q * q + p * p * p;

    std::vector<double> roots;
    if (isZeroOrNaN(d)) {
        if (isZeroOrNaN(q)) {
            roots = { 0 };
        } else {
            const double u = cubeRoot(-q);
            roots = { 2 * u, -u };
        }
    } else if (d > 0) {
        const double s = std::sqrt(d);
        roots = { cubeRoot(s - q) - cubeRoot(s + q) };
    } else {
        // Three real roots (casus irreducibilis): the trigonometric form. A rounding error
        // can carry the cosine just past +-1, which still means the double-root limit.
        const float negCubeP = static_cast<float>(-(p * p * p));
        const float t = static_cast<float>(1 / std::sqrt(static_cast<double>(negCubeP)));
        const double phi = (1.0 / 3) * computeArcCos(-q * t);
        const double m = 2 * std::sqrt(-p);
        const double third = 3.14159265358979323846 / 3;
        roots = { m * std::cos(phi), -m * std::cos(phi + third), -m * std::cos(phi - third) };
    }
    const double shift = (1.0 / 3) * a;
    for (double& root : roots)
        root -= shift;
    return roots;
}

std::vector<double> solveQuartic(const std::array<double, 5>& k)
{
    if (isZeroOrNaN(k[4]))
        return solveCubic({ k[0], k[1], k[2], k[3] });
    // Normal form x^4 + a x^3 + b x^2 + e x + f, then y^4 + p y^2 + q y + r with x = y - a/4.
    const double a = k[3] / k[4];
    const double b = k[2] / k[4];
    const double e = k[1] / k[4];
    const double f = k[0] / k[4];
    const double sqA = a * a;
    const double p = -(3.0 / 8) * sqA + b;
    const double q = (1.0 / 8) * sqA * a - 0.5 * a * b + e;
    const double r = -(3.0 / 256) * sqA * sqA + (1.0 / 16) * sqA * b - 0.25 * a * e + f;

    std::vector<double> roots;
    if (isZeroOrNaN(r)) {
        // y (y^3 + p y + q) = 0.
        roots = solveCubic({ q, p, 0, 1 });
        roots.push_back(0);
    } else {
        // A root of the resolvent cubic splits the quartic into two quadratics. A cubic
        // always has a real root; its largest one makes z^2 - r and 2z - p both
        // non-negative, so a negative value there is only rounding (the cube roots are
        // taken in single precision) and counts as 0. Another root would lose every real
        // root of a quartic symmetric about its middle (q = 0) to such rounding.
        const std::vector<double> resolvent = solveCubic({ 0.5 * r * p - (1.0 / 8) * q * q, -r, -0.5 * p, 1 });
        double z = resolvent.front();
        for (const double candidate : resolvent)
            if (candidate > z)
                z = candidate;
        double u = z * z - r;
        double v = 2 * z - p;
        u = isZeroOrNaN(u) || u < 0 ? 0 : std::sqrt(u);
        v = isZeroOrNaN(v) || v < 0 ? 0 : std::sqrt(v);
        roots = solveQuadratic({ z - u, q < 0 ? -v : v, 1 });
        const std::vector<double> second = solveQuadratic({ z + u, q < 0 ? v : -v, 1 });
        roots.insert(roots.end(), second.begin(), second.end());
    }
    const double shift = 0.25 * a;
    for (double& root : roots)
        root -= shift;
    return roots;
}

std::optional<double> minNonNegativeRoot(std::span<const double> roots)
{
    switch (roots.size()) {
    case 0:
        return std::nullopt;
    case 1:
        if (roots[0] < 0)
            return std::nullopt;
        return roots[0];
    case 2:
        if (roots[0] >= 0)
            return roots[1] >= 0 && roots[1] < roots[0] ? roots[1] : roots[0];
        if (roots[1] >= 0)
            return roots[1];
        return std::nullopt;
    default: {
        std::optional<double> best;
        for (const double root : roots)
            if (root >= 0 && (!best || root < *best))
                best = root;
        return best;
    }
    }
}

} // namespace engine
