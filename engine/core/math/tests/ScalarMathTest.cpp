/*
 * Pins down the edge behaviour of the scalar helpers: rounding, angle wrapping, powers, ranges,
 * array extremes, 16-bit division and degree conversion. Most tests are tables of inputs and
 * expected results. Exact comparison is used where the very bits matter, and a tolerance where
 * rounding is expected.
 */
#include "engine/core/math/ScalarMath.h"

#include "engine/core/math/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace engine {
namespace {

TEST(ScalarMathTest, EpsilonsKeepTheirStoredValues)
{
    // The inversion epsilon is a denormal: a build that flushes denormals would make it zero.
    EXPECT_EQ(double(inversionEpsilon), 9.99994610111476e-41);
    EXPECT_LT(inversionEpsilon, std::numeric_limits<float>::min());
    EXPECT_GT(inversionEpsilon / 2, 0.0f);
    EXPECT_EQ(degreesToRadians, 0.0174532924f);
}

TEST(ScalarMathTest, RoundHalfUpTruncatesAfterAddingAHalf)
{
    // -1.7 + 0.5 = -1.2 truncates to -1, where rounding down would give -2. For 0.49999997 the sum
    // must not be rounded to float, as it would become 1 and the result 1 instead of 0.
    const struct {
        float input;
        float expected;
    } cases[] = {{2.5f, 3}, {-2.5f, -2}, {-1.7f, -1}, {0.49999997f, 0}, {1.4f, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfUp(c.input), c.expected) << c.input;
}

TEST(ScalarMathTest, AnglesWrapIntoHalfTurns)
{
    // Whole turns are taken off or added until the angle fits: 190 - 360 = -170. Exactly 180 stays
    // 180 and does not become -180.
    const struct {
        float input;
        float expected;
    } degrees[] = {{450, 90}, {-450, -90}, {180, 180}, {190, -170}, {-190, 170}, {720, 0}, {359, -1}};
    for (const auto& c : degrees)
        EXPECT_FLOAT_EQ(normalizeAngleDegrees(c.input), c.expected) << c.input;

    const float pi = std::numbers::pi_v<float>;
    EXPECT_NEAR(normalizeAngleRadians(3 * pi), pi, 1e-5f);
    EXPECT_NEAR(normalizeAngleRadians(-1.5f * pi), 0.5f * pi, 1e-5f);
    EXPECT_NEAR(normalizeAngleRadians(0.25f), 0.25f, 1e-7f);
}

TEST(ScalarMathTest, ArcFunctionsStayDefinedAtTheEndsOfTheirRange)
{
    EXPECT_NEAR(computeArcSin(0.5), std::numbers::pi / 6, 1e-15);
    EXPECT_NEAR(computeArcCos(0.5), std::numbers::pi / 3, 1e-15);
    // A rounding error past 1 gives the end of the range rather than NaN.
    EXPECT_NEAR(computeArcSin(1.0000001), std::numbers::pi / 2, 1e-15);
    EXPECT_NEAR(computeArcCos(-1.0000001), std::numbers::pi, 1e-15);
}

TEST(ScalarMathTest, RaiseToPower)
{
    // A zero exponent gives 1 even for a zero base, and a negative base works with a whole
    // exponent.
    const struct {
        float base;
        float exponent;
        float expected;
    } cases[] = {{5, 0, 1}, {0, 3, 0}, {-2, 3, -8}, {2, -2, 0.25f}, {4, 0.5f, 2}, {0, 0, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(raiseToPower(c.base, c.exponent), c.expected) << c.base << " ^ " << c.exponent;
}

TEST(ScalarMathTest, RangesIncludeTheirBounds)
{
    EXPECT_TRUE(isBetween(1, 1, 2));
    // The bounds may come in either order.
    EXPECT_TRUE(isBetween(2, 2, 1));
    EXPECT_TRUE(isBetween(1.5f, 2, 1));
    EXPECT_FALSE(isBetween(2.5f, 2, 1));
    EXPECT_FALSE(isBetween(std::nanf(""), 0, 1));

    EXPECT_EQ(clampToRange(-1, 0, 1), 0);
    EXPECT_EQ(clampToRange(3, 0, 1), 1);
    EXPECT_EQ(clampToRange(0.5f, 0, 1), 0.5f);
    // A NaN passes through the clamp and is not pulled to a bound.
    EXPECT_TRUE(std::isnan(clampToRange(std::nanf(""), 0, 1)));
}

TEST(ScalarMathTest, MinAndMaxOfArrays)
{
    const std::vector<float> values{3, -2, 7, 0};
    EXPECT_EQ(minOfArray(values), -2);
    EXPECT_EQ(maxOfArray(values), 7);
    // An empty array gives 0, so a caller cannot tell it from an array whose smallest value is 0.
    EXPECT_EQ(minOfArray({}), 0);
    EXPECT_EQ(maxOfArray({values.data(), 1}), 3);
}

TEST(ScalarMathTest, DivModWordTruncatesToSixteenBits)
{
    // Division truncates towards zero and the low 16 bits are kept: -17 / 5 is -3 remainder -2,
    // stored as 0xFFFD and 0xFFFE, and the quotient 0x30005 is cut to 5.
    const struct {
        std::int32_t dividend;
        std::uint16_t divisor;
        std::uint16_t quotient;
        std::uint16_t remainder;
    } cases[] = {{17, 5, 3, 2}, {-17, 5, 0xFFFD, 0xFFFE}, {0x30005, 1, 5, 0}, {65535, 65535, 1, 0}};
    for (const auto& c : cases) {
        std::uint16_t quotient, remainder;
        divModWord(c.dividend, c.divisor, quotient, remainder);
        EXPECT_EQ(quotient, c.quotient) << c.dividend;
        EXPECT_EQ(remainder, c.remainder) << c.dividend;
    }
}

TEST(ScalarMathTest, SinCosAndDegreeConversion)
{
    float sine, cosine;
    sinCos(std::numbers::pi_v<float> / 6, sine, cosine);
    EXPECT_FLOAT_EQ(sine, 0.5f);
    EXPECT_FLOAT_EQ(cosine, std::sqrt(3.0f) / 2);
    // The single version must equal the product with the float constant exactly; the extended one
    // must be closer to pi than that constant allows.
    EXPECT_EQ(degToRadSingle(180), 180 * 0.0174532924f);
    EXPECT_NEAR(double(degToRadExtended(180)), std::numbers::pi, 1e-15);
}

} // namespace
} // namespace engine
