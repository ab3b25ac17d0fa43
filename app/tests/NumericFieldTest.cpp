/*
 * Checks a numeric input field that keeps a value and a text side by side. Setting the value
 * rewrites the text, whereas typing changes the value only when the text is a number the field
 * accepts, and leaving the focus brings the two together again. The tests follow these paths for
 * float and integer fields, for comma and point as separators, and with and without a range. The
 * two may differ while typing goes on, so most checks read both.
 */
#include "app/NumericField.h"

#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace app {
namespace {

tk::FormatSettings withSeparator(char separator)
{
    tk::FormatSettings settings;
    settings.decimalSeparator = separator;
    return settings;
}

// Two fixed settings, so the results do not depend on the locale of the machine that runs the
// tests.
const tk::FormatSettings comma = withSeparator(',');
const tk::FormatSettings point = withSeparator('.');

// Float texts round halves away from zero, 245.25 to 245,3, whereas integer fields round them to
// the even neighbour, 2.5 to 2 and 3.5 to 4. A value rounded to zero loses its minus sign. At most
// 15 significant digits are shown, so 123456789012.34567 ends in 3460, and 1e20 takes the exponent
// form.
TEST(NumericField, ShowsValuesWithTheLocalesSeparator)
{
    struct Case {
        NumberKind kind;
        int decimals;
        double value;
        const char* commaText;
        const char* pointText;
    };
    const Case cases[] = {
        { NumberKind::Float, 4, 0, "0,0000", "0.0000" },
        { NumberKind::Float, 1, 245.25, "245,3", "245.3" },
        { NumberKind::Float, 3, 1.23456, "1,235", "1.235" },
        { NumberKind::Float, 2, -0.001, "0,00", "0.00" },
        { NumberKind::Float, 1, -12.34, "-12,3", "-12.3" },
        { NumberKind::Float, 1, 9.96, "10,0", "10.0" },
        { NumberKind::Float, 1, 0.05, "0,1", "0.1" },
        { NumberKind::Float, 4, 0.00004, "0,0000", "0.0000" },
        { NumberKind::Float, 4, 123456789012.34567, "123456789012,3460", "123456789012.3460" },
        { NumberKind::Float, 1, 1e20, "1,00000000000000E+020", "1.00000000000000E+020" },
        { NumberKind::Float, 1, std::numeric_limits<double>::infinity(), "INF", "INF" },
        { NumberKind::Float, 1, -std::numeric_limits<double>::infinity(), "-INF", "-INF" },
        { NumberKind::Float, 4, std::nan(""), "NAN", "NAN" },
        { NumberKind::Integer, 3, 2.5, "2", "2" },
        { NumberKind::Integer, 3, 3.5, "4", "4" },
        { NumberKind::Integer, 3, -1200.4, "-1200", "-1200" },
    };
    for (const Case& c : cases) {
        NumericField commaField(c.kind, c.decimals, comma);
        NumericField pointField(c.kind, c.decimals, point);
        commaField.setValue(c.value);
        pointField.setValue(c.value);
        EXPECT_EQ(commaField.text(), c.commaText) << c.value;
        EXPECT_EQ(pointField.text(), c.pointText) << c.value;
        // Only float fields hold more than they show; an integer field rounds the value itself.
        // NaN needs its own test because it never equals anything, itself included.
        if (c.kind == NumberKind::Float)
            EXPECT_TRUE(commaField.value() == c.value || std::isnan(c.value)) << "the value is kept unrounded";
        else
            EXPECT_EQ(commaField.text(), std::to_string(static_cast<long long>(commaField.value())))
                << "an integer field holds what it shows";
    }
}

// A text must begin with a digit, after an optional minus, before the separator may follow. So
// "5," reads as 5, but ",5" is refused; "-," passes as 0 all the same. Integer fields take no
// separator while typing.
TEST(NumericField, ReadsOnlyNumberTextsWithTheLocalesSeparator)
{
    struct Case {
        NumberKind kind;
        const tk::FormatSettings& settings;
        const char* text;
        double expected; // 99 when the value stays as it was
    };
    const Case cases[] = {
        { NumberKind::Float, comma, "0,125", 0.125 },
        { NumberKind::Float, comma, "-3,5", -3.5 },
        { NumberKind::Float, comma, "5,", 5 },
        { NumberKind::Float, comma, "-,", 0 },
        { NumberKind::Float, comma, "0.125", 99 },
        { NumberKind::Float, comma, ",5", 99 },
        { NumberKind::Float, comma, "1,2,3", 99 },
        { NumberKind::Float, point, "0.125", 0.125 },
        { NumberKind::Float, point, "0,125", 99 },
        { NumberKind::Float, point, "1e5", 99 },
        { NumberKind::Float, point, "", 99 },
        { NumberKind::Float, point, "-", 99 },
        { NumberKind::Float, point, "5-", 99 },
        { NumberKind::Float, point, " 5", 99 },
        { NumberKind::Integer, comma, "1200", 1200 },
        { NumberKind::Integer, comma, "-7", -7 },
        { NumberKind::Integer, comma, "12,5", 99 },
        { NumberKind::Integer, point, "12.5", 99 },
    };
    for (const Case& c : cases) {
        NumericField field(c.kind, 2, c.settings);
        // A mark that no accepted row produces: finding 99 afterwards means the text was refused.
        field.setValue(99);
        field.setText(c.text);
        EXPECT_EQ(field.value(), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(field.text(), c.text) << "typed text stays without a range";
    }
}

// 3000000000 lies above 2147483647, the largest 32-bit signed integer. The text is well formed, so
// it raises an error instead of being passed over like other refused texts, and the typed text
// stays visible.
TEST(NumericField, IntegerTextBeyond32BitsThrowsAndKeepsTheValue)
{
    NumericField field(NumberKind::Integer, 0, comma);
    field.setValue(5);
    EXPECT_THROW(field.setText("3000000000"), tk::ConvertError);
    EXPECT_EQ(field.value(), 5);
    EXPECT_EQ(field.text(), "3000000000");
}

TEST(NumericField, LeavingTheFocusShowsTheValueAndRoundsFloatsToIt)
{
    NumericField floatField(NumberKind::Float, 3, comma);
    floatField.setValue(1.23456);
    // Until here the field still holds 1.23456; leaving it takes over the rounded number on
    // display.
    floatField.leaveFocus();
    EXPECT_EQ(floatField.text(), "1,235");
    EXPECT_EQ(floatField.value(), 1.235);

    floatField.setText(",5");
    floatField.leaveFocus();
    EXPECT_EQ(floatField.text(), "1,235") << "a text that never parsed reverts";

    NumericField result(NumberKind::Float, 1, point);
    // INF and NAN are not texts the field could read back, so leaving must keep the value instead
    // of parsing them.
    result.setValue(std::numeric_limits<double>::infinity());
    result.leaveFocus();
    EXPECT_EQ(result.text(), "INF");
    EXPECT_TRUE(std::isinf(result.value()));
    result.setValue(std::nan(""));
    result.leaveFocus();
    EXPECT_EQ(result.text(), "NAN");
    EXPECT_TRUE(std::isnan(result.value()));
}

// An integer field shows exactly the whole number it holds: a value given to it, or a
// decimal text typed or loaded into it, becomes its nearest whole number when the editing
// ends; a text that is no number at all gives back the value.
TEST(NumericField, IntegerFieldHoldsTheWholeNumberItShows)
{
    // Halves go to the even neighbour here too: 1234,5 becomes 1234 and -7,5 becomes -8. The 99 is
    // the value set beforehand, which comes back when the text is no number.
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
        NumericField field(NumberKind::Integer, 0, comma);
        field.setValue(99);
        field.setText(c.typed);
        // The rounding happens here and not in setText, which refuses a decimal text in an integer
        // field and leaves the value at 99.
        field.leaveFocus();
        EXPECT_EQ(field.value(), c.value) << c.typed;
        EXPECT_EQ(field.text(), c.shown) << c.typed;
    }
    NumericField pointField(NumberKind::Integer, 0, point);
    pointField.setText("1187.6");
    pointField.leaveFocus();
    EXPECT_EQ(pointField.value(), 1188);
    // A value set from code is rounded at once, without waiting for the focus to leave.
    pointField.setValue(2.5);
    EXPECT_EQ(pointField.value(), 2);
    EXPECT_EQ(pointField.text(), "2");
}

// The value is brought into the range at once, but the text is rewritten only in some cases. Above
// the upper end, 150 turns into 100 immediately, since further digits would only make it larger.
TEST(NumericField, RangeLimitsValuesAndRewritesTextsTypingCannotRepair)
{
    NumericField percent(NumberKind::Integer, 0, comma);
    percent.setMinValue(0);
    percent.setMaxValue(100);
    percent.setText("150");
    EXPECT_EQ(percent.text(), "100");
    EXPECT_EQ(percent.value(), 100);
    percent.setText("-5");
    EXPECT_EQ(percent.text(), "-5") << "typing on could still bring it into range";
    EXPECT_EQ(percent.value(), 0);
    // The text "-5" and the value 0 disagree until now; leaving the field shows the value.
    percent.leaveFocus();
    EXPECT_EQ(percent.text(), "0");

    NumericField positive(NumberKind::Integer, 0, comma);
    positive.setMinValue(10);
    positive.setMaxValue(100);
    // Below the minimum of 10, yet one more digit could make it 50, so the text stays while the
    // value is already 10.
    positive.setText("5");
    EXPECT_EQ(positive.text(), "5");
    EXPECT_EQ(positive.value(), 10);
    // With a minimum above zero no further digit can help a negative number, so the text is
    // replaced, unlike the same "-5" in the field that starts at 0.
    positive.setText("-5");
    EXPECT_EQ(positive.text(), "10");

    positive.setValue(std::nan(""));
    EXPECT_EQ(positive.value(), 10) << "NaN ends at the lower end";
    positive.setValue(1000);
    EXPECT_EQ(positive.text(), "100");
}

} // namespace
} // namespace app
