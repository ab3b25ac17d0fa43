#pragma once
// IEEE 754 binary16 <-> binary32. halfToSingle is exact and keeps a NaN's payload bits as they
// are (it sets no quiet bit). singleToHalf rounds half-up on the magnitude, gives infinity from
// 65520 up, flushes values below the smallest subnormal half (and negative zero) to positive
// zero, and keeps every NaN a NaN: its upper ten payload bits, or the quiet bit alone when those
// are all zero.
//
// Both are inline: halfToSingle is branch-free bit manipulation, singleToHalf one look-up in a
// small table made at compile time and a shift. The array
// forms use the processor's conversion instructions where it has them (chosen once, at
// start-up) and give the same results as the scalar forms, NaN payloads and rounding included.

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

// How singleToHalf converts the singles of one sign and exponent: half := base + ((mantissa +
// add) >> shift). The base holds the half's sign and exponent (none for values that flush to
// zero), add restores the leading one of values that become subnormal halves and puts the
// rounding bit half a unit above the last bit kept, and a carry of the rounding runs on into
// the exponent, up to infinity.
struct SingleToHalfStep {
    std::uint32_t add;
    std::uint16_t base;
    std::uint8_t shift;
};

constexpr std::array<SingleToHalfStep, 512> makeSingleToHalfSteps()
{
    std::array<SingleToHalfStep, 512> steps {};
    for (std::uint32_t index = 0; index < 512; ++index) {
        const auto sign = static_cast<std::uint16_t>((index & 0x100) << 7);
        const std::uint32_t exponent = index & 0xFF;
        SingleToHalfStep& step = steps[index];
        if (exponent < 102) {
            step = {0, 0, 31}; // below half the smallest subnormal: positive zero
        } else if (exponent <= 112) {
            const std::uint32_t down = 113 - exponent; // a subnormal half
            step = {0x800000 + (0x1000u << down), sign, static_cast<std::uint8_t>(13 + down)};
        } else if (exponent <= 142) {
            step = {0x1000, static_cast<std::uint16_t>(sign | ((exponent - 112) << 10)), 13};
        } else if (exponent < 255) {
            step = {0, static_cast<std::uint16_t>(sign | 0x7C00), 24}; // too large: infinity
        } else {
            step = {0, static_cast<std::uint16_t>(sign | 0x7C00), 13}; // infinity, NaN payload
        }
    }
    return steps;
}

inline constexpr std::array<SingleToHalfStep, 512> singleToHalfSteps = makeSingleToHalfSteps();

} // namespace detail

inline std::uint16_t singleToHalf(float value)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const detail::SingleToHalfStep& step = detail::singleToHalfSteps[bits >> 23];
    const std::uint32_t mantissa = bits & 0x7FFFFF;
    const auto half = static_cast<std::uint16_t>(step.base + ((mantissa + step.add) >> step.shift));
    // A NaN whose payload lies only in the dropped bits would otherwise read as infinity.
    if ((bits & 0x7FFFFFFF) > 0x7F800000 && (mantissa >> 13) == 0) [[unlikely]]
        return static_cast<std::uint16_t>(half | 0x200);
    return half;
}

// count values each; the arrays must not overlap.
void halvesToSingles(const std::uint16_t* halves, float* singles, std::size_t count);
void singlesToHalves(const float* singles, std::uint16_t* halves, std::size_t count);
// Whether the array forms use the processor's conversion instructions.
bool usesHardwareHalfConversion();

} // namespace engine
