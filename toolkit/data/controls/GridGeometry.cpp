/*
 * Converts between cells and pixels from the sizes and scroll positions held in the struct.
 * cellRect and hitTest build on the same fixed sizes and pitches, a pitch being a size plus its
 * line, so both agree on where a cell is. The two "Showing" methods only compute a scroll
 * position; storing it in topRow or leftColumn is left to the caller.
 */
#include "toolkit/data/controls/GridGeometry.h"

#include <algorithm>

namespace tk::data {

int GridGeometry::fixedWidth() const
{
    return indicatorWidth > 0 ? indicatorWidth + (columnLines ? 1 : 0) : 0;
}

int GridGeometry::fixedHeight() const
{
    return titleHeight > 0 ? titleHeight + (rowLines ? 1 : 0) : 0;
}

int GridGeometry::columnPitch(int column) const
{
    return columnWidths[static_cast<size_t>(column)] + (columnLines ? 1 : 0);
}

int GridGeometry::visibleRowCount() const
{
    // With a client height of 200, titles and rows of 18 and lines on, (200 - 19) / 19 gives 9
    // whole rows. The inner max keeps a zero pitch from dividing.
    return std::max(1, (clientHeight - fixedHeight()) / std::max(1, rowPitch()));
}

int GridGeometry::columnLeft(int column) const
{
    if (column < 0)
        return 0;
    int left = fixedWidth();
    for (int i = leftColumn; i < column; ++i)
        left += columnPitch(i);
    return left;
}

Rect GridGeometry::cellRect(int column, int row) const
{
    if (column >= columnCount() || (column >= 0 && column < leftColumn) || row < -1 || (row >= 0 && row < topRow))
        return {};
    const int left = columnLeft(column);
    const int width = column < 0 ? indicatorWidth : columnWidths[static_cast<size_t>(column)];
    const int top = row < 0 ? 0 : fixedHeight() + (row - topRow) * rowPitch();
    const int height = row < 0 ? titleHeight : rowHeight;
    return { left, top, left + width, top + height };
}

GridHit GridGeometry::hitTest(Point point) const
{
    GridHit hit;
    if (point.x < 0 || point.y < 0 || point.x >= clientWidth || point.y >= clientHeight)
        return hit;
    const bool inTitles = point.y < fixedHeight();
    // The number of records is not known here, so a point below the last one still gets a row
    // number; the caller has to compare it with the count.
    if (!inTitles)
        hit.row = topRow + (point.y - fixedHeight()) / std::max(1, rowPitch());
    int left = fixedWidth();
    if (point.x >= left) {
        for (int column = leftColumn; column < columnCount(); ++column) {
            const int right = left + columnWidths[static_cast<size_t>(column)];
            // Tested before the column is settled, so that a point just past an edge still finds
            // it. If column 0 ends at 62, x = 64 lies in column 1 but reports edgeColumn 0.
            if (inTitles && point.x >= right - edgeTolerance && point.x <= right + edgeTolerance)
                hit.edgeColumn = column;
            if (point.x < left + columnPitch(column)) {
                hit.column = column;
                break;
            }
            left += columnPitch(column);
        }
        // Right of the last column: only its edge counts.
        if (hit.column < 0)
            return { GridArea::None, -1, -1, hit.edgeColumn };
    }
    const bool inIndicator = point.x < fixedWidth();
    if (inTitles)
        hit.area = inIndicator ? GridArea::Corner : GridArea::Title;
    else
        hit.area = inIndicator ? GridArea::Indicator : GridArea::Cell;
    return hit;
}

int GridGeometry::topRowShowing(int row, int rowCount) const
{
    const int visible = visibleRowCount();
    int top = topRow;
    if (row < top)
        top = row;
    else if (row >= top + visible)
        top = row - visible + 1;
    // With 9 rows visible from top 0, row 9 asks for top 1; with 10 rows in all, 1 is also the
    // highest top allowed. Fewer rows than fit give 0.
    return std::clamp(top, 0, std::max(0, rowCount - visible));
}

int GridGeometry::leftColumnShowing(int column) const
{
    if (column < leftColumn)
        return std::max(column, 0);
    int left = leftColumn;
    const int space = clientWidth - fixedWidth();
    auto spanWidth = [this](int from, int to) {
        int width = 0;
        for (int i = from; i <= to; ++i)
            width += columnPitch(i);
        return width;
    };
    // Stops at the column itself at the latest, so one wider than the space becomes the first
    // column and is cut off at the right.
    while (left < column && spanWidth(left, column) > space)
        ++left;
    return left;
}

} // namespace tk::data
