#include "engine/core/math/HalfFloat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using engine::halfToSingle;
using engine::singleToHalf;

TEST(HalfFloat, EveryHalfConvertsExactlyAndBack)
{
    for (std::uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
        const auto half = static_cast<std::uint16_t>(bits);
        const float single = halfToSingle(half);
        const int exponent = (half >> 10) & 0x1F;
        const int mantissa = half & 0x3FF;
        const float sign = (half & 0x8000) ? -1.0f : 1.0f;
        if (exponent == 31) {
            EXPECT_EQ(std::isnan(single), mantissa != 0) << std::hex << bits;
            EXPECT_EQ(std::isinf(single), mantissa == 0) << std::hex << bits;
        } else {
            const float expected = exponent == 0 ? sign * std::ldexp(static_cast<float>(mantissa), -24)
                                                 : sign * std::ldexp(1.0f + mantissa / 1024.0f, exponent - 15);
            EXPECT_EQ(single, expected) << std::hex << bits;
        }
        // Negative zero is the one value that does not come back: it converts to positive zero.
        const std::uint16_t expectedBack = bits == 0x8000 ? 0 : half;
        EXPECT_EQ(singleToHalf(single), expectedBack) << std::hex << bits;
    }
}

TEST(HalfFloat, SingleToHalfRoundsAndSaturates)
{
    struct Case {
        float value;
        std::uint16_t half;
    };
    const Case cases[] = {
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {65504.0f, 0x7BFF},
        {65519.0f, 0x7BFF},
        {65520.0f, 0x7C00},
        {1.0e10f, 0x7C00},
        {-1.0e10f, 0xFC00},
        {1.9999f, 0x4000},
        {5.96e-8f, 0x0001},
        {1.0e-9f, 0x0000},
        {-0.0f, 0x0000},
        {std::numeric_limits<float>::infinity(), 0x7C00},
        {-std::numeric_limits<float>::infinity(), 0xFC00},
        {1.0f + 1.0f / 2048, 0x3C01},
    };
    for (const Case& c : cases)
        EXPECT_EQ(singleToHalf(c.value), c.half) << c.value;
    EXPECT_EQ(halfToSingle(0x0001), std::ldexp(1.0f, -24));
    EXPECT_TRUE(std::signbit(halfToSingle(0x8000)));
}

TEST(HalfFloat, EveryNanStaysANan)
{
    for (std::uint32_t payload : {0x1u, 0x1FFFu, 0x2000u, 0x400000u, 0x7FFFFFu}) {
        for (std::uint32_t sign : {0u, 0x80000000u}) {
            const float nan = std::bit_cast<float>(sign | 0x7F800000u | payload);
            const std::uint16_t half = singleToHalf(nan);
            EXPECT_EQ(half & 0x7C00, 0x7C00) << std::hex << payload;
            EXPECT_NE(half & 0x3FF, 0) << std::hex << payload;
            EXPECT_EQ(half & 0x8000, sign ? 0x8000 : 0) << std::hex << payload;
        }
    }
}
