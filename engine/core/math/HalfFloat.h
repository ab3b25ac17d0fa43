#pragma once
// IEEE 754 binary16 <-> binary32. halfToSingle is exact and keeps a NaN's payload bits as they
// are (it sets no quiet bit). singleToHalf rounds half-up on the magnitude, gives infinity from
// 65520 up, flushes values below the smallest subnormal half (and negative zero) to positive
// zero, and keeps every NaN a NaN: its upper ten payload bits, or the quiet bit alone when those
// are all zero.
//
// Both are inline: halfToSingle is branch-free bit manipulation, singleToHalf two look-ups in
// small tables made at compile time, an addition and a shift. The array forms use the
// processor's conversion instructions where it has them (chosen once, at start-up) and give the
// same results as the scalar forms, NaN payloads and rounding included.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace engine {

inline float halfToSingle(std::uint16_t half)
{
    const std::uint32_t sign = std::uint32_t(half & 0x8000) << 16;
    const std::uint32_t shifted = std::uint32_t(half & 0x7FFF) << 13;
    const std::uint32_t exponent = shifted & 0x0F800000;
    // Rebias the exponent from 15 to 127; infinities and NaNs go on to 255.
    const std::uint32_t rebiased = shifted + ((127 - 15) << 23);
    const std::uint32_t special = rebiased + ((128 - 16) << 23);
    // A subnormal m * 2^-24 is 2^-14 (1 + m / 1024) less 2^-14, both exact in float.
    const float subnormal = std::bit_cast<float>(rebiased + (1u << 23)) - std::bit_cast<float>(113u << 23);
    const std::uint32_t magnitude = exponent == 0x0F800000 ? special
        : exponent == 0                                   ? std::bit_cast<std::uint32_t>(subnormal)
                                                          : rebiased;
    return std::bit_cast<float>(sign | magnitude);
}

namespace detail {

// How singleToHalf converts the singles of one sign and exponent (the index, the single's top
// nine bits): half := base + ((mantissa + add) >> shift). The base holds the half's sign and
// exponent (none for values that flush to zero), add restores the leading one of values that
// become subnormal halves and puts the rounding bit half a unit above the last bit kept, and a
// carry of the rounding runs on into the exponent, up to infinity.
//
// The tables fold that into one 64-bit addition of the whole single and one shift: the addend
// also holds base << shift (a multiple of 2^shift, so it comes out as base after the shift) and
// takes off the index's own bits (index << 23), so that the mantissa needs no masking. The
// shift byte's top bit marks the singles of the largest exponent, infinities and NaNs; shifts
// of 64-bit values use only the low six bits of the count, so the mark costs the shift nothing.
struct SingleToHalfTables {
    std::array<std::uint64_t, 512> addend;
    std::array<std::uint8_t, 512> shift;
};

inline constexpr std::uint8_t largestExponentMark = 0x80;

constexpr SingleToHalfTables makeSingleToHalfTables()
{
    SingleToHalfTables tables {};
    for (std::uint32_t index = 0; index < 512; ++index) {
        const std::uint32_t sign = (index & 0x100) << 7;
        const std::uint32_t exponent = index & 0xFF;
        std::uint64_t add = 0, base = 0;
        std::uint8_t shift = 13;
        if (exponent < 102) {
            shift = 31; // below half the smallest subnormal: positive zero
        } else if (exponent <= 112) {
            const std::uint32_t down = 113 - exponent; // a subnormal half
            add = 0x800000 + (0x1000u << down);
            base = sign;
            shift = static_cast<std::uint8_t>(13 + down);
        } else if (exponent <= 142) {
            add = 0x1000;
            base = sign | ((exponent - 112) << 10);
        } else if (exponent < 255) {
            base = sign | 0x7C00; // too large: infinity
            shift = 24;
        } else {
            base = sign | 0x7C00; // infinity, NaN payload
        }
        tables.addend[index] = add + (base << shift) - (std::uint64_t(index) << 23);
        tables.shift[index] = exponent == 255 ? shift | largestExponentMark : shift;
    }
    return tables;
}

inline constexpr SingleToHalfTables singleToHalfTables = makeSingleToHalfTables();

} // namespace detail

inline std::uint16_t singleToHalf(float value)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t index = bits >> 23;
    const std::uint8_t shift = detail::singleToHalfTables.shift[index];
    const auto half = static_cast<std::uint16_t>((bits + detail::singleToHalfTables.addend[index]) >> (shift & 63));
    // A NaN whose payload lies only in the dropped bits would otherwise read as infinity.
    if (shift & detail::largestExponentMark) [[unlikely]]
        return (bits & 0x7FE000) == 0 && (bits & 0x1FFF) != 0 ? static_cast<std::uint16_t>(half | 0x200) : half;
    return half;
}

// count values each; the arrays must not overlap.
void halvesToSingles(const std::uint16_t* halves, float* singles, std::size_t count);
void singlesToHalves(const float* singles, std::uint16_t* halves, std::size_t count);
// Whether the array forms use the processor's conversion instructions.
bool usesHardwareHalfConversion();

} // namespace engine
