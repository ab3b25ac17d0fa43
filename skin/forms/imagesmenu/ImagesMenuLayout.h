#pragma once
// The arithmetic of an images menu's grid, free of windows: the cells of its entries (images
// in rows of a fixed number of columns, full-width buttons and headers), the window's size,
// where it opens beside a rectangle, the entry under a point and the entry the arrow keys
// reach. Headers are never hit nor focused.

#include "toolkit/base/Rect.h"

#include <span>
#include <vector>

namespace skin {

enum class ImagesMenuEntry { Image, Button, Header };

struct ImagesGrid {
    tk::Size image {};
    int columns = 1;
    // The first cell's top-left corner: (5, 5) in the default look, the skin's items area.
    tk::Point start { 5, 5 };
    // A header's height; 0 for the height of an image cell.
    int headerHeight = 0;
};

// One cell per entry, in window coordinates: image cells of W + 10 by H + 10 side by side,
// rows H + 11 apart; a button or a header takes a row of its own.
std::vector<tk::Rect> imagesMenuCells(std::span<const ImagesMenuEntry> entries, const ImagesGrid& grid);

// The window of the grid: 5-pixel margins in the default look, or a skin's window picture
// whose items area is stretched to the grid (pictureItems empty for the default look).
struct ImagesMenuFrame {
    tk::Size picture {};
    tk::Rect pictureItems {};
    bool skinned = false;
};
tk::Size imagesMenuWindowSize(std::span<const tk::Rect> cells, const ImagesGrid& grid, const ImagesMenuFrame& frame);

// The grid's top-left corner: below the rectangle, above it when it does not fit below, and
// held within the work area's left and right edges and below its top.
tk::Point placeImagesMenu(const tk::Rect& popupRect, tk::Size size, const tk::Rect& workArea);

// The first entry that is not a header whose cell holds the point, edges included; -1.
int imagesMenuEntryAt(std::span<const ImagesMenuEntry> entries, std::span<const tk::Rect> cells, tk::Point point);

// The entry focused after an arrow key (VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN) from `focused`
// (-1 for none): left and right walk the entries in order and wrap at the ends, up and down
// go to the nearest entry above or below in the same column or to a button. The focus stays
// when there is nowhere to go.
enum class GridKey { Left, Up, Right, Down };
int imagesMenuKey(GridKey key, int focused, std::span<const ImagesMenuEntry> entries, std::span<const tk::Rect> cells);

} // namespace skin
