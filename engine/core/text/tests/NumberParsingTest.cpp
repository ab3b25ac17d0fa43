#include "engine/core/text/NumberParsing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::strToFloatOrDefault;
using engine::tryParseFloat;

namespace {

struct Case {
    const wchar_t* text;
    bool parses;
    long double value;
};

const Case GrammarCases[] = {
    { L"1.5", true, 1.5L },
    { L"1,5", true, 1.5L },
    { L"-2", true, -2 },
    { L"+.5", true, 0.5L },
    { L"  7", true, 7 },
    { L"7  ", true, 7 },
    { L"1e3", true, 1000 },
    { L"1.5E-2", true, 0.015L },
    { L"2E+1", true, 20 },
    { L"-1.25e1", true, -12.5L },
    { L"0 2", true, 2 },
    { L"- 3", true, -3 },
    { L"-", true, 0 },
    { L".", true, 0 },
    { L"E5", true, 0 },
    { L"   ", true, 0 },
    { L"1E-", true, 1 },
    { L"123456789012", true, 123456789012.0L },
    { L"1.2.3", false, 0 },
    { L"1,2.3", false, 0 },
    { L"1 2", false, 0 },
    { L"1-2", false, 0 },
    { L"1E", false, 0 },
    { L"1E2.5", false, 0 },
    { L"1E+-2", false, 0 },
    { L"1E2E3", false, 0 },
    { L"1\t", false, 0 },
    { L"\t1", false, 0 },
    { L"abc", false, 0 },
    { L"1x", false, 0 },
    { L"", false, 0 },
    { L"\u0661", false, 0 }, // a digit of another script is not a digit here
};

} // namespace

TEST(NumberParsing, GrammarTable)
{
    for (const Case& c : GrammarCases) {
        const std::wstring wide(c.text);
        const std::string shown(wide.begin(), wide.end());
        long double value = 42;
        EXPECT_EQ(tryParseFloat(wide, value), c.parses) << '"' << shown << '"';
        if (c.parses) {
            EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.value), 1e-15 * std::fabs(static_cast<double>(c.value)))
                << '"' << shown << '"';
        } else {
            EXPECT_EQ(value, 42) << "a failed parse leaves the value as it was";
        }

        // Single-byte text follows the same grammar.
        if (wide.find_first_not_of(L" +-.,0123456789eEabcx\t") == std::wstring::npos) {
            long double narrowValue = 42;
            EXPECT_EQ(tryParseFloat(shown, narrowValue), c.parses) << '"' << shown << '"';
            EXPECT_EQ(narrowValue, value) << '"' << shown << '"';
        }
    }
}

TEST(NumberParsing, SignOfZeroAndExactDecimals)
{
    long double value = 0;
    ASSERT_TRUE(tryParseFloat(std::string_view("-"), value));
    EXPECT_TRUE(std::signbit(value));
    // Typical mesh-file numbers come out as the nearest float, as a correctly rounding parser
    // gives them.
    for (const char* text : { "0.1", "1.234567e+01", "-9.876543e-03", "3.4028234e38", "0.3" }) {
        ASSERT_TRUE(tryParseFloat(std::string_view(text), value));
        EXPECT_EQ(static_cast<float>(value), std::stof(text)) << text;
    }
}

TEST(NumberParsing, HugeExponentsSaturate)
{
    struct Saturation {
        const char* text;
        long double expected;
    };
    const long double infinity = HUGE_VALL;
    const Saturation cases[] = {
        { "1E99999999999999999999999", infinity },
        { "-1E99999999999999999999999", -infinity },
        { "1E-99999999999999999999999", 0 },
        { "0E99999999999999999999999", 0 },
        { "1E5000", infinity },
        { "1E-5000", 0 },
    };
    for (const auto& c : cases) {
        long double value = 42;
        ASSERT_TRUE(tryParseFloat(std::string_view(c.text), value)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
    // A mantissa that overflows on its own stays infinite, whatever the exponent.
    long double value = 0;
    ASSERT_TRUE(tryParseFloat(std::string(6000, '9') + "E-9999", value));
    EXPECT_TRUE(std::isinf(value));
}

TEST(NumberParsing, DefaultForMalformedText)
{
    EXPECT_EQ(strToFloatOrDefault(std::wstring_view(L"abc"), 1), 1);
    EXPECT_EQ(strToFloatOrDefault(std::string_view(""), 0), 0);
    EXPECT_EQ(strToFloatOrDefault(std::string_view("2,5"), 1), 2.5L);
}
