/*
 * Clicks the navigator's buttons through real mouse messages and checks that the query moves or
 * changes state and that the grid on the same data source follows. Which buttons are enabled is
 * checked after each kind of change, since it depends on the query's position and state. The tests
 * share the fixture's four records, and those that delete arrange the answer to the confirmation
 * before clicking.
 */
#include "GridFixture.h"

using namespace tk;
using namespace tk::data;
using tk::data::test::GridFixture;

namespace {

class DataNavigatorTest : public GridFixture {
protected:
    // Clicks the middle of the button. The rectangle is asked for at each click because it depends
    // on which buttons are visible, so the button must be among them.
    void clickButton(NavigatorButton button)
    {
        const Rect rect = navigator->buttonRect(button);
        click(navigator->handle(), rect.left + rect.width() / 2, rect.top + rect.height() / 2);
    }

    // The enabled state of first, prior, next and last.
    std::vector<bool> movesEnabled() const
    {
        return { navigator->isEnabled(NavigatorButton::First), navigator->isEnabled(NavigatorButton::Prior),
            navigator->isEnabled(NavigatorButton::Next), navigator->isEnabled(NavigatorButton::Last) };
    }

    // Five buttons share the fixture's 600 pixel navigator, which gives each 120 pixels.
    static constexpr NavigatorButtons browseButtons { NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
        NavigatorButton::Last, NavigatorButton::Refresh };
};

} // namespace

TEST_F(DataNavigatorTest, ShowsTheChosenButtonsAcrossItsWidth)
{
    navigator->setVisibleButtons(browseButtons);
    EXPECT_TRUE(navigator->buttonRect(NavigatorButton::Insert).isEmpty());
    EXPECT_TRUE(navigator->buttonRect(NavigatorButton::Post).isEmpty());
    // Carries the right edge of one button to the left edge of the next, so a gap, an overlap or a
    // wrong order fails. The last edge must meet the client width.
    int right = 0;
    for (const NavigatorButton button : { NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
             NavigatorButton::Last, NavigatorButton::Refresh }) {
        const Rect rect = navigator->buttonRect(button);
        EXPECT_EQ(rect.left, right);
        EXPECT_EQ(rect.width(), 120);
        right = rect.right;
    }
    EXPECT_EQ(right, navigator->clientWidth());
}

TEST_F(DataNavigatorTest, ButtonsMoveTheQueryAndTheGridFollows)
{
    navigator->setVisibleButtons(browseButtons);
    // A newly opened query stands on its first record, so only the forward moves are enabled.
    EXPECT_EQ(movesEnabled(), (std::vector<bool> { false, false, true, true }));
    clickButton(NavigatorButton::Next);
    EXPECT_EQ(query.recordNumber(), 2);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(movesEnabled(), (std::vector<bool> { true, true, true, true }));
    clickButton(NavigatorButton::Last);
    EXPECT_EQ(query.recordNumber(), 4);
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(movesEnabled(), (std::vector<bool> { true, true, false, false }));
    // The click is still sent to the window; the navigator itself has to ignore it.
    clickButton(NavigatorButton::Next);
    EXPECT_EQ(query.recordNumber(), 4) << "a disabled button does nothing";
    clickButton(NavigatorButton::Prior);
    EXPECT_EQ(grid->currentRow(), 2);
    clickButton(NavigatorButton::First);
    EXPECT_EQ(grid->currentRow(), 0);

    // Refresh sees rows another query added.
    Query other(connection);
    other.setSql("SELECT * FROM Tab_Opory");
    other.open();
    other.insert();
    other.fieldByName("Обозначение").setAsText("6790-2004010");
    other.post();
    clickButton(NavigatorButton::Refresh);
    EXPECT_EQ(grid->rowCount(), 5);
    // The query was on its first record before the refresh and is there again after it, now with
    // five rows.
    EXPECT_EQ(movesEnabled(), (std::vector<bool> { false, false, true, true }));

    query.close();
    // Goes through the button values from 0 up to buttonCount, so hidden buttons are checked along
    // with the five visible ones.
    for (int i = 0; i < DataNavigator::buttonCount; ++i)
        EXPECT_FALSE(navigator->isEnabled(static_cast<NavigatorButton>(i)));
}

TEST_F(DataNavigatorTest, EditingButtonsFollowTheState)
{
    // The visible buttons are left at their default here, since Edit, Post, Insert, Cancel and
    // Delete must all be there to click.
    EXPECT_TRUE(navigator->isEnabled(NavigatorButton::Edit));
    EXPECT_FALSE(navigator->isEnabled(NavigatorButton::Post));
    clickButton(NavigatorButton::Edit);
    EXPECT_EQ(query.state(), QueryState::Edit);
    EXPECT_FALSE(navigator->isEnabled(NavigatorButton::Edit));
    // The value is set in code, so the Post button alone is what carries it to the table.
    query.fieldByName("ФИО").setAsText("Сидоров");
    clickButton(NavigatorButton::Post);
    EXPECT_EQ(query.state(), QueryState::Browse);
    EXPECT_EQ(storedColumn("ФИО")[0], "Сидоров");

    clickButton(NavigatorButton::Insert);
    EXPECT_EQ(query.state(), QueryState::Insert);
    // The unposted record already counts as a row, and Cancel takes it away again.
    EXPECT_EQ(grid->rowCount(), 5);
    clickButton(NavigatorButton::Cancel);
    EXPECT_EQ(grid->rowCount(), 4);

    query.setRecordNumber(4);
    // Has to come before the click, which does not return until the confirmation box is closed.
    answerNextMessageBox(IDYES);
    clickButton(NavigatorButton::Delete);
    EXPECT_EQ(storedColumn("Обозначение").size(), 3u);
    EXPECT_EQ(grid->rowCount(), 3);
}

// The question before a delete runs a message loop, where a handler may delete the query shown:
// the data source forgets it, and the answer deletes nothing.
TEST_F(DataNavigatorTest, DeleteAnsweredAfterTheQueryWentDeletesNothing)
{
    showOwnQueryDeletedAtNextMessageBox(IDYES);
    clickButton(NavigatorButton::Delete);
    // Outlasts the 50 ms answer timer, so the query is deleted and the box closed before the
    // checks.
    tk::test::pumpFor(100);
    EXPECT_EQ(source->query(), nullptr);
    // The deleted query read the same table, so a delete that still went through would leave three
    // records.
    EXPECT_EQ(storedColumn("Обозначение").size(), 4u);
}
