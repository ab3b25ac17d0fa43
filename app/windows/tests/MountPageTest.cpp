/*
 * Covers the mount page from the closed database to adding and deleting mounts. The fixture puts
 * two mounts in the database before the window opens; most tests then connect, fill in the
 * entries, click a button and compare the messages and the two mount queries. The front and rear
 * queries read the same mounts but keep their own current rows, and after an addition the front
 * one shows the new mount alone while the rear one shows them all.
 */
#include "WindowTestSupport.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/SpeedButton.h"
#include "toolkit/gui/Timer.h"

#include <gmock/gmock.h>

#include <functional>

namespace app::test {
namespace {

using ::testing::ElementsAre;

class MountPageTest : public MainWindowTest {
protected:
    // The mounts are added before the base SetUp, so that they are in the database by the time the
    // window is used.
    void SetUp() override
    {
        addCatalogueMounts();
        MainWindowTest::SetUp();
    }

    // Fills every entry that the add button asks for, so a test can empty one afterwards and know
    // that it is the only one missing.
    void enterMount(const std::wstring& designation)
    {
        type("EditОбознОпоры", designation);
        type("NEВысота", number("0.105"));
        type("NEЖесткОсев", L"560000");
        type("NEЖесткРадиаль", L"1500000");
        type("EditФИО", L"Сидоров С.С.");
    }

    // Walks the query from its first row to its end and leaves it there, so a test that depends on
    // the current row has to set it again after this call.
    std::vector<std::string> listed(tk::data::Query& list)
    {
        std::vector<std::string> designations;
        for (list.first(); !list.eof(); list.next())
            designations.push_back(list.fieldByName("Обозначение").asText());
        return designations;
    }
};

TEST_F(MountPageTest, BeforeConnectingOnlyTheButtonShows)
{
    EXPECT_TRUE(part<tk::SpeedButton>("SpeedButtonПодключится").visible());
    EXPECT_FALSE(part<tk::PageControl>("Закладки").visible());
    EXPECT_FALSE(part<tk::MenuItem>("N1").enabled());
    EXPECT_TRUE(part<tk::Timer>("Timer1").enabled());
}

TEST_F(MountPageTest, ConnectingOpensTheDatabaseAndShowsThePages)
{
    connect();
    EXPECT_FALSE(part<tk::SpeedButton>("SpeedButtonПодключится").visible());
    EXPECT_TRUE(part<tk::PageControl>("Закладки").visible());
    EXPECT_TRUE(part<tk::MenuItem>("N1").enabled());
    EXPECT_FALSE(part<tk::Timer>("Timer1").enabled());
    EXPECT_EQ(window->frontMountQuery().recordCount(), 2);
    EXPECT_EQ(window->rearMountQuery().recordCount(), 2);
    EXPECT_EQ(part<tk::ComboBox>("ComboBox_ИсходРезульт").itemIndex(), 0);
}

TEST_F(MountPageTest, MissingDatabaseIsReportedAndTheButtonStays)
{
    // The window is already open, but it looks for the database only when the button is clicked,
    // so removing the file here makes that click fail.
    std::filesystem::remove(database.path());
    click("SpeedButtonПодключится");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(L"Возникло иключение: ", 0), 0u) << tk::fromWide(messages[0]);
    // The caption set while connecting stays after the failure.
    EXPECT_EQ(part<tk::SpeedButton>("SpeedButtonПодключится").caption(), L"Подождите....");
    EXPECT_FALSE(part<tk::PageControl>("Закладки").visible());
}

TEST_F(MountPageTest, ConnectingAgainAfterAFailurePartWayWorks)
{
    // Uses a connection of its own that ends with each call, so the tables change without the
    // window's connection taking part.
    const auto execute = [this](const std::string& sql) {
        tk::data::Connection connection;
        database.connect(connection);
        connection.execute(sql);
    };
    const std::filesystem::path model = database.dataFolder() / "3D_Data.STL";
    const std::filesystem::path kept = database.dataFolder() / "kept.STL";
    const struct {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
        const wchar_t* named;
    } cases[] = {
        { "missing model file", [&] { std::filesystem::rename(model, kept); },
          [&] { std::filesystem::rename(kept, model); }, L"3D_Data.STL" },
        { "missing table", [&] { execute("ALTER TABLE Tab_Data RENAME TO Tab_Kept"); },
          [&] { execute("ALTER TABLE Tab_Kept RENAME TO Tab_Data"); }, L"Tab_Data" },
        { "missing column",
          [&] {
              execute("ALTER TABLE Tab_Data RENAME COLUMN Модель TO Kept");
              // This row stays after the column is renamed back, so the connection that follows
              // opens a table with one input set.
              execute("INSERT INTO Tab_Data (Kept) VALUES ('ЛУМ')");
          },
          [&] { execute("ALTER TABLE Tab_Data RENAME COLUMN Kept TO Модель"); }, L"Модель" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case keeps the failure of one from affecting the next. The damage
        // is done after it opens, so that only connecting meets it.
        openWindow();
        c.breakIt();
        click("SpeedButtonПодключится");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.named), std::wstring::npos) << tk::fromWide(messages[0]);
        EXPECT_TRUE(part<tk::SpeedButton>("SpeedButtonПодключится").visible());
        EXPECT_FALSE(part<tk::PageControl>("Закладки").visible());
        takeMessages();

        c.mendIt();
        // Connects the same window that has just failed: whatever the broken attempt had opened
        // must not stop the second one.
        connect();
        EXPECT_TRUE(part<tk::PageControl>("Закладки").visible());
        EXPECT_EQ(window->frontMountQuery().recordCount(), 2);
    }
}

TEST_F(MountPageTest, EveryMissingEntryIsNamedInOrder)
{
    connect();
    const struct {
        const char* emptied;
        const wchar_t* message;
    } cases[] = {
        { "EditОбознОпоры", L"Вы не ввели обозначение опоры." },
        { "NEВысота", L"Вы не ввели высоту опоры" },
        { "NEЖесткОсев", L"Вы не ввели осевую жёсткость опоры" },
        { "NEЖесткРадиаль", L"Вы не ввели радиальную жёсткость опоры" },
        { "EditФИО", L"Вы не ввели ФИО" },
    };
    for (const auto& c : cases) {
        // Refills all entries on each pass, since the previous pass left one of them empty.
        enterMount(L"X-1");
        type(c.emptied, L"");
        click("ButtonВвестиОпВбазу");
        EXPECT_THAT(takeMessages(), ElementsAre(c.message)) << c.emptied;
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(window->rearMountQuery().recordCount(), 2);
}

TEST_F(MountPageTest, DuplicateDesignationIsRefusedAndBothListsShowAllMounts)
{
    connect();
    enterMount(L"317053-3304021");
    click("ButtonВвестиОпВбазу");
    EXPECT_THAT(takeMessages(), ElementsAre(L"Такое обозначение уже есть !"));
    // A successful addition narrows the front list to the new mount; after a refusal both lists
    // must still show the two old ones.
    EXPECT_EQ(window->frontMountQuery().recordCount(), 2);
    EXPECT_EQ(window->rearMountQuery().recordCount(), 2);
}

TEST_F(MountPageTest, NewMountWithAQuoteIsStoredAsTypedAndSelectedInFront)
{
    connect();
    enterMount(L"Опора 'Л' ТоРВ");
    click("ButtonВвестиОпВбазу");
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_THAT(listed(window->frontMountQuery()), ElementsAre("Опора 'Л' ТоРВ"));
    EXPECT_THAT(listed(window->rearMountQuery()), ElementsAre("418270-3304021", "317053-3304021", "Опора 'Л' ТоРВ"));
    // The typed height, 0.105, becomes the front mount's length at once, because the new mount is
    // the one selected in front.
    EXPECT_DOUBLE_EQ(window->catalogue().frontMountLength(), 0.105);
    EXPECT_EQ(text("EditОбознОпоры"), L"Опора 'Л' ТоРВ");

    // Adding it again finds it.
    click("ButtonВвестиОпВбазу");
    EXPECT_THAT(takeMessages(), ElementsAre(L"Такое обозначение уже есть !"));
}

TEST_F(MountPageTest, DeleteRemovesTheSelectedFrontMountAndRefreshesTheRearList)
{
    connect();
    // The two queries stand on different mounts: the front one on 317053-3304021, the rear one on
    // 418270-3304021. That the second is left shows that the front selection decides what is
    // deleted.
    window->frontMountQuery().last();
    window->rearMountQuery().first();
    click("ButtonУдалОпИзБазы");
    EXPECT_THAT(takeMessages(), ElementsAre(L"Удалено."));
    EXPECT_THAT(listed(window->rearMountQuery()), ElementsAre("418270-3304021"));
}

} // namespace
} // namespace app::test
