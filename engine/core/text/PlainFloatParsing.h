#pragma once
// The fast path of the locale-free float parser, inline so that text-file readers can parse
// numbers in place inside their own scanning loops: a plain decimal number read from the
// front of a text, correctly rounded to float when its digits fit float's mantissa and its
// scale a power of ten that float holds exactly.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace engine {

enum class PlainNumber {
    NotPlain, // the text does not start with a plain number
    Parsed, // the number was read and its value is the correctly rounded float
    Plain, // a plain number, but beyond the fast path: another parser must round it
};

namespace plain_float_detail {

// An exponent beyond this already overflows or underflows every floating type; larger
// written exponents are held at it, so no integer arithmetic can overflow.
constexpr std::int64_t MaxExponent = 100000;

// Powers of ten that float holds exactly (5^10 still fits its 24-bit mantissa), and their
// reciprocals in double.
constexpr std::array<float, 11> ExactFloatPowers { 1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f };
constexpr std::array<double, 11> InversePowers { 1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10 };
constexpr std::uint64_t ExactFloatMantissa = std::uint64_t(1) << 24;

// Whether the eight bytes are a digit, a '.' and six digits; if so, `value` gets the seven
// digits' integer, computed for all of them at once.
inline bool oneDigitThenSixDecimals(const char* text, std::uint64_t& value)
{
    static_assert(std::endian::native == std::endian::little, "the first byte must be the lowest");
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text, 8);
    // The digit moves into the '.'s place and a '0' takes its own: eight digits, first byte lowest.
    bytes = (bytes & 0xFFFF'FFFF'FFFF'0000u) | (bytes & 0xFFu) << 8 | '0';
    const std::uint64_t less = bytes - 0x3030'3030'3030'3030u;
    if (((bytes + 0x4646'4646'4646'4646u) | less) & 0x8080'8080'8080'8080u)
        return false;
    // Pairs, then fours, then the eight, each step multiplying the higher part by its power of ten.
    std::uint64_t pairs = less * 10 + (less >> 8);
    pairs = ((pairs & 0x0000'00FF'0000'00FFu) * (100 + (1000000ull << 32))
                + ((pairs >> 16) & 0x0000'00FF'0000'00FFu) * (1 + (10000ull << 32)))
        >> 32;
    value = pairs;
    return true;
}

inline bool isDigitAt(const char* at, const char* end)
{
    return at != end && static_cast<unsigned char>(*at - '0') <= 9;
}

// The float of mantissa x 10^scale, correctly rounded where the fast path reaches (Parsed),
// else Plain.
[[gnu::always_inline]] inline PlainNumber scaledFloat(bool negative, std::uint64_t mantissa, std::int64_t scale, float& value)
{
    if (mantissa > ExactFloatMantissa || scale < -10 || scale > 10) {
        if (mantissa != 0)
            return PlainNumber::Plain;
        scale = 0; // zero whatever its written scale
    }
    // m x 10^k with m <= 2^24 and 0 <= k <= 10: both factors are exact floats, so the one
    // float multiplication rounds the exact product once, correctly.
    // m / 10^k with 1 <= k <= 10: the quotient is never a halfway point between floats and
    // lies at least 2^-48 (relative) away from any, while multiplying by the double
    // reciprocal errs by at most 2^-52: rounding that product to float rounds the quotient
    // correctly, without a division's latency.
    // The mantissa fits 32 bits: a signed conversion is a single instruction.
    const auto digitsValue = static_cast<std::int32_t>(mantissa);
    const float magnitude = scale < 0
        ? static_cast<float>(static_cast<double>(digitsValue) * InversePowers[static_cast<std::size_t>(-scale)])
        : static_cast<float>(digitsValue) * ExactFloatPowers[static_cast<std::size_t>(scale)];
    // The sign is set as a bit, not chosen by a branch: signs in a file follow no pattern.
    value = std::bit_cast<float>(std::bit_cast<std::uint32_t>(magnitude) | std::uint32_t(negative) << 31);
    return PlainNumber::Parsed;
}

} // namespace plain_float_detail

// Reads a plain number from `cursor` on: an optional '-', digits with at most one '.', an
// optional exponent ('e' or 'E', an optional sign, digits), at least one digit before the
// exponent. The cursor moves past the number unless the result is NotPlain; what follows it
// is left to the caller to judge.
[[gnu::always_inline]] inline PlainNumber readPlainFloat(const char*& cursor, const char* end, float& value)
{
    using namespace plain_float_detail;
    const char* p = cursor;
    const bool negative = p != end && *p == '-';
    p += negative;
    // The mantissa may wrap around for more than 19 digits; such numbers are Plain.
    std::uint64_t mantissa = 0;
    const char* digits = p;
    std::int64_t scale = 0;
    const char* fraction = nullptr;
    // The common "d.dddddd" start (as printf's %e and %f write) is read eight bytes at once.
    if (end - p >= 8 && p[1] == '.' && oneDigitThenSixDecimals(p, mantissa)) {
        p += 8;
        fraction = p - 6;
        // %e's two-digit exponent ends it: read without loops, whose branches a run of such
        // numbers would mispredict.
        if (end - p >= 5 && (*p | 0x20) == 'e' && (p[1] == '+' || p[1] == '-') && isDigitAt(p + 2, end)
            && isDigitAt(p + 3, end) && !isDigitAt(p + 4, end)) {
            const int exponent = (p[2] - '0') * 10 + (p[3] - '0');
            cursor = p + 4;
            return scaledFloat(negative, mantissa, p[1] == '-' ? -6 - exponent : exponent - 6, value);
        }
    } else {
        for (; isDigitAt(p, end); ++p)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        if (p != end && *p == '.')
            fraction = ++p;
    }
    if (fraction) {
        for (; isDigitAt(p, end); ++p)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        scale = -(p - fraction);
    }
    const std::ptrdiff_t digitCount = p - digits - (fraction ? 1 : 0);
    if (digitCount == 0)
        return PlainNumber::NotPlain;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExponent = p != end && *p == '-';
        p += p != end && (*p == '-' || *p == '+');
        if (!isDigitAt(p, end))
            return PlainNumber::NotPlain;
        std::int64_t exponent = 0;
        for (; isDigitAt(p, end); ++p)
            exponent = std::min<std::int64_t>(exponent * 10 + (*p - '0'), MaxExponent);
        scale += negativeExponent ? -exponent : exponent;
    }
    cursor = p;
    if (digitCount > 19)
        return PlainNumber::Plain;
    return scaledFloat(negative, mantissa, scale, value);
}

} // namespace engine
