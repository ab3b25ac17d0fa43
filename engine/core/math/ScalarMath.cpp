/*
 * Scalar helpers that mostly take and return float but compute in double, so that rounding to
 * float comes last. The two angle wrappers share wrapAngle and differ in the turn they pass.
 */
#include "engine/core/math/ScalarMath.h"

#include "engine/core/math/MathConstants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Wraps angle into -halfTurn..halfTurn by whole turns. The turn and its reciprocal are the
// floats the callers expect, so that the quotient truncates the same way.
float wrapAngle(float angle, float turn, float inverseTurn, double halfTurn)
{
    // Truncation leaves less than one turn of either sign, up to rounding, so a single correction
    // is enough. In degrees, 190 becomes -170, while 540 leaves 180, which is kept because the
    // bounds are inclusive.
    double r = angle - std::trunc(double(angle) * inverseTurn) * turn;
    if (r > halfTurn)
        r -= turn;
    else if (r < -halfTurn)
        r += turn;
    return float(r);
}

} // namespace

void sinCos(float angle, float& sine, float& cosine)
{
    sine = float(std::sin(double(angle)));
    cosine = float(std::cos(double(angle)));
}

long double degToRadExtended(long double degrees) { return degrees * 0.017453292519943295769L; }

float degToRadSingle(float degrees) { return float(double(degrees) * degreesToRadians); }

float normalizeAngleRadians(float angle) { return wrapAngle(angle, twoPi, inverseTwoPi, std::numbers::pi); }

float normalizeAngleDegrees(float angle) { return wrapAngle(angle, 360, inverse360, 180); }

// The max keeps the root real when x is slightly outside -1..1; the root is then 0 and atan2 gives
// 0 for x > 1 and pi for x < -1.
double computeArcCos(double x) { return std::atan2(std::sqrt(std::max(0.0, 1 - x * x)), x); }

double computeArcSin(double x) { return std::atan2(x, std::sqrt(std::max(0.0, 1 - x * x))); }

// The sum is made in double because in float the largest value below 0.5 plus 0.5 would round to 1
// and give 1 instead of 0.
float roundHalfUp(float x) { return float(std::trunc(double(x) + 0.5)); }

float raiseToPower(float base, float exponent)
{
    // Tested first, so 0 to the power 0 is 1.
    if (exponent == 0)
        return 1;
    if (base == 0 && exponent > 0)
        return 0;
    // pow accepts a negative base with a whole exponent, so -2 to the power 3 gives -8. The
    // logarithm below gives NaN for a negative base.
    if (roundHalfUp(exponent) == exponent)
        return float(std::pow(double(base), double(exponent)));
    return float(std::exp(double(exponent) * std::log(double(base))));
}

// A NaN in x, a or b fails a comparison in the branch taken, so the result is false.
bool isBetween(float x, float a, float b) { return a < b ? a <= x && x <= b : b <= x && x <= a; }

float clampToRange(float value, float min, float max)
{
    if (min > value)
        return min;
    if (value > max)
        return max;
    return value;
}

float minOfArray(std::span<const float> values)
{
    // The end iterator of an empty range must not be dereferenced, hence the test.
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

float maxOfArray(std::span<const float> values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void divModWord(std::int32_t dividend, std::uint16_t divisor, std::uint16_t& quotient, std::uint16_t& remainder)
{
    // The divisor promotes to int, so the division is signed and truncates toward zero. -7 by 2
    // gives -3 and -1, stored as 65533 and 65535.
    quotient = std::uint16_t(dividend / divisor);
    remainder = std::uint16_t(dividend % divisor);
}

} // namespace engine
