#include "toolkit/data/controls/GridGeometry.h"

#include <gtest/gtest.h>

using namespace tk::data;
using tk::Point;
using tk::Rect;

namespace {

// An indicator of 11, titles of 20, rows of 18, lines on: columns start at x = 12 and
// rows at y = 21, one row every 19 pixels.
GridGeometry threeColumns()
{
    GridGeometry geometry;
    geometry.columnWidths = { 100, 50, 80 };
    geometry.indicatorWidth = 11;
    geometry.titleHeight = 20;
    geometry.rowHeight = 18;
    geometry.clientWidth = 200;
    geometry.clientHeight = 21 + 5 * 19 + 10;
    return geometry;
}

} // namespace

TEST(GridGeometry, CellsFollowTheFixedPartsLinesAndScrolling)
{
    GridGeometry geometry = threeColumns();
    EXPECT_EQ(geometry.visibleRowCount(), 5);
    EXPECT_EQ(geometry.cellRect(0, 0), (Rect { 12, 21, 112, 39 }));
    EXPECT_EQ(geometry.cellRect(1, 2), (Rect { 113, 59, 163, 77 }));
    EXPECT_EQ(geometry.cellRect(-1, -1), (Rect { 0, 0, 11, 20 }));
    EXPECT_EQ(geometry.cellRect(2, -1), (Rect { 164, 0, 244, 20 }));

    geometry.leftColumn = 1;
    geometry.topRow = 3;
    EXPECT_TRUE(geometry.cellRect(0, 3).isEmpty());
    EXPECT_TRUE(geometry.cellRect(1, 2).isEmpty());
    EXPECT_EQ(geometry.cellRect(1, 3), (Rect { 12, 21, 62, 39 }));

    geometry.columnLines = geometry.rowLines = false;
    geometry.indicatorWidth = geometry.titleHeight = 0;
    EXPECT_EQ(geometry.cellRect(2, 4), (Rect { 50, 18, 130, 36 }));
    EXPECT_EQ(geometry.visibleRowCount(), 126 / 18);
}

TEST(GridGeometry, HitTestNamesTheAreaCellAndColumnEdge)
{
    const GridGeometry geometry = threeColumns();
    struct Case {
        Point point;
        GridArea area;
        int column;
        int row;
        int edgeColumn;
    };
    const Case cases[] = {
        { { 5, 5 }, GridArea::Corner, -1, -1, -1 },
        { { 5, 30 }, GridArea::Indicator, -1, 0, -1 },
        { { 50, 5 }, GridArea::Title, 0, -1, -1 },
        { { 110, 5 }, GridArea::Title, 0, -1, 0 },    // just inside the first column's right edge
        { { 114, 5 }, GridArea::Title, 1, -1, 0 },    // just past it
        { { 110, 30 }, GridArea::Cell, 0, 0, -1 },    // edges count in the title row only
        { { 113, 40 }, GridArea::Cell, 1, 1, -1 },
        { { 199, 120 }, GridArea::Cell, 2, 5, -1 },   // the part-shown row below the last whole one
        { { 200, 5 }, GridArea::None, -1, -1, -1 },   // outside the client area
        { { -1, 30 }, GridArea::None, -1, -1, -1 },
    };
    for (const Case& c : cases) {
        const GridHit hit = geometry.hitTest(c.point);
        SCOPED_TRACE(::testing::Message() << "at " << c.point.x << "," << c.point.y);
        EXPECT_EQ(hit.area, c.area);
        EXPECT_EQ(hit.column, c.column);
        EXPECT_EQ(hit.row, c.row);
        EXPECT_EQ(hit.edgeColumn, c.edgeColumn);
    }

    GridGeometry narrow = threeColumns();
    narrow.columnWidths = { 40 };
    const GridHit past = narrow.hitTest({ 54, 5 });
    EXPECT_EQ(past.area, GridArea::None);
    EXPECT_EQ(past.edgeColumn, 0) << "the last column's edge stays grabbable from its right";
}

TEST(GridGeometry, ScrollsAsLittleAsNeededToShowARowOrColumn)
{
    GridGeometry geometry = threeColumns();
    struct Case {
        int top;
        int row;
        int rowCount;
        int expectedTop;
    };
    const Case rows[] = {
        { 0, 3, 20, 0 },   // already shown
        { 0, 5, 20, 1 },   // one past the page: scroll by one
        { 10, 4, 20, 4 },  // above: becomes the top row
        { 0, 19, 20, 15 }, // the last row: the last page
        { 12, 18, 20, 14 },
        { 3, 1, 3, 0 },    // fewer rows than fit: never scrolled
    };
    for (const Case& c : rows) {
        geometry.topRow = c.top;
        EXPECT_EQ(geometry.topRowShowing(c.row, c.rowCount), c.expectedTop) << "top " << c.top << " row " << c.row;
    }

    // 188 pixels for the columns: 101 + 51 fit, the third needs the first scrolled out.
    EXPECT_EQ(geometry.leftColumnShowing(1), 0);
    EXPECT_EQ(geometry.leftColumnShowing(2), 1);
    geometry.leftColumn = 2;
    EXPECT_EQ(geometry.leftColumnShowing(0), 0);
    geometry.columnWidths = { 500, 500 };
    geometry.leftColumn = 0;
    EXPECT_EQ(geometry.leftColumnShowing(1), 1) << "a column wider than the grid becomes the first";
}
