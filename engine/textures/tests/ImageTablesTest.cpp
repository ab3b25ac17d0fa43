/*
 * Checks the power-of-two rounding at its edges and the square-root ramp for alpha, both as plain
 * computations without an image.
 */
#include "engine/textures/ImageTables.h"

#include <gtest/gtest.h>

#include <climits>

using namespace engine;

TEST(ImageTables, RoundUpToPowerOfTwo)
{
    // Values below 1 give 1. Anything above 2^30 gives 2^31, which does not fit an int, hence the
    // 64-bit result.
    const std::pair<int, std::int64_t> cases[] = {
        { INT_MIN, 1 }, { -5, 1 }, { 0, 1 }, { 1, 1 }, { 2, 2 }, { 3, 4 }, { 64, 64 }, { 65, 128 },
        { 1000, 1024 }, { (1 << 30) + 1, std::int64_t(1) << 31 }, { INT_MAX, std::int64_t(1) << 31 },
    };
    for (const auto& [n, power] : cases)
        EXPECT_EQ(roundUpToPowerOfTwo(n), power) << n;
}

TEST(ImageTables, SqrtAlphaTable)
{
    const auto& table = sqrtAlphaTable();
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[1], 15);   // sqrt(255) = 15.97
    EXPECT_EQ(table[64], 127); // sqrt(64 x 255) = 127.75
    EXPECT_EQ(table[255], 255);
    for (int i = 1; i < 256; ++i) {
        EXPECT_GE(table[i], table[i - 1]);
        EXPECT_GE(table[i], i) << "the ramp lies above the identity";
    }
    // Repeated calls return the same table object, so references to it stay usable.
    EXPECT_EQ(&sqrtAlphaTable(), &table);
}
