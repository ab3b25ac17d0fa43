#include "HostForm.h"

#include "toolkit/gui/ControlFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using apptest::HostForm;
using apptest::sep;
using apptest::type;

// The comma run and the point run of this program each check that Wine gave them the
// locale they were started for, so that both separators are really exercised.
TEST(NumericEdit, RunsInTheLocaleItWasStartedFor)
{
    const char* expected = std::getenv("EXPECTED_DECIMAL_SEPARATOR");
    if (!expected)
        GTEST_SKIP() << "started without an expected separator";
    EXPECT_EQ(tk::userFormatSettings().decimalSeparator, expected[0]);
}

TEST(NumericEdit, LayoutSetsItsStoredProperties)
{
    HostForm form;
    auto& height = form.get<app::NumericEdit>("HeightField");
    auto& stiffness = form.get<app::NumericEdit>("StiffnessField");

    EXPECT_EQ(height.valueType(), app::NumberKind::Float);
    EXPECT_EQ(height.decimal(), 3);
    EXPECT_EQ(height.text(), L"0,000");
    EXPECT_EQ(height.value(), 0);
    EXPECT_EQ(height.hint(), L"Height of the mount");
    EXPECT_EQ(height.font().height(), -13);
    EXPECT_TRUE(height.font().style().contains(tk::FontStyle::Bold));
    EXPECT_EQ(stiffness.valueType(), app::NumberKind::Integer);
    EXPECT_EQ(stiffness.decimal(), 2);

    SendMessageW(height.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(height.handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(form.clicks, 1);
}

struct TypedCase {
    std::wstring typed;
    double value;
};

// Each text typed that is a number sets the value; any other text keeps the last value, so
// "4-2" leaves the 4 its first key made. Every change of the text fires OnChange.
TEST(NumericEdit, TypedTextIsParsedWithTheUsersSeparator)
{
    const std::wstring other = sep() == L"," ? L"." : L",";
    const TypedCase cases[] = {
        { L"12" + sep() + L"5", 12.5 },
        { L"-3", -3 },
        { L"7" + sep(), 7 },
        { L"", 42 },
        { L"-", 42 },
        { sep() + L"5", 42 },
        { L"1" + other + L"5", 1 },
        { L"4-2", 4 },
        { L"abc", 42 },
    };
    for (const TypedCase& c : cases) {
        HostForm form;
        auto& field = form.get<app::NumericEdit>("HeightField");
        field.setValue(42);
        form.changes.clear();
        apptest::type(field, c.typed);
        EXPECT_EQ(field.text(), c.typed);
        EXPECT_DOUBLE_EQ(field.value(), c.value) << field.text();
        EXPECT_FALSE(form.changes.empty()) << field.text();
    }
}

struct SetValueCase {
    double minValue;
    double maxValue;
    double value;
    double expectedValue;
    std::wstring expectedText;
};

// SetValue stores the value (clamped only while the range is set) and shows it with the
// field's decimals, without firing OnChange.
TEST(NumericEdit, SetValueClampsOnlyWithARangeAndFiresNothing)
{
    const SetValueCase cases[] = {
        { 0, 0, 1.23456, 1.23456, L"1" + sep() + L"235" },
        { 0, 0, -250.5, -250.5, L"-250" + sep() + L"500" },
        { 0, 0, 1e6, 1e6, L"1000000" + sep() + L"000" },
        { 0, 100, 150, 100, L"100" + sep() + L"000" },
        { 0, 100, -5, 0, L"0" + sep() + L"000" },
        { 10, 100, 5, 10, L"10" + sep() + L"000" },
        { 5, 5, -3, -3, L"-3" + sep() + L"000" },
    };
    for (const SetValueCase& c : cases) {
        HostForm form;
        auto& field = form.get<app::NumericEdit>("HeightField");
        field.setMinValue(c.minValue);
        field.setMaxValue(c.maxValue);
        field.setValue(c.value);
        EXPECT_DOUBLE_EQ(field.value(), c.expectedValue) << c.value;
        EXPECT_EQ(field.text(), c.expectedText) << c.value;
        EXPECT_TRUE(form.changes.empty()) << c.value;
    }

    HostForm form;
    auto& integer = form.get<app::NumericEdit>("StiffnessField");
    integer.setValue(2.5);
    EXPECT_EQ(integer.text(), L"2");
    EXPECT_EQ(integer.value(), 2) << "an integer field holds what it shows";
    integer.setValue(3.5);
    EXPECT_EQ(integer.text(), L"4");
    EXPECT_EQ(integer.value(), 4);
}

// Leaving a field shows its value again and makes the value what is shown; the rounding
// fires OnChange, a value already shown does not.
TEST(NumericEdit, LosingTheFocusRewritesTheTextFromTheValue)
{
    HostForm form;
    auto& field = form.get<app::NumericEdit>("HeightField");
    auto& other = form.get<tk::Edit>("OtherEdit");

    field.setValue(1.23456);
    field.setFocus();
    other.setFocus();
    EXPECT_EQ(field.text(), L"1" + sep() + L"235");
    EXPECT_DOUBLE_EQ(field.value(), 1.235);
    EXPECT_EQ(form.changes.size(), 1u);

    type(field, L"7" + sep());
    other.setFocus();
    EXPECT_EQ(field.text(), L"7" + sep() + L"000");
    EXPECT_DOUBLE_EQ(field.value(), 7);

    type(field, L"x");
    form.changes.clear();
    other.setFocus();
    EXPECT_EQ(field.text(), L"7" + sep() + L"000");
    EXPECT_DOUBLE_EQ(field.value(), 7);
    EXPECT_TRUE(form.changes.empty());

    auto& integer = form.get<app::NumericEdit>("StiffnessField");
    type(integer, L"1234" + sep() + L"6");
    integer.setFocus();
    other.setFocus();
    EXPECT_EQ(integer.text(), L"1235");
    EXPECT_EQ(integer.value(), 1235);

    // A result that is infinite or not a number keeps its value and its text, with no
    // message and no change.
    tk::test::ExceptionRecorder recorder;
    for (double value : { std::nan(""), std::numeric_limits<double>::infinity() }) {
        field.setValue(value);
        form.changes.clear();
        field.setFocus();
        other.setFocus();
        EXPECT_TRUE(recorder.messages.empty()) << recorder.messages.front();
        EXPECT_TRUE(form.changes.empty());
        EXPECT_EQ(std::isnan(field.value()), std::isnan(value));
        EXPECT_EQ(field.text(), std::isnan(value) ? L"NAN" : L"INF");
        EXPECT_EQ(GetFocus(), other.handle()) << "the focus went where it was sent";
    }
}

// An integer beyond 32 bits counts as no number: nothing is reported, and the field keeps the
// value of the last text that converted (nine digits) and shows what was typed.
TEST(NumericEdit, IntegerBeyondRangeKeepsTheValueQuietly)
{
    HostForm form;
    auto& field = form.get<app::NumericEdit>("StiffnessField");
    tk::test::ExceptionRecorder recorder;
    type(field, L"99999999999");
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(field.value(), 999999999);
    EXPECT_EQ(field.text(), L"99999999999");
}

} // namespace
