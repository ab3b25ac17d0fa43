// How the grid draws itself: fixed title and indicator cells, the data cells with the
// selected one highlighted, and the lines between them.

#include "toolkit/data/Query.h"
#include "toolkit/data/controls/DataGrid.h"
#include "toolkit/data/controls/GridEditor.h"

#include <algorithm>
#include <array>

namespace tk::data {

namespace {

constexpr int textMargin = 2;
constexpr Color lineColor = colors::Silver;
constexpr Color fixedLineColor = colors::Gray;

// Goes halfway to white in each channel: 192 becomes (192 + 255) / 2 = 223, and 255 stays 255. The
// color is turned into plain RGB first, as the channels are read from that.
Color lighter(Color color)
{
    const Color plain = colorToRgb(color);
    return rgb(static_cast<std::uint8_t>((redOf(plain) + 255) / 2), static_cast<std::uint8_t>((greenOf(plain) + 255) / 2),
        static_cast<std::uint8_t>((blueOf(plain) + 255) / 2));
}

} // namespace

// One geometry serves all the steps, so titles, cells and lines agree on where things stand. The
// background goes first, over the whole client area, and is what shows beyond the last row and
// column.
void DataGrid::paint()
{
    Canvas& canvas = this->canvas();
    const GridGeometry layout = geometry();
    canvas.brush().setColor(effectiveColor());
    canvas.fillRect({ 0, 0, layout.clientWidth, layout.clientHeight });
    if (hasOption(GridOption::Titles))
        paintTitles(canvas, layout);
    paintCells(canvas, layout);
    paintLines(canvas, layout);
}

void DataGrid::drawFixedCell(Canvas& canvas, const Rect& rect, Color fill)
{
    canvas.brush().setStyle(BrushStyle::Solid);
    canvas.brush().setColor(fill);
    canvas.fillRect(rect);
    RECT edge { rect.left, rect.top, rect.right, rect.bottom };
    DrawEdge(canvas.handle(), &edge, BDR_RAISEDINNER, BF_RECT);
}

// Places the text by its measured size. In a cell from x = 100 to 180 a text 30 wide starts at 102
// on the left, at 148 on the right and at 125 in the center; the margin plays no part in
// centering.
void DataGrid::drawCellText(Canvas& canvas, const Rect& rect, const std::wstring& text, ColumnAlignment alignment)
{
    const int width = canvas.textWidth(text);
    const int height = canvas.textHeight(text);
    int x = rect.left + textMargin;
    if (alignment == ColumnAlignment::Right)
        x = rect.right - textMargin - width;
    else if (alignment == ColumnAlignment::Center)
        x = rect.left + (rect.width() - width) / 2;
    canvas.brush().setStyle(BrushStyle::Clear);
    canvas.textRect(rect, x, rect.top + (rect.height() - height) / 2, text);
    // The next cell's fill in paintCells() sets only the brush color and counts on the solid
    // style.
    canvas.brush().setStyle(BrushStyle::Solid);
}

void DataGrid::paintTitles(Canvas& canvas, const GridGeometry& layout)
{
    if (layout.indicatorWidth > 0)
        drawFixedCell(canvas, layout.cellRect(-1, -1), m_fixedColor);
    canvas.font().assign(m_titleFont);
    // A disabled grid uses textColor() for its titles too; otherwise the title font's own color
    // stays.
    if (!enabled())
        canvas.font().setColor(textColor());
    const std::vector<int> shown = shownColumns();
    // Here i is a shown position and shown[i] an index into m_columns, which is also what
    // m_hotTitle and m_pressedTitle hold; their -1 matches no column.
    for (int i = layout.leftColumn; i < layout.columnCount(); ++i) {
        const Rect rect = layout.cellRect(i, -1);
        if (rect.left >= layout.clientWidth)
            break;
        const Column& column = *m_columns.column(shown[i]);
        const bool hot = shown[i] == m_hotTitle || shown[i] == m_pressedTitle;
        drawFixedCell(canvas, rect, hot ? lighter(m_fixedColor) : m_fixedColor);
        drawCellText(canvas, rect, column.title().caption(), column.title().alignment());
    }
}

void DataGrid::paintIndicator(Canvas& canvas, const GridGeometry& layout, int row)
{
    const Rect rect = layout.cellRect(-1, row);
    drawFixedCell(canvas, rect, m_fixedColor);
    // Past this point the row is the current record's. Rows come from rowCount(), which is 0 while
    // the query is closed, so the state read below is that of an open query.
    if (row != currentRow())
        return;
    const QueryState state = query()->state();
    canvas.pen().setColor(colors::Black);
    canvas.brush().setColor(colors::Black);
    const int middleX = rect.left + rect.width() / 2;
    const int middleY = rect.top + rect.height() / 2;
    if (state == QueryState::Insert) {
        // An asterisk: the record is new.
        canvas.moveTo(middleX - 3, middleY);
        // A GDI line leaves out its end point, so each stroke ends one past its last pixel: from
        // -3 to +4 it covers -3 to +3, seven pixels centered on the middle.
        canvas.lineTo(middleX + 4, middleY);
        canvas.moveTo(middleX, middleY - 3);
        canvas.lineTo(middleX, middleY + 4);
        canvas.moveTo(middleX - 2, middleY - 2);
        canvas.lineTo(middleX + 3, middleY + 3);
        canvas.moveTo(middleX + 2, middleY - 2);
        canvas.lineTo(middleX - 3, middleY + 3);
    } else if (state == QueryState::Edit) {
        // An I-beam: the record is being edited.
        canvas.moveTo(middleX, middleY - 4);
        canvas.lineTo(middleX, middleY + 5);
        canvas.moveTo(middleX - 2, middleY - 4);
        canvas.lineTo(middleX + 3, middleY - 4);
        canvas.moveTo(middleX - 2, middleY + 4);
        canvas.lineTo(middleX + 3, middleY + 4);
    } else {
        // A triangle pointing at the current record.
        const std::array<Point, 3> arrow { Point { middleX - 2, middleY - 4 }, Point { middleX + 2, middleY },
            Point { middleX - 2, middleY + 4 } };
        canvas.polygon(arrow);
    }
}

void DataGrid::paintCells(Canvas& canvas, const GridGeometry& layout)
{
    // This is the row to stop before, with one row added for a row cut off at the bottom. With top
    // row 10, 5 visible rows and 100 records it is 16, so rows 10 to 15 are drawn.
    const int rows = std::min(rowCount(), layout.topRow + layout.visibleRowCount() + 1);
    const std::vector<int> shown = shownColumns();
    // Focus in the editor counts as focus in the grid, so the current record stays highlighted
    // while a cell is edited.
    const bool showSelection = focused() || (m_editor != nullptr && m_editor->focused())
        || hasOption(GridOption::AlwaysShowSelection);
    canvas.font().assign(font());
    for (int row = layout.topRow; row < rows; ++row) {
        if (layout.indicatorWidth > 0)
            paintIndicator(canvas, layout, row);
        const bool currentRecord = row == currentRow();
        for (int i = layout.leftColumn; i < layout.columnCount(); ++i) {
            const Rect rect = layout.cellRect(i, row);
            if (rect.left >= layout.clientWidth)
                break;
            const bool selected = showSelection && currentRecord
                && (shown[i] == m_selectedIndex || hasOption(GridOption::RowSelect));
            canvas.brush().setColor(selected ? colors::Highlight : effectiveColor());
            canvas.fillRect(rect);
            canvas.font().setColor(selected ? colors::HighlightText : textColor());
            const Column& column = *m_columns.column(shown[i]);
            drawCellText(canvas, rect, cellText(row, shown[i]), column.alignment());
        }
    }
}

void DataGrid::paintLines(Canvas& canvas, const GridGeometry& layout)
{
    // A count of rows here, not a limit as in paintCells(). It falls below 0 when the top row lies
    // past the last record, so the next line raises it to 0; the data then ends where the top row
    // would begin.
    const int rows = std::min(rowCount() - layout.topRow, layout.visibleRowCount() + 1);
    const int dataBottom = layout.cellRect(-1, layout.topRow + std::max(rows, 0)).top;
    const int titleBottom = layout.titleHeight;
    int right = layout.indicatorWidth;
    canvas.pen().setWidth(1);
    if (layout.columnLines) {
        // Draws one line in two colors, the second part going on from where the first ended. With
        // row lines the darker part is one pixel longer, to take in the line under the titles at
        // titleBottom.
        auto verticalLine = [&](int x) {
            canvas.pen().setColor(fixedLineColor);
            canvas.moveTo(x, 0);
            canvas.lineTo(x, titleBottom + (layout.rowLines ? 1 : 0));
            canvas.pen().setColor(lineColor);
            canvas.lineTo(x, dataBottom);
        };
        if (layout.indicatorWidth > 0)
            verticalLine(right);
        for (int i = layout.leftColumn; i < layout.columnCount() && right < layout.clientWidth; ++i) {
            right = layout.cellRect(i, -1).right;
            verticalLine(right);
        }
    } else if (layout.columnCount() > 0) {
        // Without column lines the loop above does not run, but the row lines still need to know
        // where the last column ends.
        right = layout.cellRect(layout.columnCount() - 1, -1).right;
    }
    if (!layout.rowLines)
        return;
    if (titleBottom > 0) {
        canvas.pen().setColor(fixedLineColor);
        canvas.moveTo(0, titleBottom);
        // The extra pixel brings the line up to and including x = right, where the last column
        // line stands.
        canvas.lineTo(right + 1, titleBottom);
    }
    canvas.pen().setColor(lineColor);
    for (int row = layout.topRow; row < layout.topRow + rows; ++row) {
        const int y = layout.cellRect(-1, row).bottom;
        canvas.moveTo(0, y);
        canvas.lineTo(right + 1, y);
    }
}

} // namespace tk::data
