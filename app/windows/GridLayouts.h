#pragma once
// The column layouts of the window's three data grids: the key column hidden, the others
// at fixed widths. They are applied again whenever a grid's query is reopened.

#include <string_view>

namespace app {

class MainWindow;

// A mount grid ("DBGridСпереди" or "DBGridСзади").
void layOutMountGrid(MainWindow& window, std::string_view grid);
// The input-set grid "DBGridData".
void layOutInputSetGrid(MainWindow& window);

} // namespace app
