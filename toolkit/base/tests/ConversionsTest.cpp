/*
 * Checks the conversions between text and numbers in both directions: integers, hexadecimal digits
 * and floating point values. The throwing readers, the try forms that return an empty result and
 * the form with a default are held against the same kinds of bad text. Floating point cases pass
 * their settings explicitly, so the separator never depends on the machine running the test.
 */
#include "toolkit/base/Conversions.h"

#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tk;

TEST(Conversions, IntegerText)
{
    EXPECT_EQ(strToInt(" 42 "), 42);
    EXPECT_EQ(strToInt("-17"), -17);
    EXPECT_EQ(strToInt("$1F"), 31);
    EXPECT_EQ(strToInt("0x1f"), 31);
    // Eight hex digits fill all 32 bits and are taken as a bit pattern, giving -1, while decimal
    // 2147483648 below is refused as out of range.
    EXPECT_EQ(strToInt("$FFFFFFFF"), -1);
    EXPECT_EQ(strToInt("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(strToInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(strToInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    for (const char* bad : { "", "-", "12a", "2147483648", "$", "1 2", "9223372036854775808", "$1FFFFFFFF" })
        EXPECT_FALSE(tryStrToInt(bad).has_value()) << bad;
    EXPECT_EQ(strToIntDef("x", 7), 7);
    try {
        strToInt("12a");
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
    }
    EXPECT_EQ(intToHex(255, 4), "00FF");
}

TEST(Conversions, HexDigitValues)
{
    // The refused characters sit right beside the accepted ranges: '/' and ':' around the digits,
    // '@' and '`' just before the letters, 'G' and 'g' just after 'F' and 'f'.
    const std::pair<char, int> cases[] {
        { '0', 0 }, { '9', 9 }, { 'a', 10 }, { 'A', 10 }, { 'f', 15 }, { 'F', 15 },
        { '/', -1 }, { ':', -1 }, { '@', -1 }, { '`', -1 }, { 'g', -1 }, { 'G', -1 }, { ' ', -1 },
    };
    for (const auto& [c, value] : cases)
        EXPECT_EQ(hexDigitValue(c), value) << c;
}

TEST(Conversions, FloatTextFollowsTheSettings)
{
    FormatSettings comma;
    comma.decimalSeparator = ',';
    EXPECT_EQ(strToFloat("1,5", comma), 1.5L);
    EXPECT_EQ(strToFloat(" -2.5e3 ", invariantFormatSettings()), -2500.0L);
    EXPECT_EQ(strToFloat("1.", invariantFormatSettings()), 1.0L);
    EXPECT_EQ(strToFloat(".5", invariantFormatSettings()), 0.5L);
    // With a comma as separator even "1.5" is refused; a point is not accepted as a second choice.
    for (const char* bad : { "", ".", "1.5", "1,5,", "1e", "abc", "1,5x" })
        EXPECT_FALSE(tryStrToFloat(bad, comma).has_value()) << bad;
    EXPECT_THROW(strToFloat("1,5", invariantFormatSettings()), ConvertError);

    EXPECT_EQ(floatToStr(0.1, comma), "0,1");
    EXPECT_EQ(floatToStr(-1234.5, invariantFormatSettings()), "-1234.5");
    // 1e15 needs sixteen digits and switches to exponent form; the fifteen digits of the next case
    // still print plainly.
    EXPECT_EQ(floatToStr(1e15, invariantFormatSettings()), "1E15");
    EXPECT_EQ(floatToStr(123456789012345.0, invariantFormatSettings()), "123456789012345");
    EXPECT_EQ(floatToStr(0.00001, invariantFormatSettings()), "1E-5");
    EXPECT_EQ(floatToStr(0, invariantFormatSettings()), "0");
    EXPECT_EQ(floatToStr(std::numeric_limits<double>::infinity(), invariantFormatSettings()), "INF");
    // A negative value that rounds to zero loses its sign.
    EXPECT_EQ(floatToStrFixed(-0.001, 2, comma), "0,00");
    EXPECT_EQ(floatToStrFixed(2.675, 1, comma), "2,7");
}
