/*
 * Checks how a numeric edit field turns doubles into text and text back into doubles, with a comma
 * and with a point as the decimal separator. Most tests walk a table of cases and build a new
 * field for each row, so no row depends on the one before it. The field keeps a text and a value
 * that may disagree while someone types: setText changes the value only when the text reads as a
 * number, and leaveFocus brings the two together again. Range limiting and the key filter are also
 * tested by direct calls, without going through the text.
 */
#include "skin/controls/NumericField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace skin {
namespace {

// Only the separator is set; the other settings keep their defaults, so two results of this
// function differ in nothing but that character.
tk::FormatSettings withSeparator(char separator)
{
    tk::FormatSettings settings;
    settings.decimalSeparator = separator;
    return settings;
}

const tk::FormatSettings comma = withSeparator(',');
const tk::FormatSettings point = withSeparator('.');

// Formatting rounds only what is shown. A float field keeps 245.25 while showing "245,3", whereas
// an integer field stores the rounded number itself.
TEST(NumericField, ShowsValuesWithTheLocalesSeparator)
{
    struct Case {
        ValueType kind;
        int decimals;
        double value;
        const char* commaText;
        const char* pointText;
    };
    // The two kinds break ties differently: floats go away from zero (245.25 gives 245,3 and 0.05
    // gives 0,1), integers go to the even neighbour (2.5 gives 2, 3.5 gives 4). A value that
    // rounds to zero loses its minus sign. Floats carry 15 significant digits, so
    // 123456789012.34567 ends in ,3460: three real decimals and a padding zero. An integer field
    // ignores the decimals setting of 3.
    const Case cases[] = {
        { ValueType::Float, 4, 0, "0,0000", "0.0000" },
        { ValueType::Float, 1, 245.25, "245,3", "245.3" },
        { ValueType::Float, 3, 1.23456, "1,235", "1.235" },
        { ValueType::Float, 2, -0.001, "0,00", "0.00" },
        { ValueType::Float, 1, -12.34, "-12,3", "-12.3" },
        { ValueType::Float, 1, 9.96, "10,0", "10.0" },
        { ValueType::Float, 1, 0.05, "0,1", "0.1" },
        { ValueType::Float, 4, 0.00004, "0,0000", "0.0000" },
        { ValueType::Float, 4, 123456789012.34567, "123456789012,3460", "123456789012.3460" },
        { ValueType::Float, 1, 1e20, "1,00000000000000E+020", "1.00000000000000E+020" },
        { ValueType::Float, 1, std::numeric_limits<double>::infinity(), "INF", "INF" },
        { ValueType::Float, 1, -std::numeric_limits<double>::infinity(), "-INF", "-INF" },
        { ValueType::Float, 4, std::nan(""), "NAN", "NAN" },
        { ValueType::Integer, 3, 2.5, "2", "2" },
        { ValueType::Integer, 3, 3.5, "4", "4" },
        { ValueType::Integer, 3, -1200.4, "-1200", "-1200" },
    };
    for (const Case& c : cases) {
        NumericField commaField(c.kind, c.decimals, comma);
        NumericField pointField(c.kind, c.decimals, point);
        commaField.setValue(c.value);
        pointField.setValue(c.value);
        EXPECT_EQ(commaField.text(), c.commaText) << c.value;
        EXPECT_EQ(pointField.text(), c.pointText) << c.value;
        // NaN compares unequal even to itself, so the equality test alone would fail for that row.
        if (c.kind == ValueType::Float)
            EXPECT_TRUE(commaField.value() == c.value || std::isnan(c.value)) << "the value is kept unrounded";
        else
            EXPECT_EQ(commaField.text(), std::to_string(static_cast<long long>(commaField.value())))
                << "an integer field holds what it shows";
    }
}

TEST(NumericField, ReadsOnlyNumberTextsWithTheLocalesSeparator)
{
    struct Case {
        ValueType kind;
        // Refers to one of the two namespace-level settings objects, which outlive the table.
        const tk::FormatSettings& settings;
        const char* text;
        double expected; // 99 when the value stays as it was
    };
    // A separator needs something in front of it but nothing behind it: "5," reads as 5 and "-,"
    // as 0, while ",5" and a lone "-" are not numbers. Exponents, spaces and the other locale's
    // separator also make the text unreadable.
    const Case cases[] = {
        { ValueType::Float, comma, "0,125", 0.125 },
        { ValueType::Float, comma, "-3,5", -3.5 },
        { ValueType::Float, comma, "5,", 5 },
        { ValueType::Float, comma, "-,", 0 },
        { ValueType::Float, comma, "0.125", 99 },
        { ValueType::Float, comma, ",5", 99 },
        { ValueType::Float, comma, "1,2,3", 99 },
        { ValueType::Float, point, "0.125", 0.125 },
        { ValueType::Float, point, "0,125", 99 },
        { ValueType::Float, point, "1e5", 99 },
        { ValueType::Float, point, "", 99 },
        { ValueType::Float, point, "-", 99 },
        { ValueType::Float, point, "5-", 99 },
        { ValueType::Float, point, " 5", 99 },
        { ValueType::Integer, comma, "1200", 1200 },
        { ValueType::Integer, comma, "-7", -7 },
        { ValueType::Integer, comma, "12,5", 99 },
        { ValueType::Integer, point, "12.5", 99 },
    };
    for (const Case& c : cases) {
        NumericField field(c.kind, 2, c.settings);
        // No text in the table reads as 99, so finding 99 afterwards proves that the text left the
        // value alone.
        field.setValue(99);
        // The field has two decimals, yet "0,125" is read as 0.125: reading typed text does not
        // round it to the decimals shown.
        field.setText(c.text);
        EXPECT_EQ(field.value(), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(field.text(), c.text) << "typed text stays without a range";
    }
}

// A typed integer the field cannot hold is no number: the value stays and nothing throws.
TEST(NumericField, IntegerTextBeyond32BitsIsNoNumber)
{
    // The first two texts lie one step outside the signed 32-bit range, and the last is too long
    // for 64 bits as well.
    for (const char* text : { "2147483648", "-2147483649", "3000000000", "99999999999999999999999" }) {
        NumericField field(ValueType::Integer, 0, comma);
        field.setValue(5);
        field.setText(text);
        EXPECT_EQ(field.value(), 5) << text;
        EXPECT_EQ(field.text(), text);
        // False comes back although the text reverts to "5", so the result does not report a
        // change of text; the value was 5 throughout.
        EXPECT_FALSE(field.leaveFocus());
        EXPECT_EQ(field.text(), "5");
    }
    // The exact ends of the range are still accepted, which together with the loop fixes the limit
    // to the unit: 2147483647 is read, 2147483648 is not.
    NumericField field(ValueType::Integer, 0, comma);
    field.setText("2147483647");
    EXPECT_EQ(field.value(), 2147483647);
    field.setText("-2147483648");
    EXPECT_EQ(field.value(), -2147483648.0);
}

// Values no integer can show, and values beyond what 64 bits hold, show without undefined
// behaviour: the specials as a float field shows them, huge values at the ends.
TEST(NumericField, IntegerFieldShowsSpecialAndHugeValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    // 9223372036854775808.0 is 2^63, one more than the largest signed 64-bit number, and a double
    // cannot hold that largest number exactly. The upper limit must therefore already apply at
    // 2^63 itself, before any conversion to an integer. 2^62 fits and shows unchanged.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        { std::nan(""), "NAN" },
        { inf, "INF" },
        { -inf, "-INF" },
        { 9223372036854775808.0, "9223372036854775807" },
        { 1e300, "9223372036854775807" },
        { -9223372036854775808.0, "-9223372036854775808" },
        { -1e300, "-9223372036854775808" },
        { 4611686018427387904.0, "4611686018427387904" },
        { -0.4, "0" },
    };
    const NumericField field(ValueType::Integer, 0, comma);
    for (const auto& c : cases)
        EXPECT_EQ(field.formatValue(c.value), c.text) << c.value;
}

TEST(NumericField, LeavingTheFocusShowsTheValueAndRoundsFloatsToIt)
{
    NumericField floatField(ValueType::Float, 3, comma);
    floatField.setValue(1.23456);
    EXPECT_EQ(floatField.value(), 1.23456);
    // Leaving takes the value over from the rounded text, so 1.23456 becomes 1.235 and the extra
    // digits are lost for good.
    EXPECT_TRUE(floatField.leaveFocus());
    EXPECT_EQ(floatField.text(), "1,235");
    EXPECT_EQ(floatField.value(), 1.235);

    floatField.setText(",5");
    floatField.leaveFocus();
    EXPECT_EQ(floatField.text(), "1,235") << "a text that never parsed reverts";

    // INF and NAN are display texts that do not read as numbers, so leaving has to keep the value
    // instead of replacing it.
    NumericField result(ValueType::Float, 1, point);
    result.setValue(std::numeric_limits<double>::infinity());
    EXPECT_FALSE(result.leaveFocus()) << "a shown INF is not read back";
    EXPECT_EQ(result.text(), "INF");
    EXPECT_TRUE(std::isinf(result.value()));
    result.setValue(std::nan(""));
    EXPECT_FALSE(result.leaveFocus()) << "a shown NAN is not read back";
    EXPECT_EQ(result.text(), "NAN");
    EXPECT_TRUE(std::isnan(result.value()));
}

// An integer field shows exactly the whole number it holds: a value given to it, or a
// decimal text typed or loaded into it, becomes its nearest whole number when the editing
// ends; a text that is no number at all gives back the value.
TEST(NumericField, IntegerFieldHoldsTheWholeNumberItShows)
{
    // While typing, an integer field does not read a decimal text; only leaving the focus rounds
    // it. Ties go to the even neighbour here too: 1234,5 gives 1234 and -7,5 gives -8.
    const struct {
        const char* typed;
        double value;
        const char* shown;
    } cases[] = {
        { "1234,5", 1234, "1234" },
        { "1234,6", 1235, "1235" },
        { "-7,5", -8, "-8" },
        { "12", 12, "12" },
        { "1,2,3", 99, "99" },
        { "abc", 99, "99" },
    };
    for (const auto& c : cases) {
        NumericField field(ValueType::Integer, 0, comma);
        field.setValue(99);
        field.setText(c.typed);
        field.leaveFocus();
        EXPECT_EQ(field.value(), c.value) << c.typed;
        EXPECT_EQ(field.text(), c.shown) << c.typed;
    }
    NumericField pointField(ValueType::Integer, 0, point);
    pointField.setText("1187.6");
    pointField.leaveFocus();
    EXPECT_EQ(pointField.value(), 1188);
    // A value set from code is rounded at once, without waiting for leaveFocus.
    pointField.setValue(2.5);
    EXPECT_EQ(pointField.value(), 2);
    EXPECT_EQ(pointField.text(), "2");
}

TEST(NumericField, RangeLimitsValuesAndRewritesTextsTypingCannotRepair)
{
    NumericField percent(ValueType::Integer, 0, comma);
    percent.setMinValue(0);
    percent.setMaxValue(100);
    // Further digits can only make 150 larger, so the text is replaced immediately.
    percent.setText("150");
    EXPECT_EQ(percent.text(), "100");
    EXPECT_EQ(percent.value(), 100);
    percent.setText("-5");
    EXPECT_EQ(percent.text(), "-5") << "typing on could still bring it into range";
    EXPECT_EQ(percent.value(), 0);
    percent.leaveFocus();
    EXPECT_EQ(percent.text(), "0");

    // With a bottom of 10, "5" may still grow into 50 and stays, though the value is already 10.
    // "-5" is rewritten, because more digits only take it further from a range without negative
    // numbers.
    NumericField positive(ValueType::Integer, 0, comma);
    positive.setMinValue(10);
    positive.setMaxValue(100);
    positive.setText("5");
    EXPECT_EQ(positive.text(), "5");
    EXPECT_EQ(positive.value(), 10);
    positive.setText("-5");
    EXPECT_EQ(positive.text(), "10");

    positive.setValue(std::nan(""));
    EXPECT_EQ(positive.value(), 10) << "NaN ends at the lower end";
    positive.setValue(1000);
    EXPECT_EQ(positive.text(), "100");
}

TEST(NumericField, ClampAndRewriteFollowTheRange)
{
    const double nan = std::nan("");
    const struct {
        double min, max, typed;
        double clamped;
        bool rewrite;
    } cases[] = {
        { 0, 0, -1e9, -1e9, false },
        { 5, 5, -3, -3, true }, // equal ends: no range, but a minus the bottom cannot take
        { 0, 100, 150, 100, true },
        { 0, 100, -5, 0, false },
        { 10, 100, 5, 10, false },
        { 10, 100, -5, 10, true },
        { -100, -10, -150, -100, true },
        { -100, -10, -5, -10, false },
        { -100, -10, 5, -10, true },
        { 0, 100, nan, 0, false },
        { 100, 0, 50, 100, false }, // bottom above top: below it gives the bottom, else the top
        { 100, 0, 150, 0, true },
    };
    for (const auto& c : cases) {
        NumericField field(ValueType::Float, 2, comma);
        field.setMinValue(c.min);
        field.setMaxValue(c.max);
        // The rewrite decision needs both numbers, the one typed and the one it was limited to, so
        // the clamped value is computed first and passed on.
        const double clamped = field.clampValue(c.typed);
        EXPECT_EQ(clamped, c.clamped) << c.min << ".." << c.max << " " << c.typed;
        EXPECT_EQ(field.needsTextRewrite(c.typed, clamped), c.rewrite) << c.min << ".." << c.max << " " << c.typed;
    }
    NumericField five(ValueType::Float, 2, comma);
    five.setMinValue(5);
    five.setMaxValue(5);
    // A lone minus does not read as a number, so nothing is rewritten until the digit arrives.
    // Then -3 is rewritten to itself with two decimals, since equal ends do not clamp it to 5.
    five.setText("-");
    five.setText("-3");
    EXPECT_EQ(five.text(), "-3,00");
    EXPECT_EQ(five.value(), -3);
}

TEST(NumericField, KeyFilterTakesDigitsOneSignInFrontAndOneSeparator)
{
    // The selection is a start and a length, and the key is judged as replacing it: a second minus
    // is accepted in "-12" only when the existing one is selected. The filter is looser than the
    // reader, as it lets a separator into an empty field although ",5" does not read as a number.
    // Digits mean 0 to 9 only, and a read-only field refuses even those.
    const struct {
        ValueType type;
        const tk::FormatSettings& settings;
        const char* text;
        EditSelection selection;
        bool readOnly;
        wchar_t key;
        bool accepted;
    } cases[] = {
        { ValueType::Float, comma, "12", { 2, 0 }, false, L'7', true },
        { ValueType::Float, comma, "12", { 2, 0 }, false, L',', true },
        { ValueType::Float, comma, "", { 0, 0 }, false, L',', true },
        { ValueType::Float, comma, "1,2", { 3, 0 }, false, L',', false },
        { ValueType::Float, comma, "12", { 2, 0 }, false, L'.', false },
        { ValueType::Float, point, "12", { 2, 0 }, false, L'.', true },
        { ValueType::Float, point, "12", { 2, 0 }, false, L',', false },
        { ValueType::Integer, comma, "12", { 2, 0 }, false, L',', false },
        { ValueType::Float, comma, "12", { 0, 0 }, false, L'-', true },
        { ValueType::Float, comma, "-12", { 0, 0 }, false, L'-', false },
        { ValueType::Float, comma, "-12", { 0, 1 }, false, L'-', true },
        { ValueType::Float, comma, "12", { 1, 0 }, false, L'-', false },
        { ValueType::Float, comma, "12", { 1, 1 }, false, L'-', false },
        { ValueType::Integer, comma, "", { 0, 0 }, false, L'a', false },
        { ValueType::Integer, comma, "", { 0, 0 }, false, L'Ж', false },
        { ValueType::Integer, comma, "", { 0, 0 }, false, L'\x663', false }, // an Arabic-Indic digit
        { ValueType::Integer, comma, "", { 0, 0 }, false, L' ', false },
        { ValueType::Integer, comma, "1", { 1, 0 }, false, 8, true },
        { ValueType::Integer, comma, "1", { 1, 0 }, false, 22, true },
        { ValueType::Integer, comma, "1", { 1, 0 }, false, 13, false },
        { ValueType::Integer, comma, "1", { 1, 0 }, true, L'5', false },
        { ValueType::Integer, comma, "1", { 1, 0 }, true, 8, false },
        { ValueType::Integer, comma, "1", { 0, 1 }, true, 3, true },
    };
    for (const auto& c : cases) {
        const NumericField field(c.type, 2, c.settings);
        // The key is printed as a number because some rows use control codes that have no visible
        // character.
        EXPECT_EQ(field.isValidKeyChar(c.key, c.text, c.selection, c.readOnly), c.accepted)
            << '"' << c.text << "\" key " << static_cast<int>(c.key);
    }
}

} // namespace
} // namespace skin
