/*
 * Applies fixed column widths to the window's grids through one shared routine, which takes the
 * grid and its table of widths.
 */
#include "app/windows/GridLayouts.h"

#include "toolkit/data/controls/DataGrid.h"

#include <span>

namespace app {

namespace {

// The tables start at column 1: 180 here is the width of the column right after the hidden key.
constexpr int mountColumnWidths[] { 180, 160, 100, 160, 150, 120, 100 };
constexpr int inputSetColumnWidths[] { 120, 100, 60, 60, 100, 100, 100, 80, 80, 80, 80, 120, 60, 60, 60, 60, 60, 60, 70,
                                       70, 60, 50, 80, 90, 80, 60, 150, 120, 200, 200, 80, 160, 160, 160, 160, 160, 160 };

// Hides column 0 (the key) and sizes the columns after it, as far as the grid has them.
void layOut(tk::data::DataGrid& grid, std::span<const int> widths)
{
    tk::data::GridColumns& columns = grid.columns();
    if (tk::data::Column* key = columns.column(0))
        key->setVisible(false);
    // A column the grid lacks comes back as null and is skipped, so a table longer than the grid
    // does no harm.
    for (size_t i = 0; i < widths.size(); ++i) {
        if (tk::data::Column* column = columns.column(static_cast<int>(i) + 1))
            column->setWidth(widths[i]);
    }
}

} // namespace

void layOutMountGrid(tk::data::DataGrid& grid)
{
    layOut(grid, mountColumnWidths);
}

void layOutInputSetGrid(tk::data::DataGrid& grid)
{
    layOut(grid, inputSetColumnWidths);
}

} // namespace app
