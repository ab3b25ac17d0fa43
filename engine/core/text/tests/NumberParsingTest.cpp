#include "engine/core/text/NumberParsing.h"
#include "engine/core/text/PlainFloatParsing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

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
    { L"0. 5", true, 0.05L }, // a blank after the separator stands for a zero digit
    { L", 1e2", true, 1 },
    { L"- 0 . 25", true, -0.025L },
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

TEST(NumberParsing, SingleFollowsTheGrammarTable)
{
    for (const Case& c : GrammarCases) {
        const std::wstring wide(c.text);
        if (wide.find_first_not_of(L" +-.,0123456789eEabcx\t") != std::wstring::npos)
            continue;
        const std::string text(wide.begin(), wide.end());
        const float expected = c.parses ? static_cast<float>(c.value) : 42.0f;
        EXPECT_EQ(engine::strToSingleOrDefault(text, 42), expected) << '"' << text << '"';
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

TEST(NumberParsing, SingleIsTheCorrectlyRoundedFloat)
{
    struct Single {
        const char* text;
        float expected; // the compiler rounds the same digits correctly
    };
    const float infinity = HUGE_VALF;
    const Single cases[] = {
        { "1.5", 1.5f },
        { "3.000000e+00", 3.000000e+00f },
        { "-4.870000e-01", -4.870000e-01f },
        { "9.999999e-11", 9.999999e-11f },
        { "1.234567e-05", 1.234567e-05f },
        { "123.456", 123.456f },
        { ".5e1", 5.0f },
        { "5.", 5.0f },
        { "16777217", 16777217.0f },
        { "16777219", 16777219.0f },
        // Just above the halfway point between 1 and the next float: a long double holds it as
        // the halfway point itself, and rounding that to float again would give 1.
        { "1.00000005960464477539062501", 1.00000005960464477539062501f },
        { "1.000000059604644775390625", 1.0f },
        { "123456789012345678901234567890", 123456789012345678901234567890.0f },
        { "0.000000000000000000000000000000000000000000001401298464324817", 1.401298464324817e-45f },
        { "7.0064923216240854e-46", 1.401298464324817e-45f },
        { "7e-46", 0.0f },
        { "1.1754942e-38", 1.1754942e-38f },
        { "3.4028235e38", 3.4028235e38f },
        { "3.4028235677e38", std::numeric_limits<float>::max() }, // just below halfway to 2^128
        { "3.4028236e38", infinity },
        { "3.5e38", infinity },
        { "-1E5000", -infinity },
        { "1e-50", 0.0f },
        // The grammar's other spellings.
        { "+1.5", 1.5f },
        { "1,25", 1.25f },
        { "- 0 2.5 ", -2.5f },
        { "-, 1", -0.01f }, // a blank after the separator holds a digit's place
        { "1E-", 1.0f },
        { "E5", 0.0f },
    };
    for (const Single& c : cases)
        EXPECT_EQ(engine::strToSingleOrDefault(std::string_view(c.text), 42), c.expected) << c.text;
    EXPECT_TRUE(std::signbit(engine::strToSingleOrDefault(std::string_view("-0.000000e+00"), 42)));
    EXPECT_TRUE(std::signbit(engine::strToSingleOrDefault(std::string_view("-"), 42)));
    for (const char* text : { "", "abc", "1.2.3", "nan", "inf", "infinity", "0x1p3", "1e", "--1", "1 2", "1\t" })
        EXPECT_EQ(engine::strToSingleOrDefault(std::string_view(text), 42), 42) << '"' << text << '"';
}

TEST(NumberParsing, SingleGivesBackEveryFloatFromNineDigits)
{
    // Nine significant digits name one float; its every spelling must parse back to it.
    std::uint32_t bits = 12345;
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float value = std::bit_cast<float>(bits);
        if (!std::isfinite(value))
            continue;
        char text[64];
        std::snprintf(text, sizeof text, i % 3 == 0 ? "%.8e" : i % 3 == 1 ? "%.9g" : "%+.8E", double(value));
        std::string spelling = text;
        if (i % 7 == 0)
            std::replace(spelling.begin(), spelling.end(), '.', ',');
        mismatches += engine::strToSingleOrDefault(spelling, 42) != value;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberParsing, SingleAgreesWithTheWideParserOnPrintedFloats)
{
    // Seven digits, as "%e" prints a float: rounding the long double again gives the same float
    // (no such number lies near enough to a halfway point), so the fast path must agree.
    std::uint32_t bits = 777;
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        const float value = std::bit_cast<float>(bits);
        if (!std::isfinite(value))
            continue;
        char text[64];
        std::snprintf(text, sizeof text, i % 2 ? "%e" : "%f", double(value));
        mismatches += engine::strToSingleOrDefault(std::string_view(text), 42)
            != static_cast<float>(strToFloatOrDefault(std::string_view(text), 42));
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberParsing, SingleFastPathRoundsEveryQuotientCorrectly)
{
    // The fast path multiplies by a double reciprocal instead of dividing; a long double
    // quotient has precision to spare for these numbers, so rounding it once to float is the
    // correct result to compare with.
    long double power = 1;
    int mismatches = 0;
    for (int k = 1; k <= 10; ++k) {
        power *= 10;
        for (std::uint64_t m = 1; m <= (1u << 24); m += 97) {
            char text[40];
            std::snprintf(text, sizeof text, "%llue-%d", static_cast<unsigned long long>(m), k);
            mismatches += engine::strToSingleOrDefault(std::string_view(text), 42)
                != static_cast<float>(static_cast<long double>(m) / power);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

namespace {

// What the in-place fast path makes of `number` followed by `after`: whether it rounded the
// number itself, and whether its value and stopping point are right. The reference is
// std::from_chars, which rounds correctly.
struct PlainOutcome {
    bool parsed = false;
    bool wrong = false;
};

PlainOutcome readPlainInPlace(std::string_view number, std::string_view after)
{
    char text[64];
    const std::size_t length = number.copy(text, sizeof text);
    const std::size_t end = length + after.copy(text + length, sizeof text - length);
    const char* cursor = text;
    float value = 42;
    const engine::PlainNumber plain = engine::readPlainFloat(cursor, text + end, value);
    float expected = 0;
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), expected);
    if (plain == engine::PlainNumber::NotPlain)
        return { false, error == std::errc() && stop == number.data() + number.size() };
    const bool sameBits = std::bit_cast<std::uint32_t>(value) == std::bit_cast<std::uint32_t>(expected);
    return { plain == engine::PlainNumber::Parsed,
        cursor != text + length || (plain == engine::PlainNumber::Parsed && !sameBits) };
}

} // namespace

TEST(NumberParsing, PlainFloatInPlaceIsCorrectlyRoundedAndStopsAfterTheNumber)
{
    // Random decimal spellings: signs, leading zeros, up to ten digits before and after the
    // point, exponents of either case and sign (with leading zeros), each followed by what may
    // end a field in a file (or by nothing, or by a letter the number does not take).
    std::uint64_t state = 2024;
    const auto next = [&state](int below) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(below));
    };
    const char* const endings[] = { "", " ", "\t", "\r\n", "\n", ",", "x" };
    int parsed = 0;
    int wrong = 0;
    constexpr int Spellings = 2'000'000;
    for (int i = 0; i < Spellings; ++i) {
        char number[40];
        std::size_t length = 0;
        if (next(2))
            number[length++] = '-';
        const int whole = next(4) == 0 ? 0 : next(10) + 1;
        const int decimals = next(3) == 0 ? 0 : next(11);
        for (int d = 0; d < whole; ++d)
            number[length++] = static_cast<char>('0' + (d == 0 && next(4) ? next(9) + 1 : next(10)));
        if (decimals > 0 || next(4) == 0)
            number[length++] = '.';
        for (int d = 0; d < decimals; ++d)
            number[length++] = static_cast<char>('0' + next(10));
        if (whole + decimals == 0)
            number[length++] = '5';
        if (next(3) != 0) {
            number[length++] = next(2) ? 'e' : 'E';
            number[length++] = "+-"[next(2)];
            if (next(2))
                number[length++] = '0';
            const int exponent = next(14);
            if (exponent >= 10)
                number[length++] = '1';
            number[length++] = static_cast<char>('0' + exponent % 10);
        }
        const std::string_view spelling(number, length);
        const PlainOutcome outcome = readPlainInPlace(spelling, endings[next(7)]);
        parsed += outcome.parsed;
        wrong += outcome.wrong;
        if (outcome.wrong && wrong <= 5)
            ADD_FAILURE() << '"' << spelling << '"';
    }
    EXPECT_EQ(wrong, 0);
    // Most of these spellings are within the fast path's reach, so the test proves it.
    EXPECT_GT(parsed, Spellings / 3);
}

TEST(NumberParsing, PlainFloatReadsPrintfsExponentFormAndNothingLikeIt)
{
    // printf's %e of random floats, each read whole and correctly rounded; and the same with one
    // byte changed to another that may turn up there, where whatever is read must be what
    // std::from_chars reads from the same bytes (the number's part before the odd byte), or
    // nothing at all.
    std::uint64_t state = 53;
    const auto next = [&state](std::uint64_t below) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return (state >> 17) % below;
    };
    // Short endings leave the number at the end of the text; long ones put it in the middle of
    // a line, with a digit, a blank or the next number's text after it.
    const char* const endings[] = { "", " ", "\t", "\r\n", "\n", ",", "x", "\0", " -1.000000e+00\n    ", "0000e+11 2.5",
        "\r\n      vertex 1" };
    const std::string_view odd("0123456789.eE+- x/:\0\xB0", 21);
    int wrong = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        const auto bits = static_cast<std::uint32_t>(next(std::uint64_t(1) << 32));
        float value = std::bit_cast<float>(bits);
        if (!std::isfinite(value))
            value = 1.5f;
        char text[64];
        std::size_t length = static_cast<std::size_t>(std::snprintf(text, 32, next(2) ? "%e" : "%E", value));
        const bool changed = next(2) == 0;
        if (changed)
            text[next(length)] = odd[next(odd.size())];
        const std::string_view ending = endings[next(std::size(endings))];
        const std::size_t end = length + ending.copy(text + length, 24);
        const char* cursor = text;
        float got = 42;
        const engine::PlainNumber plain = engine::readPlainFloat(cursor, text + end, got);
        float expected = 0;
        const auto [stop, error] = std::from_chars(text, text + end, expected);
        const bool bad = plain == engine::PlainNumber::Parsed
            ? error != std::errc() || cursor != stop || std::bit_cast<std::uint32_t>(got) != std::bit_cast<std::uint32_t>(expected)
            : !changed && (plain == engine::PlainNumber::NotPlain || cursor != stop);
        if (bad && ++wrong <= 5)
            ADD_FAILURE() << '"' << std::string_view(text, end) << '"';
    }
    EXPECT_EQ(wrong, 0);
}

TEST(NumberParsing, PlainFloatReadsEveryExponentFormHoweverMuchTextFollows)
{
    // %e of floats from 1e-45 to 3.4e38 of either sign, and every digit of the mantissa and
    // exponent in every place, each read with 0 to 6 bytes of the next number after it (the
    // text ending inside or after the 16 bytes read at once): read whole, correctly rounded.
    std::vector<float> values;
    for (int exponent = -45; exponent <= 38; ++exponent)
        for (const double mantissa : { 1.0, 1.2345678, 2.5, 3.4028234, 9.9999999 })
            if (const auto value = static_cast<float>(mantissa * std::pow(10.0, exponent)); std::isfinite(value))
                values.push_back(value);
    for (int place = 0; place < 7; ++place)
        for (int digit = 0; digit <= 9; ++digit) {
            std::string digits = "1234567";
            digits[static_cast<std::size_t>(place)] = static_cast<char>('0' + digit);
            for (const int exponent : { -38, -10, -1, 0, 9, 37 })
                values.push_back(std::strtof((digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent)).c_str(), nullptr));
        }
    values.push_back(0.0f);
    int wrong = 0;
    std::size_t parsed = 0;
    for (const float magnitude : values)
        for (const float value : { magnitude, -magnitude })
            for (const char* format : { "%e", "%E" }) {
                char text[64];
                const auto length = static_cast<std::size_t>(std::snprintf(text, 32, format, static_cast<double>(value)));
                std::strcpy(text + length, " -4.000000e+01");
                for (std::size_t following = 0; following <= 6; ++following) {
                    const char* cursor = text;
                    float got = 42;
                    const engine::PlainNumber plain = engine::readPlainFloat(cursor, text + length + following, got);
                    const float expected = std::strtof(text, nullptr);
                    // Scales beyond the fast path's reach are left to the full parser (Plain).
                    parsed += plain == engine::PlainNumber::Parsed;
                    const bool bad = plain == engine::PlainNumber::NotPlain || cursor != text + length
                        || (plain == engine::PlainNumber::Parsed
                            && std::bit_cast<std::uint32_t>(got) != std::bit_cast<std::uint32_t>(expected));
                    if (bad && ++wrong <= 5)
                        ADD_FAILURE() << '"' << std::string_view(text, length + following) << '"';
                }
            }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(parsed, values.size() * 2 * 2 * 7 / 3);
}

TEST(NumberParsing, PlainFloatFastPathEndsAtFloatsMantissaAndExactPowers)
{
    // Mantissas about 2^24 and 2^53 and scales about 10^+-10 and 10^+-22, where the fast path
    // changes its way or hands over to the full parser: it rounds exactly those within reach
    // but a number halfway between two floats, and those correctly.
    for (const std::uint64_t mantissa : { 1ull, 5ull, 9999999ull, 16777215ull, 16777216ull, 16777217ull, 99999999ull,
             123456789ull, 9007199254740991ull, 9007199254740992ull, 9007199254740993ull })
        for (int scale = -24; scale <= 24; ++scale)
            for (const char* sign : { "", "-" }) {
                const std::string number = sign + std::to_string(mantissa) + "e" + std::to_string(scale);
                const PlainOutcome outcome = readPlainInPlace(number, " ");
                EXPECT_FALSE(outcome.wrong) << number;
                const bool halfway = mantissa == 16777217 && scale == 0;
                EXPECT_EQ(outcome.parsed, mantissa < (1ull << 53) && scale >= -22 && scale <= 22 && !halfway) << number;
            }
    // Points halfway between two floats and numbers a hair either side of them, with up to
    // sixteen digits: the nearest double of the one beside is the halfway point or next to it.
    for (const std::uint64_t halfway : { 16777217ull, 16777219ull, 33554434ull, 67108870ull, 25165825ull })
        for (const char* hair : { "", ".0000000001", ".00000001", ".000001" }) {
            const std::string above = std::to_string(halfway) + hair;
            const std::string below = std::to_string(halfway - 1) + "." + std::string(*hair ? std::strlen(hair) - 1 : 0, '9');
            for (const std::string& number : { above, below }) {
                EXPECT_FALSE(readPlainInPlace(number, "\n").wrong) << number;
                EXPECT_FALSE(readPlainInPlace(number + "e-10", "\n").wrong) << number;
            }
        }
    for (const char* zero : { "0", "-0.0", "0e-99", "-0.000000e+00", "000.000E300" }) {
        const PlainOutcome outcome = readPlainInPlace(zero, "\n");
        EXPECT_TRUE(outcome.parsed && !outcome.wrong) << zero;
    }
}
