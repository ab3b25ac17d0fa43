/*
 * Works the input-set panel of a connected main window through its controls and checks three views
 * of the outcome: the message shown, the model combo box and the rows of the input-set query. The
 * two views of the sets can differ. After a save the combo box offers the model saved last, while
 * the query holds every saved set once the redraw button has been clicked. Messages gather until
 * takeMessages collects them, so tests empty them before the step whose message they compare.
 */
#include "WindowTestSupport.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ComboBox.h"

#include <gmock/gmock.h>

namespace app::test {
namespace {

using ::testing::ElementsAre;

class InputSetPanelTest : public ConnectedMainWindowTest {
protected:
    // Fills every input with a distinct number and saves the set under `model`; `ak` tells
    // sets apart.
    void saveSet(const std::wstring& model, std::string_view ak = "0.392")
    {
        type("EditМодель", model);
        type("NEМдв", L"850");
        type("NEКдин", number("0.6"));
        type("NEαперед", number("45"));
        type("NEАК", number(ak));
        type("NEmдвиг", number("820.5"));
        type("NEИлев", number("0.02"));
        setValue("NELперед", 0.12);
        setValue("NELзад", 0.11);
        // The message this click raises is left for the caller: two saves in a row leave two
        // messages for the next takeMessages.
        click("ButtonСохранитьИсхДанные");
    }

    // Reads the combo box itself, not the table, and keeps the order of its items, so ElementsAre
    // compares both the content and the sequence of what a user could pick.
    std::vector<std::string> modelList()
    {
        const auto& items = part<tk::ComboBox>("ComboBoxМодели").items();
        std::vector<std::string> models;
        for (int i = 0; i < items.count(); ++i)
            models.push_back(items[i]);
        return models;
    }
};

TEST_F(InputSetPanelTest, SavingNeedsTheUserAndTheModel)
{
    // Each case leaves exactly one entry empty, so the message can come only from that entry.
    const struct {
        const wchar_t* fullName;
        const wchar_t* model;
        const wchar_t* message;
    } cases[] = {
        { L"", L"ЛУМ", L"Вы не ввели ФИО на закладке 1." },
        { L"Иванов", L"", L"Вы не ввели модель." },
    };
    for (const auto& c : cases) {
        type("EditФИО", c.fullName);
        type("EditМодель", c.model);
        click("ButtonСохранитьИсхДанные");
        EXPECT_THAT(takeMessages(), ElementsAre(c.message));
    }
    EXPECT_EQ(window->inputSetQuery().recordCount(), 0);
}

TEST_F(InputSetPanelTest, SavedSetIsListedAloneAndCannotBeSavedTwice)
{
    // The apostrophes in the name must reach the table and the list as typed, where SQL would
    // otherwise take them as the ends of a string.
    saveSet(L"ЛУМ 'Сити'");
    EXPECT_THAT(takeMessages(), ElementsAre(L"Сохранено."));
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_THAT(modelList(), ElementsAre("ЛУМ 'Сити'"));
    tk::data::Query& row = window->inputSetQuery();
    ASSERT_EQ(row.recordCount(), 1);
    // saveSet enters neither the mounts nor the stiffnesses. These columns show that the save also
    // takes what the window already holds for the selected front and rear mounts.
    EXPECT_EQ(row.fieldByName("ОпораПеред").asText(), "418270-3304021");
    EXPECT_EQ(row.fieldByName("ОпораЗад").asText(), "317053-3304021");
    EXPECT_DOUBLE_EQ(row.fieldByName("Lопперед").asNumber(), 0.12);
    EXPECT_DOUBLE_EQ(row.fieldByName("mдвиг(kg)").asNumber(), 820.5);
    EXPECT_DOUBLE_EQ(row.fieldByName("ЖёсткостьRЗ(N/m)").asNumber(), 900000);
    EXPECT_EQ(row.fieldByName("Пользователь").asText(), tk::fromWide(window->userName()));

    saveSet(L"ЛУМ 'Сити'");
    EXPECT_THAT(takeMessages(), ElementsAre(L"Такая модель уже есть !"));
    // Rereads the rows first, so that the count shows what the table holds after the refused save.
    click("SpeedButtonПерерисовать");
    EXPECT_EQ(window->inputSetQuery().recordCount(), 1);
}

TEST_F(InputSetPanelTest, FieldTheTableCannotTakeStopsTheSaveAndLeavesNothingPending)
{
    // saveSet does not touch this field, so it is still empty when the set is saved.
    type("NEБЕ", L"");
    saveSet(L"ЛУМ-4206");
    const std::vector<std::wstring> shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    // rfind with position 0 tests for a prefix. The rest of the message is the exception's own
    // text and is not compared.
    EXPECT_EQ(shown[0].rfind(L"Возникло иключение: ", 0), 0u) << tk::fromWide(shown[0]);
    // Browse means that no inserted row is left open in the query; one left open would get in the
    // way of the next save.
    EXPECT_EQ(window->inputSetQuery().state(), tk::data::QueryState::Browse);

    // Filled in, the same set saves, without anything of the failed attempt.
    type("NEБЕ", number("0.315"));
    saveSet(L"ЛУМ-4206");
    EXPECT_THAT(takeMessages(), ElementsAre(L"Сохранено."));
    click("SpeedButtonПерерисовать");
    EXPECT_EQ(window->inputSetQuery().recordCount(), 1);
}

TEST_F(InputSetPanelTest, TypingTheStartOfAModelLoadsItsSetWhateverTheCase)
{
    saveSet(L"ЛУМ-4206");
    saveSet(L"ЛУМ-5221 городской");
    // Overwrites what the saves left in the fields, so that 0.392, 820.5 and 0.12 below can only
    // have come from the loaded set.
    type("NEАК", number("0.5"));
    type("NEmдвиг", L"0");
    setValue("NELперед", 0);
    type("EditМодель", L"");
    click("SpeedButtonПерерисовать");
    takeMessages();

    // The saved names differ after the hyphen, 42 against 52, so the full text typed here fits the
    // second set alone, and only if case is ignored.
    type("ComboBoxМодели", L"лум-52");
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(text("EditМодель"), L"ЛУМ-5221 городской");
    EXPECT_DOUBLE_EQ(value("NEАК"), 0.392);
    EXPECT_DOUBLE_EQ(value("NEmдвиг"), 820.5);
    EXPECT_DOUBLE_EQ(value("NELперед"), 0.12);
    EXPECT_DOUBLE_EQ(value("NELзад"), 0.11);
    EXPECT_DOUBLE_EQ(value("NEСпn"), 1200000);
    EXPECT_DOUBLE_EQ(value("NEСзt"), 320000);
    EXPECT_EQ(text("LabelОпораП"), L"Опора перед: 418270-3304021");
    EXPECT_EQ(text("LabelОпораЗ"), L"Опора зад: 317053-3304021");
    EXPECT_EQ(text("NEmдвиг"), number("820.5"));
}

TEST_F(InputSetPanelTest, DeletedSetLeavesTheListAndRereadingShowsTheRest)
{
    saveSet(L"A");
    saveSet(L"B");
    click("SpeedButtonПерерисовать");
    takeMessages();
    // Loading B makes it the set that the delete button acts on.
    type("ComboBoxМодели", L"b");
    click("SpeedButtonУдалить");
    EXPECT_THAT(takeMessages(), ElementsAre(L"Удалено."));
    click("SpeedButtonПерерисовать");
    ASSERT_EQ(window->inputSetQuery().recordCount(), 1);
    EXPECT_EQ(window->inputSetQuery().fieldByName("Модель").asText(), "A");
    // Deleting and rereading change the query only: the combo box still offers B, the model saved
    // last.
    EXPECT_THAT(modelList(), ElementsAre("B"));
}

TEST_F(InputSetPanelTest, PickingAModelLoadsTheSetOfThatNameBeforeOnesBeginningWithIt)
{
    // The longer name is saved first. A search that took the first name beginning with ЛУМ would
    // load 0.41 here, so the 0.33 expected below shows that an exact name goes first.
    saveSet(L"ЛУМ-4206", "0.41");
    saveSet(L"ЛУМ", "0.33");
    click("SpeedButtonПерерисовать");
    takeMessages();
    // With only the last saved model listed, index 0 in the pick below is ЛУМ.
    ASSERT_THAT(modelList(), ElementsAre("ЛУМ"));

    pick("ComboBoxМодели", 0);
    EXPECT_EQ(text("EditМодель"), L"ЛУМ");
    EXPECT_DOUBLE_EQ(value("NEАК"), 0.33);

    const struct {
        const wchar_t* typed;
        const wchar_t* model;
        double ak;
    } cases[] = {
        { L"лум-4", L"ЛУМ-4206", 0.41 }, // no set of that name: the first that begins with it
        { L"лум", L"ЛУМ", 0.33 },
    };
    for (const auto& c : cases) {
        type("ComboBoxМодели", c.typed);
        EXPECT_EQ(text("EditМодель"), c.model) << tk::fromWide(c.typed);
        EXPECT_DOUBLE_EQ(value("NEАК"), c.ak) << tk::fromWide(c.typed);
    }
    // Typing passes through Л and ЛУ, which are no model's full name. Both begin a saved one, so
    // they raise no message.
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(InputSetPanelTest, RefusedSaveLeavesTheTableAndTheListAndPickingStillLoads)
{
    saveSet(L"ЛУМ-4206", "0.41");
    saveSet(L"ЛУМ-5221", "0.52");
    click("SpeedButtonПерерисовать");
    // Puts the query on a known row, so that the check after the refused save can tell whether its
    // current row is still ЛУМ-4206.
    window->inputSetQuery().first();
    takeMessages();

    saveSet(L"ЛУМ-4206", "0.7");
    EXPECT_THAT(takeMessages(), ElementsAre(L"Такая модель уже есть !"));
    EXPECT_EQ(window->inputSetQuery().recordCount(), 2);
    EXPECT_EQ(window->inputSetQuery().fieldByName("Модель").asText(), "ЛУМ-4206");
    EXPECT_THAT(modelList(), ElementsAre("ЛУМ-5221"));

    // The other model loads; one the table lacks is named and loads nothing.
    type("ComboBoxМодели", L"ЛУМ-5221");
    EXPECT_EQ(text("EditМодель"), L"ЛУМ-5221");
    EXPECT_DOUBLE_EQ(value("NEАК"), 0.52);
    type("ComboBoxМодели", L"ЖУР");
    // The search runs at each typed character, so a three-letter name that fits no set gives three
    // messages, one for each beginning.
    EXPECT_THAT(takeMessages(), ElementsAre(L"В базе нет модели Ж.", L"В базе нет модели ЖУ.", L"В базе нет модели ЖУР."));
    // A search that finds nothing leaves the fields as the last loaded set filled them.
    EXPECT_EQ(text("EditМодель"), L"ЛУМ-5221");
    EXPECT_DOUBLE_EQ(value("NEАК"), 0.52);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace app::test
