#pragma once
// The column layouts of the window's three data grids: the key column hidden, the others
// at fixed widths. They are applied again whenever a grid's query is reopened.

namespace tk::data {
class DataGrid;
}

namespace app {

// One of the two mount grids.
void layOutMountGrid(tk::data::DataGrid& grid);
// The input-set grid.
void layOutInputSetGrid(tk::data::DataGrid& grid);

} // namespace app
