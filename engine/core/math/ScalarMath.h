#pragma once

#include <cstdint>
#include <span>

namespace engine {

// Angle and scalar helpers. Angles are in radians unless a name says degrees.

void sinCos(float angle, float& sine, float& cosine);
long double degToRadExtended(long double degrees);
float degToRadSingle(float degrees);
// Wraps an angle into -pi..pi (radians) or -180..180 (degrees).
float normalizeAngleRadians(float angle);
float normalizeAngleDegrees(float angle);
// Arc cosine and arc sine through the two-argument arc tangent. Arguments a rounding error
// beyond -1..1 give the end of the range rather than NaN.
double computeArcCos(double x);
double computeArcSin(double x);
// trunc(x + 0.5): rounds halves up for positive x, so -1.7 gives -1.
float roundHalfUp(float x);
// base ^ exponent; integral exponents also work for a negative base.
float raiseToPower(float base, float exponent);
// True when x lies between a and b, bounds included, whichever of a and b is larger.
bool isBetween(float x, float a, float b);
// min when min > value, else max when value > max, else value (NaN passes through).
float clampToRange(float value, float min, float max);
// The smallest or largest value; 0 for an empty array.
float minOfArray(std::span<const float> values);
float maxOfArray(std::span<const float> values);
// Signed 32-bit division; quotient and remainder (which has the sign of the dividend) are
// truncated to 16 bits. The divisor must not be 0.
void divModWord(std::int32_t dividend, std::uint16_t divisor, std::uint16_t& quotient, std::uint16_t& remainder);

} // namespace engine
