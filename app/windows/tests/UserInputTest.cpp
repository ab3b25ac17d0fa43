// The calculation page driven as its user drives it: clicks and keys sent to the screen, in
// the user's locale. What the fields show must be what the calculation and the saved sets
// use, and a result that is not a number must not get in the way of the mouse.

#include "WindowTestSupport.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/RadioGroup.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include "ScreenInput.h"

#include <gmock/gmock.h>

#include <cmath>

namespace app::test {
namespace {

using ::testing::ElementsAre;

class UserInputTest : public ConnectedMainWindowTest {
protected:
    void SetUp() override
    {
        ConnectedMainWindowTest::SetUp();
        part<tk::PageControl>("Закладки").setActivePage(&part<tk::TabSheet>("Расчёт"));
        tk::test::pumpFor(50);
    }

    // Clicks the calculate button with the mouse (showing the inputs again, which a
    // calculation hides) and waits for the results or a message. The click comes after the
    // double-click time, so that it is not the second of a double click.
    void calculateOnScreen()
    {
        part<tk::Control>("GroupBoxИсхДан").show();
        auto& results = part<tk::Control>("GroupBoxРезульРасч");
        results.hide();
        tk::test::pumpFor(static_cast<int>(GetDoubleClickTime()));
        clickOnScreen("SpeedButtonРасчитать");
        ASSERT_TRUE(tk::test::pumpUntil([&] { return results.visible() || !messages.empty() || !errors.empty(); }));
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_TRUE(messages.empty()) << tk::fromWide(messages.front());
    }
};

TEST_F(UserInputTest, GearboxMountChoiceFollowsTheMouse)
{
    setValue("NEmКПП", 320);
    setValue("NEЛА", 0.3);
    setValue("NEАК", 0.392);
    auto& choice = part<tk::RadioGroup>("RadioGroupДаНет");
    const struct {
        int item;
        double flywheelMoment;
    } cases[] = { { 0, 0 }, { 1, 9.81 * 320 * (0.3 + 0.392) }, { 0, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        part<tk::Control>("GroupBoxИсхДан").show();
        testsupport::bringToFront(window->handle());
        testsupport::click(choice.buttons()[static_cast<size_t>(c.item)]->handle());
        ASSERT_TRUE(tk::test::pumpUntil([&] { return choice.itemIndex() == c.item; }));
        calculateOnScreen();
        EXPECT_NEAR(value("NEMкар"), c.flywheelMoment, 1e-9);
    }
}

TEST_F(UserInputTest, CalculationUsesTheFieldBeingEditedAsItIsShownThen)
{
    setValue("NEВА", 0.36);
    // An integer field takes no decimal separator from the keyboard: the field holds and
    // shows the whole number typed, and the calculation uses that.
    typeOnScreen("NEМдв", L"1234");
    testsupport::typeText(L"," L".");
    // More decimals than a float field shows: the calculation uses the value shown.
    typeOnScreen("NEАК", number("0.39256"));
    calculateOnScreen();
    EXPECT_EQ(text("NEМдв"), L"1234");
    EXPECT_EQ(value("NEМдв"), 1234);
    EXPECT_NEAR(value("NEFдв"), 1234 / 0.36 / 2, 1e-9);
    EXPECT_EQ(text("NEАК"), number("0.3926"));
    EXPECT_DOUBLE_EQ(value("NELцти"), 0.3926);
}

TEST_F(UserInputTest, SaveStoresTheFieldBeingEditedAsItIsShownThen)
{
    type("EditМодель", L"ЛУМ-5221");
    typeOnScreen("NEМдв", L"1188");
    clickOnScreen("ButtonСохранитьИсхДанные");
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !messages.empty() || !errors.empty(); }));
    EXPECT_THAT(takeMessages(), ElementsAre(L"Сохранено."));
    EXPECT_EQ(text("NEМдв"), L"1188");
    tk::data::Query& saved = window->inputSetQuery();
    ASSERT_EQ(saved.recordCount(), 1);
    saved.first();
    EXPECT_EQ(saved.fieldByName("Мдв(Nm)").asNumber(), 1188);
}

TEST_F(UserInputTest, LoadedIntegerFieldShowsAndUsesTheNearestWholeNumber)
{
    // A set saved with a fraction in the integer torque field: the field takes the nearest
    // whole number, a half the even one, and the calculation uses the number it shows.
    const struct {
        const char* model;
        const char* stored;
        const wchar_t* shown;
        double used;
    } cases[] = { { "ЛУМ-1", "1187.6", L"1188", 1188 }, { "ЛУМ-2", "1234.5", L"1234", 1234 }, { "ЛУМ-3", "1235.5", L"1236", 1236 } };
    tk::data::Connection connection;
    database.connect(connection);
    for (const auto& c : cases)
        connection.execute(std::string("INSERT INTO Tab_Data (Модель, \"Мдв(Nm)\", \"ЖёсткостьRП(N/m)\") VALUES ('") + c.model
                           + "', " + c.stored + ", 1200000)");
    click("SpeedButtonПерерисовать");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // Typed into the model list: the names on the way are no models.
        type("ComboBoxМодели", tk::toWide(c.model));
        takeMessages();
        EXPECT_EQ(text("NEМдв"), c.shown);
        EXPECT_EQ(value("NEМдв"), c.used);
        EXPECT_EQ(value("NEСпn"), 1200000);
        // The set brings no name of its user.
        type("EditФИО", L"Иванов И.И.");
        setValue("NEВА", 0.36);
        calculateOnScreen();
        EXPECT_EQ(text("NEМдв"), c.shown);
        EXPECT_NEAR(value("NEFдв"), c.used / 0.36 / 2, 1e-9);
    }
}

TEST_F(UserInputTest, ResultsThatAreNotNumbersLetTheMouseThrough)
{
    // From the start state every divisor is 0.
    calculateOnScreen();
    ASSERT_TRUE(std::isnan(value("NEFперед")));
    for (const char* field : { "NEFперед", "NEFзад", "NELсжппn", "NEFперед" }) {
        auto& target = part<tk::WinControl>(field);
        clickOnScreen(field);
        EXPECT_TRUE(tk::test::pumpUntil([&] { return GetFocus() == target.handle(); })) << field;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(messages.empty()) << tk::fromWide(messages.front());
    EXPECT_TRUE(std::isnan(value("NEFперед")));
    EXPECT_TRUE(std::isinf(value("NELсжппn")) || std::isnan(value("NELсжппn")));
}

} // namespace
} // namespace app::test
