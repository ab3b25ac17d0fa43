#pragma once
// Where a grid's cells are: an optional indicator column and title row that never scroll,
// then the shown data columns from the first scrolled-in one, and the rows from the top
// row. A line of one pixel follows each column and each row when lines are on. Columns
// are counted among the shown ones only (hidden columns take no place); the indicator is
// column -1 and the title row is row -1.

#include "toolkit/base/Rect.h"

#include <vector>

namespace tk::data {

enum class GridArea { None, Corner, Title, Indicator, Cell };

struct GridHit {
    GridArea area { GridArea::None };
    int column { -1 };
    int row { -1 };
    // The column whose right edge is under the point in the title row (for resizing); -1 when none.
    int edgeColumn { -1 };
};

struct GridGeometry {
    static constexpr int edgeTolerance = 3;

    std::vector<int> columnWidths;
    int indicatorWidth { 0 };
    int titleHeight { 0 };
    int rowHeight { 18 };
    bool columnLines { true };
    bool rowLines { true };
    int clientWidth { 0 };
    int clientHeight { 0 };
    int leftColumn { 0 };
    int topRow { 0 };

    int columnCount() const { return static_cast<int>(columnWidths.size()); }
    // Rows that fit whole below the titles; at least one.
    int visibleRowCount() const;
    // The left edge of a column, when it is scrolled in; the indicator's is 0.
    int columnLeft(int column) const;
    // The rectangle of a cell without its lines; empty for a column scrolled out.
    Rect cellRect(int column, int row) const;
    GridHit hitTest(Point point) const;

    // The top row that shows `row`, moving as little as possible from the current top row;
    // never past the last page of `rowCount` rows.
    int topRowShowing(int row, int rowCount) const;
    // The first scrolled-in column that shows `column` whole where it fits.
    int leftColumnShowing(int column) const;

private:
    int rowPitch() const { return rowHeight + (rowLines ? 1 : 0); }
    int columnPitch(int column) const;
    int fixedHeight() const;
    int fixedWidth() const;
};

} // namespace tk::data
