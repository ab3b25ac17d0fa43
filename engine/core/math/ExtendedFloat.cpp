/*
 * Converts between long double and ten stored bytes by arithmetic on value, exponent and
 * significand, without looking at how the compiler lays out long double. Encoding splits the value
 * and hands the parts to pack, which fixes the byte order; decoding reassembles the same fields
 * and scales them back. Both share one set of constants, so a change to either direction must be
 * matched in the other.
 */
#include "engine/core/math/ExtendedFloat.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int exponentBias = 16383;
constexpr int maxExponent = 0x7FFF;
constexpr int significandBits = 64;
// The scale of the smallest denormal: significand * 2^(1 - bias - 63).
constexpr int denormalShift = exponentBias - 1 + significandBits - 1;
constexpr std::uint64_t integerBit = std::uint64_t { 1 } << 63;

ExtendedBytes pack(bool negative, int exponent, std::uint64_t significand)
{
    // The significand goes lowest byte first, then the exponent with the sign in its top bit.
    ExtendedBytes bytes {};
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(significand >> (8 * i));
    const unsigned top = static_cast<unsigned>(exponent) | (negative ? 0x8000u : 0u);
    bytes[8] = static_cast<std::uint8_t>(top);
    bytes[9] = static_cast<std::uint8_t>(top >> 8);
    return bytes;
}

} // namespace

ExtendedBytes encodeExtended(long double value)
{
    // signbit also sees the sign of negative zero and of a NaN, which value < 0 would miss.
    const bool negative = std::signbit(value);
    if (std::isnan(value))
        return pack(negative, maxExponent, integerBit | (integerBit >> 1));
    if (std::isinf(value))
        return pack(negative, maxExponent, integerBit);
    const long double magnitude = std::fabs(value);
    if (magnitude == 0)
        return pack(negative, 0, 0);
    int exponent = 0;
    const long double fraction = std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exponent
    const int biased = exponent - 1 + exponentBias;
    // Here magnitude is below 2^-16382, so the scaled significand stays below 2^63 and its integer
    // bit is clear.
    if (biased <= 0)
        return pack(negative, 0, static_cast<std::uint64_t>(std::ldexp(magnitude, denormalShift)));
    // fraction lies in [0.5, 1), so the product fits 64 bits with the integer bit set. For 1.0,
    // frexp gives 0.5 and exponent 1, hence biased 16383 and significand 2^63.
    return pack(negative, biased, static_cast<std::uint64_t>(std::ldexp(fraction, significandBits)));
}

long double decodeExtended(const ExtendedBytes& bytes)
{
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = (significand << 8) | bytes[static_cast<std::size_t>(i)];
    const unsigned top = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
    const bool negative = (top & 0x8000u) != 0;
    const int exponent = static_cast<int>(top & 0x7FFFu);
    long double magnitude = 0;
    if (exponent == maxExponent)
        magnitude = (significand << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                            : std::numeric_limits<long double>::quiet_NaN();
    else if (exponent == 0)
        magnitude = std::ldexp(static_cast<long double>(significand), -denormalShift);
    else
        magnitude = std::ldexp(static_cast<long double>(significand), exponent - exponentBias - (significandBits - 1));
    return negative ? -magnitude : magnitude;
}

} // namespace engine
