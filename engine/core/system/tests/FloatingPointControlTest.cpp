#include "engine/core/system/FloatingPointControl.h"

#include <gtest/gtest.h>

#include <limits>
#include <xmmintrin.h>

TEST(FloatingPointControl, MasksExceptionsKeepsExtendedPrecisionAndDenormals)
{
    engine::setEngineFloatingPointControl();
    const std::uint16_t word = engine::x87ControlWord();
    EXPECT_EQ(word & 0x3F, 0x3F) << std::hex << word;    // all six exceptions masked
    EXPECT_EQ(word & 0x300, 0x300) << std::hex << word;  // 64-bit mantissa
    EXPECT_EQ(word & 0xC00, 0) << std::hex << word;      // round to nearest
    EXPECT_EQ(_mm_getcsr() & 0x1F80, 0x1F80u);
    EXPECT_EQ(_mm_getcsr() & 0x8040, 0u);

    volatile long double zero = 0;
    volatile long double one = 1;
    EXPECT_EQ(one / zero, std::numeric_limits<long double>::infinity());
    // With a 64-bit mantissa one third carries bits that a double cannot hold.
    volatile long double third = one / 3;
    EXPECT_NE(static_cast<long double>(static_cast<double>(third)), third);
    volatile float tiny = 1e-40f;
    EXPECT_GT(tiny * 1.0f, 0.0f);
}
