// The calculation page driven as its user drives it: clicks and keys sent to the screen, in
// the user's locale. What the fields show must be what the calculation and the saved sets
// use (a saved set of the sample data with a fractional torque too), and a result that is not a
// number must not get in the way of the mouse.

#include "WindowTestSupport.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/data/Connection.h"
#include "toolkit/gui/ComboBox.h"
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

// The sample data that the sample-data tool writes, connected to and picked from with the
// mouse and the keyboard.
class SampleSetsOnScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        useSampleData();
    }

    // Stores a copy of a saved set under another name, with another torque as stored text.
    void storeCopy(const std::string& of, const std::string& as, const std::string& torque)
    {
        tk::data::Connection connection;
        database.connect(connection);
        connection.execute("CREATE TEMP TABLE Copied AS SELECT * FROM Tab_Data WHERE Модель = '" + of + "'");
        connection.execute("UPDATE Copied SET Код = NULL, Модель = '" + as + "', \"Мдв(Nm)\" = " + torque);
        connection.execute("INSERT INTO Tab_Data SELECT * FROM Copied");
    }

    // Picks a saved set in the model list with the down arrow key, after a click on the list.
    void pickOnScreen(const std::wstring& model)
    {
        auto& models = part<tk::ComboBox>("ComboBoxМодели");
        clickOnScreen("ComboBoxМодели");
        ASSERT_TRUE(tk::test::pumpUntil([&] { return IsChild(models.handle(), GetFocus()) || GetFocus() == models.handle(); }));
        for (int item = 0; item < models.items().count() && models.text() != model; ++item) {
            const std::wstring before = models.text();
            testsupport::pressKey(VK_DOWN);
            ASSERT_TRUE(tk::test::pumpUntil([&] { return models.text() != before; })) << tk::fromWide(before);
        }
        ASSERT_EQ(models.text(), model);
    }
};

TEST_F(SampleSetsOnScreenTest, StoredFractionalTorqueShowsAndCountsAsTheNearestWholeNumber)
{
    // A set stored with a fraction in the integer torque field: the field takes the nearest
    // whole number, a half the even one, and the calculation uses the number it shows.
    const struct {
        const char* model;
        const char* stored;
        const wchar_t* shown;
        double used;
    } cases[] = { { "ЛУМ-4206 А", "1187.6", L"1188", 1188 }, { "ЛУМ-4206 Б", "1234.5", L"1234", 1234 },
                  { "ЛУМ-4206 В", "1235.5", L"1236", 1236 } };
    for (const auto& c : cases)
        storeCopy("ЛУМ-4206", c.model, c.stored);
    connectOnScreen();
    typeOnScreen("EditФИО", L"Петров П.П.");
    clickTabOnScreen("Расчёт");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        part<tk::Control>("GroupBoxИсхДан").show();
        pickOnScreen(tk::toWide(c.model));
        EXPECT_EQ(text("NEМдв"), c.shown);
        EXPECT_EQ(value("NEМдв"), c.used);
        calculateOnScreen();
        EXPECT_EQ(text("NEМдв"), c.shown);
        EXPECT_NEAR(value("NEFдв"), c.used / value("NEВА") / 2, 1e-9);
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
