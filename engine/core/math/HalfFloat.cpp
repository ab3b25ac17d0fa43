#include "engine/core/math/HalfFloat.h"

#include <bit>

namespace engine {

float halfToSingle(std::uint16_t half)
{
    const std::uint32_t sign = static_cast<std::uint32_t>(half & 0x8000) << 16;
    std::uint32_t exponent = (half >> 10) & 0x1F;
    std::uint32_t mantissa = half & 0x3FF;
    if (exponent == 0 && mantissa == 0)
        return std::bit_cast<float>(sign);
    if (exponent == 31)
        return std::bit_cast<float>(sign | 0x7F800000 | (mantissa << 13));
    if (exponent == 0) {
        // Subnormal: normalise the mantissa, one exponent step per shift.
        exponent = 113;
        while ((mantissa & 0x400) == 0) {
            mantissa <<= 1;
            --exponent;
        }
        mantissa &= 0x3FF;
        return std::bit_cast<float>(sign | (exponent << 23) | (mantissa << 13));
    }
    return std::bit_cast<float>(sign | ((exponent + 112) << 23) | (mantissa << 13));
}

std::uint16_t singleToHalf(float value)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const auto sign = static_cast<std::uint16_t>((bits >> 16) & 0x8000);
    const std::uint32_t biasedExponent = (bits >> 23) & 0xFF;
    std::uint32_t mantissa = bits & 0x7FFFFF;
    int exponent = static_cast<int>(biasedExponent) - 112;

    if (bits == 0)
        return 0;
    if (exponent <= 0) {
        if (exponent < -10)
            return 0;
        mantissa = (mantissa | 0x800000) >> (1 - exponent);
        if (mantissa & 0x1000)
            mantissa += 0x2000;
        return static_cast<std::uint16_t>(sign | (mantissa >> 13));
    }
    if (biasedExponent == 255) {
        if (mantissa == 0)
            return sign | 0x7C00;
        // A NaN whose payload lies only in the dropped bits would otherwise read as infinity.
        const std::uint32_t payload = mantissa >> 13;
        return static_cast<std::uint16_t>(sign | 0x7C00 | (payload != 0 ? payload : 0x200));
    }
    if (mantissa & 0x1000) {
        mantissa += 0x2000;
        if (mantissa & 0x800000) {
            mantissa = 0;
            ++exponent;
        }
    }
    if (exponent > 30)
        return sign | 0x7C00;
    return static_cast<std::uint16_t>(sign | (exponent << 10) | (mantissa >> 13));
}

} // namespace engine
