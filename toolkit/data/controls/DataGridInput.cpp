// How the grid answers the keyboard, the mouse, the wheel and its scroll bars.

#include "toolkit/data/Query.h"
#include "toolkit/data/controls/DataGrid.h"
#include "toolkit/data/controls/GridEditor.h"
#include "toolkit/base/ComponentWatch.h"

#include <algorithm>
#include <optional>

namespace tk::data {

namespace {

// The narrowest a column can be dragged.
constexpr int minimumColumnWidth = 4;

} // namespace

void DataGrid::dispatch(Message& message)
{
    switch (message.msg) {
    case WM_VSCROLL:
        scrollVertically(LOWORD(message.wParam));
        message.result = 0;
        return;
    case WM_HSCROLL:
        scrollHorizontally(LOWORD(message.wParam));
        message.result = 0;
        return;
    default:
        DataBoundControl::dispatch(message);
    }
}

void DataGrid::wmGetDlgCode(Message& message)
{
    // Tab stays in the grid while there is a cell to go to, as cmWantSpecialKey answers.
    const bool keepsTab = hasOption(GridOption::Tabs) && tabTarget(keyboardShiftState().contains(Shift::Shift));
    message.result = DLGC_WANTARROWS | DLGC_WANTCHARS | (keepsTab ? DLGC_WANTTAB : 0);
}

void DataGrid::cmWantSpecialKey(Message& message)
{
    const Query* shown = query();
    const bool editing = m_editorShown || (shown != nullptr && shown->isOpen() && shown->state() != QueryState::Browse);
    switch (message.wParam) {
    case VK_TAB:
        // Tab stays in the grid while there is a cell to go to; from the last (or, going
        // back, the first) cell it moves on to the next control.
        message.result = hasOption(GridOption::Tabs) && tabTarget(keyboardShiftState().contains(Shift::Shift)) ? 1 : 0;
        break;
    case VK_RETURN:
        message.result = hasOption(GridOption::Editing) ? 1 : 0;
        break;
    case VK_ESCAPE:
        message.result = editing ? 1 : 0;
        break;
    default:
        message.result = 0;
    }
}

// The grid's key and mouse handling goes on after the control's events, the data source's
// listeners and the editor's handlers only if they left the grid.

void DataGrid::keyDown(WORD& key, ShiftState shift)
{
    const ComponentWatch<DataGrid> alive(this);
    DataBoundControl::keyDown(key, shift);
    if (!alive || key == 0 || !hasRecords())
        return;
    const std::vector<int> shown = shownColumns();
    const int shownIndex = shownIndexOf(m_selectedIndex);
    const int lastShown = static_cast<int>(shown.size()) - 1;
    const int page = std::max(visibleRowCount() - 1, 1);
    const bool ctrl = shift.contains(Shift::Ctrl);
    switch (key) {
    case VK_UP:
        moveBy(-1);
        break;
    case VK_DOWN:
        moveBy(1);
        break;
    case VK_PRIOR:
        moveBy(-page);
        break;
    case VK_NEXT:
        moveBy(page);
        break;
    case VK_HOME:
        if (ctrl)
            moveToRow(0);
        else
            selectShown(0);
        break;
    case VK_END:
        if (ctrl)
            moveToRow(rowCount() - 1);
        else
            selectShown(lastShown);
        break;
    case VK_LEFT:
        selectShown(std::max(shownIndex - 1, 0));
        break;
    case VK_RIGHT:
        selectShown(std::min(shownIndex + 1, lastShown));
        break;
    case VK_TAB: {
        const auto target = hasOption(GridOption::Tabs) ? tabTarget(shift.contains(Shift::Shift)) : std::nullopt;
        if (!target)
            return;
        moveToRow(target->row);
        if (!alive)
            return;
        selectShown(target->shownColumn);
        break;
    }
    case VK_F2:
        setEditorMode(!m_editorShown);
        break;
    case VK_RETURN:
        setEditorMode(!m_editorShown);
        break;
    case VK_ESCAPE:
        hideEditor();
        if (!alive)
            return;
        // OnEnter may have deleted the data source as the editor closed.
        if (Query* edited = query(); edited != nullptr && edited->state() != QueryState::Browse)
            edited->cancel();
        break;
    case VK_DELETE:
        if (!ctrl)
            return;
        deleteCurrent();
        break;
    default:
        return;
    }
    key = 0;
}

void DataGrid::keyPress(wchar_t& key)
{
    const ComponentWatch<DataGrid> alive(this);
    DataBoundControl::keyPress(key);
    if (!alive)
        return;
    if (key != 0 && m_editorShown) {
        // Typed ahead while the editor was opening: the text is the editor's.
        SendMessageW(m_editor->handle(), WM_CHAR, key, 0);
        key = 0;
        return;
    }
    // A typed character opens the editor with that character in place of the text.
    if (key >= L' ' && canEditSelected()) {
        const std::wstring typed(1, key);
        showEditor(&typed);
        key = 0;
    }
}

std::optional<DataGrid::CellPosition> DataGrid::tabTarget(bool backwards) const
{
    // Tab runs through the columns and on to the next row; Shift+Tab runs back.
    const int shownIndex = shownIndexOf(m_selectedIndex);
    const int lastShown = static_cast<int>(shownColumns().size()) - 1;
    const int row = currentRow();
    if (!hasRecords() || shownIndex < 0)
        return std::nullopt;
    if (backwards) {
        if (shownIndex > 0)
            return CellPosition { row, shownIndex - 1 };
        if (row > 0)
            return CellPosition { row - 1, lastShown };
    } else {
        if (shownIndex < lastShown)
            return CellPosition { row, shownIndex + 1 };
        if (row < rowCount() - 1)
            return CellPosition { row + 1, 0 };
    }
    return std::nullopt;
}

void DataGrid::editorKey(WORD key, ShiftState shift)
{
    WORD passed = key;
    keyDown(passed, shift);
}

void DataGrid::mouseDown(MouseButton button, ShiftState shift, int x, int y)
{
    const ComponentWatch<DataGrid> alive(this);
    DataBoundControl::mouseDown(button, shift, x, y);
    if (!alive || button != MouseButton::Left)
        return;
    // The focus runs OnEnter.
    if (canFocus() && !focused())
        setFocus();
    if (!alive)
        return;
    const GridGeometry layout = geometry();
    const GridHit hit = layout.hitTest({ x, y });
    if (hit.edgeColumn >= 0 && hasOption(GridOption::ColumnResize)) {
        m_resizingColumn = shownColumns()[hit.edgeColumn];
        return;
    }
    if (hit.area == GridArea::Title && hasOption(GridOption::TitleClick)) {
        m_pressedTitle = shownColumns()[hit.column];
        invalidate();
        return;
    }
    if ((hit.area != GridArea::Cell && hit.area != GridArea::Indicator) || hit.row >= rowCount())
        return;
    const bool sameCell = hit.row == currentRow() && hit.area == GridArea::Cell && shownColumns()[hit.column] == m_selectedIndex;
    moveToRow(hit.row);
    if (!alive)
        return;
    // Selecting another column runs handlers; then the click was on no selected cell, and
    // nothing below touches the grid. On the selected cell nothing runs before the editor opens.
    if (hit.area == GridArea::Cell)
        selectShown(hit.column);
    // A click on the cell that was selected already opens its editor.
    if (sameCell && canEditSelected() && !m_editorShown)
        showEditor();
}

void DataGrid::mouseMove(ShiftState shift, int x, int y)
{
    const ComponentWatch<DataGrid> alive(this);
    DataBoundControl::mouseMove(shift, x, y);
    if (!alive)
        return;
    if (m_resizingColumn >= 0) {
        const Rect title = geometry().cellRect(shownIndexOf(m_resizingColumn), -1);
        m_columns.column(m_resizingColumn)->setWidth(std::max(x - title.left, minimumColumnWidth));
        return;
    }
    if (!hasOption(GridOption::TitleHotTrack))
        return;
    const GridHit hit = geometry().hitTest({ x, y });
    const int hot = hit.area == GridArea::Title ? shownColumns()[hit.column] : -1;
    if (hot != m_hotTitle) {
        m_hotTitle = hot;
        invalidate();
    }
}

void DataGrid::mouseUp(MouseButton button, ShiftState shift, int x, int y)
{
    const ComponentWatch<DataGrid> alive(this);
    DataBoundControl::mouseUp(button, shift, x, y);
    if (!alive)
        return;
    if (m_resizingColumn >= 0) {
        m_resizingColumn = -1;
        return;
    }
    if (m_pressedTitle < 0)
        return;
    const int pressed = m_pressedTitle;
    m_pressedTitle = -1;
    invalidate();
    const GridHit hit = geometry().hitTest({ x, y });
    if (hit.area == GridArea::Title && shownColumns()[hit.column] == pressed)
        onTitleClick(this, m_columns.column(pressed));
}

void DataGrid::cmMouseLeave(Message& message)
{
    // The hot title cools before OnMouseLeave runs, as it may delete the grid.
    if (m_hotTitle >= 0) {
        m_hotTitle = -1;
        invalidate();
    }
    DataBoundControl::cmMouseLeave(message);
}

bool DataGrid::mouseWheel(ShiftState shift, int delta, POINT screenPoint)
{
    const ComponentWatch<DataGrid> alive(this);
    if (DataBoundControl::mouseWheel(shift, delta, screenPoint) || !alive)
        return true;
    moveBy(delta > 0 ? -1 : 1);
    return true;
}

void DataGrid::wmSetCursor(Message& message)
{
    if (LOWORD(message.lParam) == HTCLIENT && hasOption(GridOption::ColumnResize)) {
        POINT point {};
        GetCursorPos(&point);
        ScreenToClient(handle(), &point);
        if (m_resizingColumn >= 0 || geometry().hitTest({ point.x, point.y }).edgeColumn >= 0) {
            SetCursor(cursorHandle(Cursor::SizeWE));
            message.result = TRUE;
            return;
        }
    }
    DataBoundControl::wmSetCursor(message);
}

void DataGrid::wmKillFocus(Message& message)
{
    // Dropping an inserted record runs the data source's listeners, which may delete the grid.
    const ComponentWatch<DataGrid> alive(this);
    focusLeaving(reinterpret_cast<HWND>(message.wParam));
    if (alive)
        DataBoundControl::wmKillFocus(message);
}

void DataGrid::focusLeaving(HWND next)
{
    // Focus moving between the grid and its editor stays in the grid.
    if (next == nullptr || (handleAllocated() && next == handle())
        || (m_editor != nullptr && m_editor->handleAllocated() && next == m_editor->handle()))
        return;
    // Leaving the grid drops a record inserted and not yet written to.
    Query* shown = query();
    if (hasOption(GridOption::CancelOnExit) && shown != nullptr && shown->isOpen()
        && shown->state() == QueryState::Insert && !shown->modified() && !m_editorModified)
        shown->cancel();
}

} // namespace tk::data
