#include "engine/core/math/HalfFloat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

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

TEST(HalfFloat, NanPayloadsAndDenormalSinglesAtTheEdges)
{
    struct Case {
        std::uint32_t single;
        std::uint16_t half;
    };
    const Case cases[] = {
        {0x00000001u, 0x0000}, // smallest denormal single
        {0x807FFFFFu, 0x0000}, // largest negative denormal single: no negative zero
        {0x33000000u, 0x0001}, // 2^-25, halfway to the smallest half: rounds up
        {0x32FFFFFFu, 0x0000}, // just below it
        {0x33C00000u, 0x0002}, // 3 * 2^-25, a tie between two subnormals: rounds up
        {0x387FE000u, 0x0400}, // rounds up into the smallest normal half
        {0x7F800001u, 0x7E00}, // signalling NaN with only dropped payload bits
        {0xFFA02000u, 0xFD01}, // signalling NaN keeps its upper payload, no quiet bit added
        {0x7FC00000u, 0x7E00}, // quiet NaN
    };
    for (const Case& c : cases)
        EXPECT_EQ(singleToHalf(std::bit_cast<float>(c.single)), c.half) << std::hex << c.single;
    // Halves to singles keep a signalling NaN signalling.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(halfToSingle(0x7C01)), 0x7F802000u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(halfToSingle(0xFD55)), 0xFFAAA000u);
}

namespace {

// singleToHalf worked out the long way for a number: the nearest half on a grid of 2^-24 below
// the normal range and of 11 significant bits above it, ties away from zero, infinity from
// 65520 up, positive zero below 2^-25.
std::uint16_t roundedHalf(float value)
{
    const double magnitude = std::fabs(double(value));
    if (magnitude < std::ldexp(1.0, -25))
        return 0;
    const auto sign = static_cast<std::uint16_t>(std::signbit(value) ? 0x8000 : 0);
    if (magnitude < std::ldexp(1.0, -14))
        return static_cast<std::uint16_t>(sign | static_cast<int>(std::floor(magnitude * std::ldexp(1.0, 24) + 0.5)));
    int exponent = std::ilogb(magnitude);
    double units = std::floor(magnitude * std::ldexp(1.0, 10 - exponent) + 0.5);
    if (units == 2048) {
        units = 1024;
        ++exponent;
    }
    if (exponent > 15)
        return static_cast<std::uint16_t>(sign | 0x7C00);
    return static_cast<std::uint16_t>(sign | ((exponent + 15) << 10) | (static_cast<int>(units) - 1024));
}

} // namespace

// Every finite half, the singles next to it, the tie half-way to the next half up and the
// singles next to that tie, of both signs: where rounding and the carries into the exponent,
// into the normal range and into infinity happen.
TEST(HalfFloat, SinglesAroundEveryHalfRoundAsWorkedOut)
{
    const float infinity = std::numeric_limits<float>::infinity();
    for (std::uint32_t bits = 0; bits < 0x7C00; ++bits) {
        const double low = halfToSingle(static_cast<std::uint16_t>(bits));
        const double high = bits == 0x7BFF ? 65536.0 : double(halfToSingle(static_cast<std::uint16_t>(bits + 1)));
        const auto tie = static_cast<float>((low + high) / 2);
        for (const float sign : {1.0f, -1.0f}) {
            const float at = sign * static_cast<float>(low), middle = sign * tie;
            for (const float value : {at, std::nextafter(at, infinity), std::nextafter(at, -infinity), middle,
                     std::nextafter(middle, infinity), std::nextafter(middle, -infinity)})
                ASSERT_EQ(singleToHalf(value), roundedHalf(value))
                    << std::hex << std::bit_cast<std::uint32_t>(value) << " from half " << bits;
        }
    }
}

// The array forms may take the processor's instructions, which round ties to even and quieten
// NaNs: they must still give the scalar results bit for bit, in blocks with and without NaNs.
TEST(HalfFloat, ArrayFormsGiveTheScalarResults)
{
    std::vector<std::uint16_t> halves(1 << 16);
    for (std::size_t i = 0; i < halves.size(); ++i)
        halves[i] = static_cast<std::uint16_t>(i);
    std::vector<float> singles(halves.size() + 3);
    engine::halvesToSingles(halves.data(), singles.data(), halves.size());
    for (std::size_t i = 0; i < halves.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(singles[i]), std::bit_cast<std::uint32_t>(halfToSingle(halves[i])))
            << std::hex << halves[i];

    std::mt19937 random(7);
    std::vector<float> values;
    for (const std::uint32_t bits : {0x00000001u, 0x807FFFFFu, 0x33000000u, 0x33C00000u, 0x3F801000u, 0x3F803000u,
             0x477FF000u, 0x477FEFFFu, 0x80000000u, 0x7F800000u, 0xFF800000u, 0x387FE000u, 0x7F800001u, 0xFFA02000u})
        values.push_back(std::bit_cast<float>(bits));
    for (int i = 0; i < 1 << 16; ++i) {
        // Random exponents near the half range, and mantissas that often end exactly at a tie.
        const auto exponent = static_cast<std::uint32_t>(90 + random() % 60);
        auto mantissa = static_cast<std::uint32_t>(random() & 0x7FFFFF);
        if (i % 3 == 0)
            mantissa = (mantissa & ~0x1FFFu) | 0x1000;
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random() & 0x80000000u) | (exponent << 23) | mantissa));
    }
    std::vector<std::uint16_t> converted(values.size());
    engine::singlesToHalves(values.data(), converted.data(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(converted[i], singleToHalf(values[i])) << std::hex << std::bit_cast<std::uint32_t>(values[i]);
}
