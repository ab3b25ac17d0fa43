#include "engine/core/math/Polynomials.h"

#include <cmath>

namespace engine {

namespace {

// One Newton step from `x` towards a root of the polynomial `value` evaluates (returning the
// value and setting the slope), kept only when it brings the value closer to zero. The
// closed forms lose digits to cancellation where roots differ much in size; a step from
// their result wins those digits back, and the test keeps a step near a multiple root, where
// the slope vanishes, from making it worse.
template <typename Evaluate>
double polishRoot(double x, Evaluate&& value)
{
    double slope = 0;
    const double before = value(x, slope);
    if (!(slope != 0) || !std::isfinite(before))
        return x;
    const double next = x - before / slope;
    double unused = 0;
    return std::fabs(value(next, unused)) < std::fabs(before) ? next : x;
}

} // namespace

bool isZeroOrNaN(double v)
{
    return std::isnan(v) || std::fabs(v) <= 1e-40;
}

double cubeRoot(double x)
{
    return std::cbrt(x);
}

PolynomialRoots solveQuadratic(const std::array<double, 3>& k)
{
    const double p = k[1] / (2 * k[2]);
    const double d = p * p - k[0] / k[2];
    if (isZeroOrNaN(d))
        return { -p };
    if (d > 0) {
        // The root of larger size comes without cancellation; the other from the product of
        // the two, k[0] / k[2], rather than as a small difference of two large values.
        const double s = std::sqrt(d);
        if (p > 0) {
            const double larger = -s - p;
            return { k[0] / k[2] / larger, larger };
        }
        const double larger = s - p;
        return { larger, k[0] / k[2] / larger };
    }
    return {};
}

PolynomialRoots solveCubic(const std::array<double, 4>& k)
{
    if (isZeroOrNaN(k[3]))
        return solveQuadratic({ k[0], k[1], k[2] });
    // Normal form x^3 + a x^2 + b x + e, then y^3 + 3p y + 2q with x = y - a/3.
    const double a = k[2] / k[3];
    const double b = k[1] / k[3];
    const double e = k[0] / k[3];
    const double sqA = a * a;
    const double p = (1.0 / 3) * (-(1.0 / 3) * sqA + b);
    const double q = 0.5 * ((2.0 / 27) * a * sqA - (1.0 / 3) * a * b + e);
    const double d = q * q + p * p * p;

    PolynomialRoots roots;
    if (isZeroOrNaN(d)) {
        if (isZeroOrNaN(q)) {
            roots = { 0 };
        } else {
            const double u = cubeRoot(-q);
            roots = { 2 * u, -u };
        }
    } else if (d > 0) {
        // Cardano's sum of two cube roots whose product is -p: the larger one is taken
        // without cancellation, the other as -p over it.
        const double s = std::sqrt(d);
        const double larger = cubeRoot(q > 0 ? -q - s : -q + s);
        roots = { larger != 0 ? larger - p / larger : 0 };
    } else {
        // Three real roots (casus irreducibilis): the trigonometric form. A rounding error
        // can carry the cosine just past +-1, which still means the double-root limit.
        const double cosine = -q / std::sqrt(-(p * p * p));
        const double phi = (1.0 / 3) * std::acos(std::fmax(-1.0, std::fmin(1.0, cosine)));
        const double m = 2 * std::sqrt(-p);
        const double third = 3.14159265358979323846 / 3;
        roots = { m * std::cos(phi), -m * std::cos(phi + third), -m * std::cos(phi - third) };
    }
    const double shift = (1.0 / 3) * a;
    for (double& root : roots)
        root = polishRoot(root - shift, [a, b, e](double x, double& slope) {
            slope = (3 * x + 2 * a) * x + b;
            return ((x + a) * x + b) * x + e;
        });
    return roots;
}

PolynomialRoots solveQuartic(const std::array<double, 5>& k)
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

    PolynomialRoots roots;
    if (isZeroOrNaN(r)) {
        // y (y^3 + p y + q) = 0.
        roots = solveCubic({ q, p, 0, 1 });
        roots.add(0);
    } else {
        // A root z of the resolvent cubic splits the quartic into the quadratics
        // y^2 + A y + z - U and y^2 - A y + z + U, with U = sqrt(z^2 - r), |A| = sqrt(2z - p)
        // and 2 A U = q. A cubic always has a real root; its largest one makes z^2 - r and
        // 2z - p both non-negative, so a negative value there is only rounding and counts as
        // 0. Another root would lose every real root of a quartic symmetric about its middle
        // (q = 0) to such rounding.
        const PolynomialRoots resolvent = solveCubic({ 0.5 * r * p - (1.0 / 8) * q * q, -r, -0.5 * p, 1 });
        double z = resolvent[0];
        for (const double candidate : resolvent)
            if (candidate > z)
                z = candidate;
        const double squaredU = z * z - r;
        const double squaredA = 2 * z - p;
        double u = isZeroOrNaN(squaredU) || squaredU < 0 ? 0 : std::sqrt(squaredU);
        double v = isZeroOrNaN(squaredA) || squaredA < 0 ? 0 : std::sqrt(squaredA);
        // Of the two square roots, the one whose radicand lost fewer digits to cancellation
        // gives the other through |q| = 2 u v: a close pair of real roots lives in the small
        // difference between the quadratics' terms, which the less precise root would lose.
        const bool uIsSharper = std::fabs(squaredU) * (2 * std::fabs(z) + std::fabs(p))
            >= std::fabs(squaredA) * (z * z + std::fabs(r));
        if (uIsSharper && u > 0)
            v = std::fabs(q) / (2 * u);
        else if (!uIsSharper && v > 0)
            u = std::fabs(q) / (2 * v);
        roots = solveQuadratic({ z - u, q < 0 ? -v : v, 1 });
        roots.addAll(solveQuadratic({ z + u, q < 0 ? v : -v, 1 }));
    }
    const double shift = 0.25 * a;
    for (double& root : roots)
        root = polishRoot(root - shift, [a, b, e, f](double x, double& slope) {
            slope = ((4 * x + 3 * a) * x + 2 * b) * x + e;
            return (((x + a) * x + b) * x + e) * x + f;
        });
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
