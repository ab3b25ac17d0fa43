/*
 * Drives a live grid window over a query of four records and compares what the grid shows with the
 * query's state and the stored table. Input travels as window messages to the grid or its open
 * editor, from there into the query's field and, once the record is posted, into the database,
 * which the tests read back through a separate query. Grid rows count from 0 while record numbers
 * count from 1, so record 2 is row 1, and row -1 is the title row. Tests that use keys focus the
 * grid first, and an expected message box must have its answer arranged before the key that raises
 * it.
 */
#include "GridFixture.h"

#include "toolkit/data/controls/GridEditor.h"

#include <utility>

using namespace tk;
using namespace tk::data;
using tk::data::test::GridFixture;

namespace {

class DataGridTest : public GridFixture {};

const std::wstring firstDesignation = L"418270-3304021";

} // namespace

TEST_F(DataGridTest, ShowsTheRowsOfItsQueryAndKeepsAHiddenColumnHidden)
{
    // The seven columns the fixture fills, plus the key column, which the database numbers itself.
    ASSERT_EQ(grid->columns().count(), 8);
    EXPECT_TRUE(grid->columns().isDefault());
    EXPECT_EQ(grid->columns().column(1)->title().caption(), L"Обозначение");
    EXPECT_EQ(grid->rowCount(), 4);
    // cellText takes the row first and the column second, whereas cellRect below takes the column
    // first.
    EXPECT_EQ(grid->cellText(0, 1), firstDesignation);
    EXPECT_EQ(grid->cellText(3, 5), L"Петров");
    EXPECT_EQ(grid->cellText(0, 2), L"0,095") << "numbers show the user's decimal separator";

    applyMountLayout();
    EXPECT_TRUE(grid->cellRect(0, 0).isEmpty());
    // The extra pixel is the line drawn after the indicator.
    EXPECT_EQ(grid->cellRect(1, 0).left, DataGrid::indicatorWidth + 1) << "the hidden key column takes no room";
    EXPECT_EQ(grid->cellRect(1, 0).width(), 180);
    EXPECT_EQ(grid->selectedIndex(), 1) << "the selection leaves the hidden column";

    // Closed and opened again (as after adding a mount) and re-read: still hidden, still as wide.
    query.close();
    // A closed query has no rows, but the columns and their layout must survive until it opens
    // again.
    EXPECT_EQ(grid->rowCount(), 0);
    query.open();
    query.refresh();
    EXPECT_FALSE(grid->columns().column(0)->visible());
    EXPECT_EQ(grid->columns().column(1)->width(), 180);
    EXPECT_EQ(grid->cellText(1, 1), L"317053-3304021");

    // Other fields make new default columns.
    query.close();
    query.setSql("SELECT Обозначение, ФИО FROM Tab_Opory");
    query.open();
    ASSERT_EQ(grid->columns().count(), 2);
    EXPECT_TRUE(grid->columns().column(0)->visible());
    EXPECT_EQ(grid->cellText(2, 1), L"Петров");
}

TEST_F(DataGridTest, PaintsFixedCellsInTheFixedColourAndTheSelectedCellHighlighted)
{
    applyMountLayout();
    grid->setFixedColor(colors::SkyBlue);
    // The test never calls setFocus, so the highlight must not depend on the grid having the
    // focus.
    grid->setOptions(grid->options() | GridOption::AlwaysShowSelection);
    // Record 2 is row 1, and hiding column 0 left column 1 selected, so the highlighted cell is
    // column 1, row 1.
    query.setRecordNumber(2);
    const Rect title = grid->cellRect(2, -1);
    const Rect selected = grid->cellRect(1, 1);
    const Rect other = grid->cellRect(1, 2);
    // The sampled points lie just inside the top right corner, away from the text and the grid
    // lines. System colours pass through colorToRgb before the comparison; SkyBlue is compared as
    // it stands.
    EXPECT_EQ(gridPixel(title.right - 3, title.top + 3), static_cast<COLORREF>(colors::SkyBlue));
    EXPECT_EQ(gridPixel(selected.right - 2, selected.top + 2), static_cast<COLORREF>(colorToRgb(colors::Highlight)));
    EXPECT_EQ(gridPixel(other.right - 2, other.top + 2), static_cast<COLORREF>(colorToRgb(colors::Window)));
}

TEST_F(DataGridTest, KeysMouseAndWheelMoveTheCurrentRecordAndColumn)
{
    applyMountLayout();
    grid->setFocus();
    const HWND window = grid->handle();

    press(window, VK_DOWN);
    EXPECT_EQ(query.recordNumber(), 2);
    // With Ctrl, End and Home move between records; Home without Ctrl, further down, moves along
    // the row to the first visible column.
    press(window, VK_END, true);
    EXPECT_EQ(query.recordNumber(), 4);
    press(window, VK_DOWN);
    EXPECT_EQ(query.recordNumber(), 4) << "no move past the last record";
    press(window, VK_HOME, true);
    EXPECT_EQ(query.recordNumber(), 1);

    press(window, VK_RIGHT);
    EXPECT_EQ(grid->selectedIndex(), 2);
    press(window, VK_HOME);
    EXPECT_EQ(grid->selectedIndex(), 1);
    press(window, VK_LEFT);
    EXPECT_EQ(grid->selectedIndex(), 1) << "the hidden column is never selected";

    // Tab runs to the last column and on to the next row; Shift+Tab comes back.
    for (int i = 0; i < 7; ++i)
        press(window, VK_TAB);
    // Starting at column 1, six Tabs reach column 7 and the seventh wraps to column 1 of record 2.
    EXPECT_EQ(query.recordNumber(), 2);
    EXPECT_EQ(grid->selectedIndex(), 1);
    press(window, VK_TAB, false, true);
    EXPECT_EQ(query.recordNumber(), 1);
    EXPECT_EQ(grid->selectedIndex(), 7);
    // From the very first and the very last cell, Tab is left to the form to move on.
    EXPECT_EQ(grid->perform(cm::WantSpecialKey, VK_TAB), 1);
    // Column 7 is still selected, so going to the last record lands on the very last cell. The
    // answer 1 means the grid keeps the key, 0 that it lets it go.
    query.last();
    EXPECT_EQ(grid->perform(cm::WantSpecialKey, VK_TAB), 0);
    query.first();
    grid->setSelectedIndex(1);
    // perform sends only the key code, so Shift has to be set in the keyboard state for the grid
    // to see Shift+Tab.
    setModifiers(false, true);
    EXPECT_EQ(grid->perform(cm::WantSpecialKey, VK_TAB), 0);
    setModifiers(false, false);

    // Column 3 of row 2, so the click must select record 3 as well as the column.
    const Rect cell = grid->cellRect(3, 2);
    click(window, cell.left + 5, cell.top + 5);
    EXPECT_EQ(query.recordNumber(), 3);
    EXPECT_EQ(grid->selectedIndex(), 3);
    EXPECT_FALSE(grid->editorMode()) << "a click selects; only a click on the selected cell edits";

    // One wheel notch towards the user moves the current record on by one. SendMessageW returns
    // after the message is handled, so no pumping is needed here.
    SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(20, 20));
    EXPECT_EQ(query.recordNumber(), 4);
    SendMessageW(window, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(query.recordNumber(), 1);
}

TEST_F(DataGridTest, FollowsTheQueryWhenCodeMovesOrChangesIt)
{
    query.last();
    EXPECT_EQ(grid->currentRow(), 3);
    // This insert goes past the open query, so the grid learns of the row only through the
    // refresh.
    connection.execute("INSERT INTO Tab_Opory (Обозначение) VALUES ('6790-2004010')");
    query.refresh();
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->cellText(4, 1), L"6790-2004010");

    // Record 4 is still current, so the blank record takes row 3 and pushes 4790-2004010 down to
    // row 4.
    query.insert();
    EXPECT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(grid->currentRow(), 3) << "the new record shows where it is inserted";
    EXPECT_EQ(grid->cellText(3, 1), L"");
    EXPECT_EQ(grid->cellText(4, 1), L"4790-2004010");
    query.cancel();
    EXPECT_EQ(grid->rowCount(), 5);

    // Many rows: the grid scrolls to keep the current one in view.
    grid->setHeight(80);
    // The five rows do not fit in the lowered grid, so showing the last one has to move topRow off
    // 0.
    query.last();
    EXPECT_GT(grid->topRow(), 0);
    EXPECT_FALSE(grid->cellRect(1, grid->currentRow()).isEmpty());
    query.first();
    EXPECT_EQ(grid->topRow(), 0);
}

TEST_F(DataGridTest, AnInGridEditIsPostedWhenTheRowChanges)
{
    applyMountLayout();
    grid->setFocus();
    grid->setSelectedIndex(5);
    const HWND window = grid->handle();

    // All seven characters are posted to the grid's window before an editor exists, yet the editor
    // must end up with the whole word.
    type(window, L"Сидоров");
    ASSERT_TRUE(grid->editorMode());
    EXPECT_EQ(grid->editor()->text(), L"Сидоров") << "the first character replaces the text";
    EXPECT_EQ(query.state(), QueryState::Edit);
    // storedColumn reads the table through its own query, so it shows posted values, while
    // query.fieldByName shows the pending edit.
    EXPECT_EQ(storedColumn("ФИО")[0], "Иванов") << "nothing is posted while the row stays";

    // Enter closes the editor into the field; the record stays in edit until the row changes.
    press(grid->editor()->handle(), VK_RETURN);
    EXPECT_FALSE(grid->editorMode());
    EXPECT_EQ(query.state(), QueryState::Edit);
    EXPECT_EQ(query.fieldByName("ФИО").asText(), "Сидоров");
    EXPECT_EQ(storedColumn("ФИО")[0], "Иванов");
    press(window, VK_DOWN);
    EXPECT_EQ(query.state(), QueryState::Browse);
    EXPECT_EQ(query.recordNumber(), 2);
    EXPECT_EQ(storedColumn("ФИО")[0], "Сидоров");
    EXPECT_EQ(grid->cellText(0, 5), L"Сидоров");

    // Moving with the editor still open posts what it holds.
    type(window, L"Орлов");
    // The key goes to the editor's window, not the grid's. The text must reach the field and
    // record 2 must be posted before the move to record 1, hence the check of stored index 1.
    press(grid->editor()->handle(), VK_UP);
    EXPECT_FALSE(grid->editorMode());
    EXPECT_EQ(query.recordNumber(), 1);
    EXPECT_EQ(storedColumn("ФИО")[1], "Орлов");
    press(window, VK_DOWN);

    // F2 opens the editor on the text; Escape drops the edit.
    press(window, VK_F2);
    ASSERT_TRUE(grid->editorMode());
    EXPECT_EQ(grid->editor()->text(), L"Орлов");
    type(grid->editor()->handle(), L"x");
    press(grid->editor()->handle(), VK_ESCAPE);
    EXPECT_FALSE(grid->editorMode());
    EXPECT_EQ(query.state(), QueryState::Browse);
    // Leaving the row would post a pending edit, so the unchanged name afterwards proves that
    // Escape dropped it.
    press(window, VK_UP);
    EXPECT_EQ(storedColumn("ФИО")[1], "Орлов");
}

TEST_F(DataGridTest, AnEditTheColumnCannotTakeIsRefusedAndNothingMoves)
{
    applyMountLayout();
    grid->setFocus();
    // Column 2 holds the numeric length, so letters cannot be converted to its value.
    grid->setSelectedIndex(2);
    tk::test::ExceptionRecorder errors;

    type(grid->handle(), L"abc");
    // The move has to store the text first. That step fails, the recorder catches the error, and
    // the query stays on record 1 with the editor open.
    press(grid->editor()->handle(), VK_DOWN);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("Длина(m)"), std::string::npos) << errors.messages[0];
    EXPECT_EQ(query.recordNumber(), 1);
    EXPECT_TRUE(grid->editorMode()) << "the text stays for the user to mend";

    // Replaces the whole refused text at once; typed characters would be inserted into it.
    SetWindowTextW(grid->editor()->handle(), L"0,25");
    press(grid->editor()->handle(), VK_DOWN);
    EXPECT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(query.recordNumber(), 2);
    // The value was stored as a number and comes back with the comma the fixture's connection is
    // set to.
    EXPECT_EQ(storedColumn("Длина(m)")[0], "0,25");
}

TEST_F(DataGridTest, ReadOnlyGridsAndColumnsOpenNoEditor)
{
    applyMountLayout();
    grid->setFocus();
    // Editing is first switched off for the whole grid and tried by typing, then switched back on
    // with just the selected column read-only and tried with F2.
    grid->setOptions(grid->options() - GridOption::Editing);
    type(grid->handle(), L"x");
    EXPECT_FALSE(grid->editorMode());
    grid->setOptions(grid->options() | GridOption::Editing);
    grid->columns().column(1)->setReadOnly(true);
    press(grid->handle(), VK_F2);
    EXPECT_FALSE(grid->editorMode());
    EXPECT_EQ(query.state(), QueryState::Browse);
}

TEST_F(DataGridTest, CtrlDeleteAsksFirstThenDeletesTheCurrentRecord)
{
    grid->setFocus();
    query.setRecordNumber(2);
    // Arranged before the key press, because the box runs its own message loop and press does not
    // get control back until it is answered.
    answerNextMessageBox(IDNO);
    press(grid->handle(), VK_DELETE, true);
    EXPECT_EQ(storedColumn("Обозначение").size(), 4u);

    answerNextMessageBox(IDYES);
    press(grid->handle(), VK_DELETE, true);
    // Record 2, 317053-3304021, is gone; the others keep their key order.
    EXPECT_EQ(storedColumn("Обозначение"),
        (std::vector<std::string> { "418270-3304021", "5790-2004010", "4790-2004010" }));
    EXPECT_EQ(grid->rowCount(), 3);

    grid->setOptions(grid->options() - GridOption::ConfirmDelete);
    // No answer is arranged this time: without ConfirmDelete no box may appear, and one that did
    // would wait for an answer.
    press(grid->handle(), VK_DELETE, true);
    EXPECT_EQ(storedColumn("Обозначение").size(), 2u);
}

// A handler of the question's message loop deletes the query shown: the answer deletes nothing.
TEST_F(DataGridTest, CtrlDeleteAnsweredAfterTheQueryWentDeletesNothing)
{
    grid->setFocus();
    showOwnQueryDeletedAtNextMessageBox(IDYES);
    press(grid->handle(), VK_DELETE, true);
    // Longer than the 50 ms timer that deletes the query and answers the box, so both are over
    // before the checks.
    tk::test::pumpFor(100);
    EXPECT_EQ(source->query(), nullptr);
    EXPECT_EQ(storedColumn("Обозначение").size(), 4u);
}

TEST_F(DataGridTest, DraggingATitleEdgeResizesItsColumnAndTitleClicksAreReported)
{
    applyMountLayout();
    const HWND window = grid->handle();
    const Rect title = grid->cellRect(1, -1);
    // Posted by hand because click presses and releases at a single point. Pulling the right edge
    // of the 180 pixel column by 40 gives 220.
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(title.right, title.top + 5));
    PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(title.right + 40, title.top + 5));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(title.right + 40, title.top + 5));
    tk::test::pumpFor(10);
    EXPECT_EQ(grid->columns().column(1)->width(), 220);

    Column* clicked = nullptr;
    grid->onTitleClick = [&](Persistent*, Column* column) { clicked = column; };
    const Rect second = grid->cellRect(2, -1);
    // Twenty pixels in from the left is clear of the column's edge, so the press counts as a title
    // click and not as the start of a resize.
    click(window, second.left + 20, second.top + 5);
    EXPECT_EQ(clicked, nullptr) << "title clicks are off unless the options say so";
    grid->setOptions(grid->options() | GridOption::TitleClick);
    click(window, second.left + 20, second.top + 5);
    EXPECT_EQ(clicked, grid->columns().column(2));
}

TEST_F(DataGridTest, ADataSourceDestroyedFirstLeavesTheGridEmpty)
{
    // The pointer dangles from here on, so the test asks the grid and the navigator instead. The
    // repaints and query.next() then show that neither the controls nor the query still reach for
    // the deleted source.
    delete source;
    EXPECT_EQ(grid->dataSource(), nullptr);
    EXPECT_EQ(navigator->dataSource(), nullptr);
    EXPECT_EQ(grid->rowCount(), 0);
    grid->repaint();
    navigator->repaint();
    query.next();
}

// A program's listener, heard before the grid, may take the query from the data source as the
// query goes into edit mode: the grid, told of the edit after it, then shows no query.
TEST_F(DataGridTest, AListenerThatTakesTheQueryAwayAsItEditsLeavesTheGridEmpty)
{
    // Detaching the grid and attaching it again after subscribe puts the test's listener ahead of
    // the grid in the order of notification.
    grid->setDataSource(nullptr);
    source->subscribe([&](DataEvent event, int) {
        if (event == DataEvent::StateChanged)
            source->setQuery(nullptr);
    });
    grid->setDataSource(source);
    query.edit();
    EXPECT_EQ(grid->rowCount(), 0);
    grid->repaint();
}

// The open editor's OnChange deletes the query the grid shows (its data source hears nothing of
// it): the change finds no query to put into edit mode, and the grid shows none.
TEST_F(DataGridTest, AnEditorChangeWhoseHandlerDeletesTheQueryEditsNothing)
{
    // Owned by the test until the editor's handler deletes it; the fixture's own query stays open
    // and untouched.
    auto* own = new Query(connection);
    own->setSql("SELECT * FROM Tab_Opory");
    own->open();
    source->setQuery(own);
    grid->setFocus();
    press(grid->handle(), VK_F2);
    ASSERT_TRUE(grid->editorMode());
    // Set only once the editor is open, so opening it cannot trigger the delete. The exchange
    // clears the pointer first, so a second change would delete nothing, and a null pointer later
    // proves that the handler ran.
    grid->editor()->onChange = [&](Persistent*) { delete std::exchange(own, nullptr); };

    type(grid->editor()->handle(), L"x");

    EXPECT_EQ(own, nullptr);
    EXPECT_EQ(source->query(), nullptr);
    EXPECT_EQ(grid->rowCount(), 0);
    grid->repaint();
}
