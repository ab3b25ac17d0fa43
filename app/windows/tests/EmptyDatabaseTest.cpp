// A database with its tables and password and no rows, as a user's own catalogue starts (the
// sample-data tool makes one on request, with the function the tests' database comes from):
// the window connects to it, takes new mounts and keeps input sets.

#include "WindowTestSupport.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gmock/gmock.h>

namespace app::test {
namespace {

using ::testing::ElementsAre;

TEST_F(MainWindowTest, EmptyDatabaseTakesMountsAndInputSets)
{
    connect();
    EXPECT_EQ(window->frontMountQuery().recordCount(), 0);
    EXPECT_EQ(window->inputSetQuery().recordCount(), 0);
    EXPECT_EQ(part<tk::ComboBox>("ComboBoxМодели").items().count(), 0);

    for (const auto& [designation, height] : { std::pair { L"418270-3304021", "0.095" }, std::pair { L"317053-3304021", "0.08" } }) {
        type("EditОбознОпоры", designation);
        type("NEВысота", number(height));
        type("NEЖесткОсев", L"450000");
        type("NEЖесткРадиаль", L"1200000");
        type("EditФИО", L"Иванов И.И.");
        click("ButtonВвестиОпВбазу");
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_TRUE(messages.empty()) << tk::fromWide(messages.front());
    }
    EXPECT_EQ(window->rearMountQuery().recordCount(), 2);

    part<tk::PageControl>("Закладки").setActivePage(&part<tk::TabSheet>("Расчёт"));
    tk::test::pumpFor(50);
    EXPECT_DOUBLE_EQ(value("NELзад"), 0.095);
    typeOnScreen("EditМодель", L"дизель-автобус");
    type("NEМдв", L"850");
    type("NEАК", number("0.392"));
    click("ButtonСохранитьИсхДанные");
    EXPECT_THAT(takeMessages(), ElementsAre(L"Сохранено."));

    type("NEМдв", L"0");
    type("NEАК", L"0");
    click("SpeedButtonПерерисовать");
    type("ComboBoxМодели", L"дизель-автобус");
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(text("NEМдв"), L"850");
    EXPECT_DOUBLE_EQ(value("NEАК"), 0.392);
    EXPECT_EQ(text("LabelОпораП"), L"Опора перед: 317053-3304021");
}

} // namespace
} // namespace app::test
