/*
 * Checks the conversion between numbers and user text when the caller names the decimal separator;
 * bad text yields an empty optional, not an exception.
 */
#include "toolkit/data/NumberText.h"

#include <gtest/gtest.h>

#include <optional>

using tk::data::formatNumber;
using tk::data::parseNumber;

TEST(NumberText, ParsesWithTheGivenDecimalSeparatorOnly)
{
    struct Case {
        const char* text;
        char separator;
        std::optional<double> expected;
    };
    const Case cases[] {
        { "0,095", ',', 0.095 },
        { "0.095", '.', 0.095 },
        { "0.095", ',', std::nullopt },
        // Never read as a thousands separator: that would give 95.
        { "0,095", '.', std::nullopt },
        { "  -1,5E3 ", ',', -1500.0 },
        { "+2", '.', 2.0 },
        { ",5", ',', 0.5 },
        { "7,", ',', 7.0 },
        { "", ',', std::nullopt },
        { "-", ',', std::nullopt },
        { ",", ',', std::nullopt },
        { "1,2,3", ',', std::nullopt },
        { "12 000", ',', std::nullopt },
        { "1e", '.', std::nullopt },
        { "1e999", '.', std::nullopt },
        { "inf", '.', std::nullopt },
        { "nan", '.', std::nullopt },
        { "0x10", '.', std::nullopt },
    };
    // The trace is needed because a failed comparison alone would not tell which text and
    // separator were used.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with '" + c.separator + "'");
        EXPECT_EQ(parseNumber(c.text, c.separator), c.expected);
    }
}

TEST(NumberText, FormatsShortestTextWithTheSeparator)
{
    EXPECT_EQ(formatNumber(0.095, ','), "0,095");
    EXPECT_EQ(formatNumber(0.095, '.'), "0.095");
    EXPECT_EQ(formatNumber(1200000, ','), "1200000");
    // As a double the sum is 0.30000000000000004; the shortest text drops that rounding noise.
    EXPECT_EQ(formatNumber(0.1 + 0.2, ','), "0,3");
    EXPECT_EQ(formatNumber(-2.5, ','), "-2,5");
    // The text carries 15 significant digits, so a third comes back as 0.333333333333333 and not
    // as the exact double that went in.
    EXPECT_EQ(parseNumber(formatNumber(1.0 / 3.0, ','), ','), 0.333333333333333);
}
