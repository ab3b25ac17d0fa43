#pragma once
// Closed-form real roots of polynomials of degree 2, 3 and 4, for the ray casts of the
// solids of revolution. Coefficients are given lowest power first; roots come in the order
// the method produces them, not sorted, and good to about double precision where a root is
// simple (the cubic's and the quartic's are polished by a step of Newton's method).
//
// The process runs with floating-point exceptions masked, so a degenerate input (a leading
// coefficient of 0 in the quadratic, NaN coefficients) gives NaN or infinite values rather
// than a trap; the zero test and the root picker treat NaN as stated below so that such
// values fall out of the ray casts as misses.

#include "engine/core/math/PolynomialRoots.h"

#include <array>
#include <optional>
#include <span>

namespace engine {

// |v| <= 1e-40, and true for NaN as well.
bool isZeroOrNaN(double v);
// The real cube root; NaN for NaN.
double cubeRoot(double x);

// k[0] + k[1] x + k[2] x^2. A zero discriminant gives its double root once. k[2] is not
// tested: 0 gives infinite or NaN roots.
PolynomialRoots solveQuadratic(const std::array<double, 3>& k);
// Degree 3, falling back to the quadratic when k[3] is zero. Multiple roots may repeat.
PolynomialRoots solveCubic(const std::array<double, 4>& k);
// Degree 4, falling back to the cubic when k[4] is zero. Multiple roots may repeat.
PolynomialRoots solveQuartic(const std::array<double, 5>& k);

// The smallest root that is not negative: the nearest hit in front of a ray. A single root
// is taken unless it is negative (so NaN is taken); among several, NaN never is.
std::optional<double> minNonNegativeRoot(std::span<const double> roots);

} // namespace engine
