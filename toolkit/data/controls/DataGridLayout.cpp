// Where the grid's rows and columns stand, how it scrolls, and its scroll bars.

#include "toolkit/data/Query.h"
#include "toolkit/data/controls/DataGrid.h"
#include "toolkit/data/controls/GridEditor.h"
#include "toolkit/base/ComponentWatch.h"

#include <algorithm>

namespace tk::data {

namespace {

// A row fits the font's text with a little room above and below.
constexpr int rowPadding = 4;

int textHeightOf(Canvas& canvas, const Font& font)
{
    canvas.font().assign(font);
    return canvas.textHeight(L"Ag");
}

} // namespace

// Maps shown positions to indexes into m_columns: with columns 0, 1 and 2 and column 1 hidden the
// result is {0, 2}, so shown position 1 is column 2. GridGeometry and selectShown() work in shown
// positions, m_selectedIndex and m_hotTitle in collection indexes; the two differ once a column is
// hidden.
std::vector<int> DataGrid::shownColumns() const
{
    std::vector<int> shown;
    for (int i = 0; i < m_columns.count(); ++i) {
        if (m_columns.column(i)->visible())
            shown.push_back(i);
    }
    return shown;
}

int DataGrid::shownIndexOf(int column) const
{
    const std::vector<int> shown = shownColumns();
    const auto found = std::find(shown.begin(), shown.end(), column);
    return found == shown.end() ? -1 : static_cast<int>(found - shown.begin());
}

GridGeometry DataGrid::geometry() const
{
    GridGeometry layout;
    for (const int column : shownColumns())
        layout.columnWidths.push_back(m_columns.column(column)->width());
    layout.indicatorWidth = hasOption(GridOption::Indicator) ? indicatorWidth : 0;
    layout.titleHeight = hasOption(GridOption::Titles) ? m_titleHeight : 0;
    layout.rowHeight = m_rowHeight;
    layout.columnLines = hasOption(GridOption::ColumnLines);
    layout.rowLines = hasOption(GridOption::RowLines);
    layout.clientWidth = clientWidth();
    layout.clientHeight = clientHeight();
    // m_leftColumn can outlast columns that were hidden: at 4 with two columns shown the layout
    // starts at 1, and with none shown at 0. The member itself keeps its value.
    layout.leftColumn = std::min(m_leftColumn, std::max(layout.columnCount() - 1, 0));
    layout.topRow = m_topRow;
    return layout;
}

void DataGrid::measureRows()
{
    canvas().measureOnScreen([this] {
        m_rowHeight = textHeightOf(canvas(), font()) + rowPadding;
        m_titleHeight = textHeightOf(canvas(), m_titleFont) + rowPadding;
    });
    invalidate();
    scrollToCurrent();
}

void DataGrid::scrollToCurrent()
{
    const GridGeometry layout = geometry();
    // No current record (-1) counts as row 0. Both offsets are set before the scroll bars and the
    // editor are updated, as these depend on them.
    m_topRow = layout.topRowShowing(std::max(currentRow(), 0), rowCount());
    const int shownIndex = shownIndexOf(m_selectedIndex);
    if (shownIndex >= 0)
        m_leftColumn = layout.leftColumnShowing(shownIndex);
    updateScrollBars();
    if (m_editorShown)
        placeEditor();
}

void DataGrid::updateScrollBars()
{
    if (!handleAllocated())
        return;
    const GridGeometry layout = geometry();
    // A range of 0 to 0 with SIF_DISABLENOSCROLL shows the bar disabled instead of removing it.
    SCROLLINFO vertical { sizeof(SCROLLINFO), SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0 };
    // The thumb stands for the current record, not for the top row. With a page of 1 it can reach
    // nMax itself: 100 records give the positions 0 to 99.
    if (rowCount() > layout.visibleRowCount()) {
        vertical.nMax = rowCount() - 1;
        vertical.nPage = 1;
        vertical.nPos = std::max(currentRow(), 0);
    }
    SetScrollInfo(handle(), SB_VERT, &vertical, TRUE);
    SCROLLINFO horizontal { sizeof(SCROLLINFO), SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0 };
    const bool fits = layout.columnCount() == 0 || layout.leftColumnShowing(layout.columnCount() - 1) == 0;
    if (!fits || m_leftColumn > 0) {
        horizontal.nMax = layout.columnCount() - 1;
        horizontal.nPage = 1;
        horizontal.nPos = m_leftColumn;
    }
    SetScrollInfo(handle(), SB_HORZ, &horizontal, TRUE);
}

void DataGrid::scrollVertically(int code)
{
    // A page keeps one row in common with the last view: 10 visible rows move by 9. The lower
    // bound of 1 keeps a very low grid moving.
    const int page = std::max(visibleRowCount() - 1, 1);
    switch (code) {
    case SB_LINEUP:
        moveBy(-1);
        break;
    case SB_LINEDOWN:
        moveBy(1);
        break;
    case SB_PAGEUP:
        moveBy(-page);
        break;
    case SB_PAGEDOWN:
        moveBy(page);
        break;
    case SB_TOP:
        moveToRow(0);
        break;
    case SB_BOTTOM:
        moveToRow(rowCount() - 1);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The scroll message carries only 16 bits of the thumb's position; nTrackPos has 32, which
        // rows past 65535 need.
        SCROLLINFO info { sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0 };
        GetScrollInfo(handle(), SB_VERT, &info);
        moveToRow(info.nTrackPos);
        break;
    }
    default:
        break;
    }
}

// Moves the view by whole columns and leaves the selected column alone, unlike the vertical bar,
// which moves the current record. Line and page codes both go one column.
void DataGrid::scrollHorizontally(int code)
{
    const int count = static_cast<int>(shownColumns().size());
    int left = m_leftColumn;
    switch (code) {
    case SB_LINELEFT:
    case SB_PAGELEFT:
        --left;
        break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT:
        ++left;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info { sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0 };
        GetScrollInfo(handle(), SB_HORZ, &info);
        left = info.nTrackPos;
        break;
    }
    default:
        return;
    }
    // std::clamp requires an upper bound that is not below the lower one, hence the inner max;
    // with no column shown the result is 0.
    left = std::clamp(left, 0, std::max(count - 1, 0));
    if (left == m_leftColumn)
        return;
    m_leftColumn = left;
    updateScrollBars();
    invalidate();
    if (m_editorShown)
        placeEditor();
}

// Positions outside the list are ignored, so keyDown() can pass the -1 it gets as the last
// position when no column is shown. Selecting the current column again leaves an open editor open.
void DataGrid::selectShown(int shownIndex)
{
    const std::vector<int> shown = shownColumns();
    if (shownIndex < 0 || shownIndex >= static_cast<int>(shown.size()) || shown[shownIndex] == m_selectedIndex)
        return;
    // Closing the editor runs handlers that may delete the grid.
    const ComponentWatch<DataGrid> alive(this);
    // The editor closes before m_selectedIndex changes, as its text belongs to the column selected
    // so far.
    setEditorMode(false);
    if (!alive)
        return;
    m_selectedIndex = shown[shownIndex];
    invalidate();
    scrollToCurrent();
}

void DataGrid::createParams(CreateParams& params)
{
    DataBoundControl::createParams(params);
    params.style |= WS_VSCROLL | WS_HSCROLL;
    params.exStyle |= WS_EX_CLIENTEDGE;
}

void DataGrid::createHandle()
{
    // The window has to exist first: without a handle updateScrollBars() returns before it sets
    // the bars.
    DataBoundControl::createHandle();
    measureRows();
}

void DataGrid::cmFontChanged(Message& message)
{
    DataBoundControl::cmFontChanged(message);
    measureRows();
}

void DataGrid::resize()
{
    // OnResize may delete the grid.
    const ComponentWatch<DataGrid> alive(this);
    DataBoundControl::resize();
    if (alive)
        scrollToCurrent();
}

} // namespace tk::data
