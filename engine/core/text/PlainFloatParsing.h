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

#include <emmintrin.h>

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

// 10^-10 .. 10^10 in double, the scale of a fast-path number: the positive powers exactly,
// the negative ones as the nearest doubles.
constexpr std::array<double, 21> ScalePowers { 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1,
    1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10 };
constexpr std::uint64_t ExactFloatMantissa = std::uint64_t(1) << 24;
// Powers of ten that double holds exactly, and the mantissas it holds exactly.
constexpr std::array<double, 23> ExactDoublePowers { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
    1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
constexpr std::uint64_t ExactDoubleMantissa = std::uint64_t(1) << 53;

// The eight bytes read as one integer, the first byte lowest.
inline std::uint64_t eightBytes(const char* text)
{
    static_assert(std::endian::native == std::endian::little, "the first byte must be the lowest");
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text, 8);
    return bytes;
}

// The eight digits' values (each byte less '0'), the first digit in the lowest byte, as one
// integer: pairs, then fours, then the eight, each step multiplying the higher part by its
// power of ten.
inline std::uint64_t eightDigitsValue(std::uint64_t digits)
{
    std::uint64_t pairs = digits * 10 + (digits >> 8);
    return ((pairs & 0x0000'00FF'0000'00FFu) * (100 + (1000000ull << 32))
               + ((pairs >> 16) & 0x0000'00FF'0000'00FFu) * (1 + (10000ull << 32)))
        >> 32;
}

// Whether every byte of the eight is a digit, given the bytes less '0' in each.
inline bool allDigits(std::uint64_t bytes, std::uint64_t lessZeros)
{
    return (((bytes + 0x4646'4646'4646'4646u) | lessZeros) & 0x8080'8080'8080'8080u) == 0;
}

// Whether the eight bytes are a digit, a '.' and six digits; if so, `value` gets the seven
// digits' integer, computed for all of them at once.
inline bool oneDigitThenSixDecimals(const char* text, std::uint64_t& value)
{
    std::uint64_t bytes = eightBytes(text);
    // The digit moves into the '.'s place and a '0' takes its own: eight digits, first byte lowest.
    bytes = (bytes & 0xFFFF'FFFF'FFFF'0000u) | (bytes & 0xFFu) << 8 | '0';
    const std::uint64_t less = bytes - 0x3030'3030'3030'3030u;
    if (!allDigits(bytes, less))
        return false;
    value = eightDigitsValue(less);
    return true;
}

inline bool isDigitAt(const char* at, const char* end)
{
    return at != end && static_cast<unsigned char>(*at - '0') <= 9;
}

// Whether the sixteen bytes from `form` start with printf's %e of a float, "d.dddddde+dd"
// (either case of 'e', either sign), not followed by another digit; if so, the mantissa's
// seven digits and the scale they take. The bytes are classified with one 16-byte load and
// the digits combined by two multiply-adds, with no branch between.
[[gnu::always_inline]] inline bool exponentFormIn16(const char* form, std::uint64_t& mantissa, std::int64_t& scale)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(form));
    const __m128i less = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(less, _mm_set1_epi8(9)), less);
    // 'E' becomes 'e'; then '.', 'e' and '+' or '-' are each looked for in their place.
    const __m128i folded = _mm_or_si128(bytes, _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0, 0, 0, 0));
    // Each comparison counts only in the places it looks at: elsewhere its zeros may match a NUL.
    constexpr unsigned DigitPlaces = 0x0CFDu, MarkPlaces = 0x302u, MinusPlace = 0x200u;
    const unsigned marks = (static_cast<unsigned>(_mm_movemask_epi8(
                                _mm_cmpeq_epi8(folded, _mm_setr_epi8(0, '.', 0, 0, 0, 0, 0, 0, 'e', '+', 0, 0, 0, 0, 0, 0))))
                               & MarkPlaces)
        | (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, '-', 0, 0, 0, 0, 0, 0))))
            & MinusPlace);
    // Digits at 0, 2-7, 10 and 11 and none at 12; the marks at 1, 8 and 9.
    const unsigned found = (static_cast<unsigned>(_mm_movemask_epi8(digits)) & 0x1FFFu) | marks << 16;
    if (found != (DigitPlaces | MarkPlaces << 16))
        return false;
    // Digits as 16-bit words, paired (d0, d2d3, d4d5, d6d7 | the exponent), then paired again.
    const __m128i zero = _mm_setzero_si128();
    const __m128i mantissaPairs = _mm_madd_epi16(_mm_unpacklo_epi8(less, zero), _mm_setr_epi16(1, 0, 10, 1, 10, 1, 10, 1));
    const __m128i exponentPair = _mm_madd_epi16(_mm_unpackhi_epi8(less, zero), _mm_setr_epi16(0, 0, 10, 1, 0, 0, 0, 0));
    const __m128i fours = _mm_madd_epi16(_mm_packs_epi32(mantissaPairs, exponentPair), _mm_setr_epi16(100, 1, 100, 1, 0, 1, 0, 0));
    const auto halves = static_cast<std::uint64_t>(_mm_cvtsi128_si64(fours));
    mantissa = (halves & 0xFFFF'FFFFu) * 10000 + (halves >> 32);
    const auto exponent = static_cast<std::int64_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(fours, fours)));
    scale = form[9] == '-' ? -6 - exponent : exponent - 6;
    return true;
}

// The same for the text from `text` to `end`, at least twelve bytes: read where sixteen are
// at hand, else from a copy padded with zeros (no digit).
[[gnu::always_inline]] inline bool exponentForm(const char* text, const char* end, std::uint64_t& mantissa, std::int64_t& scale)
{
    if (end - text >= 16)
        return exponentFormIn16(text, mantissa, scale);
    char padded[16] {};
    std::memcpy(padded, text, static_cast<std::size_t>(end - text));
    return exponentFormIn16(padded, mantissa, scale);
}

// The float of mantissa x 10^scale for mantissas below 2^53 and scales up to 10^+-22, where
// both are exact doubles: their double product or quotient is the exact value correctly
// rounded, so rounding it on to float rounds the exact value the same way unless it has
// become a point halfway between two floats (the exact value may lie on either side of it);
// that rare case is Plain, as is everything further out. The value lies within float's
// normal range (1e-22 .. 9.1e37), where a double halfway between floats has its 29 low bits
// 1 followed by zeros.
inline PlainNumber widerScaledFloat(bool negative, std::uint64_t mantissa, std::int64_t scale, float& value)
{
    if (mantissa >= ExactDoubleMantissa || scale < -22 || scale > 22)
        return PlainNumber::Plain;
    const auto digits = static_cast<double>(mantissa);
    const double power = ExactDoublePowers[static_cast<std::size_t>(scale < 0 ? -scale : scale)];
    const double scaled = scale < 0 ? digits / power : digits * power;
    constexpr std::uint64_t BelowFloat = (std::uint64_t(1) << 29) - 1;
    if ((std::bit_cast<std::uint64_t>(scaled) & BelowFloat) == std::uint64_t(1) << 28)
        return PlainNumber::Plain;
    const auto magnitude = static_cast<float>(scaled);
    value = std::bit_cast<float>(std::bit_cast<std::uint32_t>(magnitude) | std::uint32_t(negative) << 31);
    return PlainNumber::Parsed;
}

// The float of mantissa x 10^scale, correctly rounded where the fast path reaches (Parsed),
// else Plain.
[[gnu::always_inline]] inline PlainNumber scaledFloat(bool negative, std::uint64_t mantissa, std::int64_t scale, float& value)
{
    if (mantissa > ExactFloatMantissa || scale < -10 || scale > 10) {
        if (mantissa != 0)
            return widerScaledFloat(negative, mantissa, scale, value);
        scale = 0; // zero whatever its written scale
    }
    // m x 10^k with m <= 2^24 and 0 <= k <= 10: m x 5^k < 2^48, so the double product is the
    // exact one and rounding it to float rounds once, correctly.
    // m / 10^k with 1 <= k <= 10: the quotient is never a halfway point between floats and
    // lies at least 2^-48 (relative) away from any, while multiplying by the double
    // reciprocal errs by at most 2^-52: rounding that product to float rounds the quotient
    // correctly, without a division's latency.
    // The mantissa fits 32 bits: a signed conversion is a single instruction.
    const auto digitsValue = static_cast<std::int32_t>(mantissa);
    const auto magnitude = static_cast<float>(static_cast<double>(digitsValue) * ScalePowers[static_cast<std::size_t>(scale + 10)]);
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
    // printf's %e ("d.dddddde+dd") is checked and read without a branch on its bytes, whose
    // pattern (signs, exponents) a run of such numbers would mispredict.
    if (end - p >= 12 && exponentForm(p, end, mantissa, scale)) {
        cursor = p + 12;
        return scaledFloat(negative, mantissa, scale, value);
    }
    // The common "d.dddddd" start (as printf's %f writes) is read eight bytes at once.
    if (end - p >= 8 && p[1] == '.' && oneDigitThenSixDecimals(p, mantissa)) {
        p += 8;
        fraction = p - 6;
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
