/*
 * Checks the geometry of a popup menu that shows images in a grid, with buttons and headers
 * between them. A list of entries and a grid description first give one rectangle per entry, and
 * the window size, the hit test and the arrow keys then work from those rectangles. Entries and
 * rectangles are matched by index, so both must come from the same list. An index of -1 stands for
 * no entry, both as a hit result and as the focus.
 */
#include "skin/forms/imagesmenu/ImagesMenuLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace skin {
namespace {

using E = ImagesMenuEntry;

// Two columns of 16 x 16 images. The expected cells are 26 x 26, 10 pixels more than the image
// each way, so a full row is 52 wide.
const ImagesGrid grid16 { { 16, 16 }, 2 };

// Cells in a row share an edge (31), while rows are 1 pixel apart (31 to 32). The plain window
// ends 5 pixels past the last cells: 57 + 5 = 62 and 58 + 5 = 63.
TEST(ImagesMenuLayout, LaysOutImagesInRows)
{
    const std::vector<E> entries { E::Image, E::Image, E::Image };
    const std::vector<tk::Rect> cells = imagesMenuCells(entries, grid16);
    EXPECT_EQ(cells, (std::vector<tk::Rect> { { 5, 5, 31, 31 }, { 31, 5, 57, 31 }, { 5, 32, 31, 58 } }));
    EXPECT_EQ(imagesMenuWindowSize(cells, grid16, {}), (tk::Size { 62, 63 }));
}

TEST(ImagesMenuLayout, ButtonsAndHeadersTakeRowsOfTheirOwn)
{
    // The first image is followed by a button and the fifth entry by a lone image and a header, so
    // rows are cut short both ways.
    const std::vector<E> entries { E::Header, E::Image, E::Button, E::Image, E::Image, E::Image, E::Header };
    ImagesGrid grid = grid16;
    grid.headerHeight = 20;
    const std::vector<tk::Rect> cells = imagesMenuCells(entries, grid);
    EXPECT_EQ(cells, (std::vector<tk::Rect> {
                         { 5, 5, 57, 25 }, // header of the skin's label height
                         { 5, 26, 31, 52 }, // an image, alone in its row
                         { 5, 53, 57, 79 }, // the button starts a new row
                         { 5, 80, 31, 106 }, { 31, 80, 57, 106 }, // a full row
                         { 5, 107, 31, 133 },
                         { 5, 134, 57, 154 }, // a header ends the half-filled row
                     }));
    // Without a label section a header is as tall as an image cell.
    EXPECT_EQ(imagesMenuCells(entries, grid16)[0], (tk::Rect { 5, 5, 57, 31 }));
}

TEST(ImagesMenuLayout, SkinnedWindowStretchesItsPicture)
{
    // A 100 x 80 picture with its items area at (7, 9)-(87, 70).
    ImagesGrid grid = grid16;
    // The cells begin at the picture's items area instead of at the default 5, 5.
    grid.start = { 7, 9 };
    const std::vector<E> entries { E::Image, E::Image, E::Image };
    const std::vector<tk::Rect> cells = imagesMenuCells(entries, grid);
    EXPECT_EQ(cells.front(), (tk::Rect { 7, 9, 33, 35 }));
    // The picture's margins right of and below its items area are added to the cells: 59 + (100 -
    // 87) = 72 wide and 62 + (80 - 70) = 72 high.
    EXPECT_EQ(imagesMenuWindowSize(cells, grid, { { 100, 80 }, { 7, 9, 87, 70 }, true }), (tk::Size { 72, 72 }));
}

TEST(ImagesMenuLayout, OpensBelowOrAboveInsideTheWorkArea)
{
    // The window is 62 x 63. Under the second button it would end at 575 + 63 = 638, past 600, so
    // it opens at 550 - 63 = 487. For the tall button even that gives 20 - 63 = -43, which is held
    // at 0.
    const tk::Rect work { 0, 0, 800, 600 };
    struct Case {
        const char* what;
        tk::Rect button;
        tk::Point at;
    } cases[] = {
        { "below the button", { 100, 100, 180, 125 }, { 100, 125 } },
        { "above when it does not fit below", { 100, 550, 180, 575 }, { 100, 487 } },
        { "moved left to end at the right edge", { 780, 100, 800, 125 }, { 738, 125 } },
        { "held at the left edge", { -40, 100, 0, 125 }, { 0, 125 } },
        { "held below the top when it fits neither way", { 100, 20, 180, 580 }, { 100, 0 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeImagesMenu(c.button, { 62, 63 }, work), c.at) << c.what;
}

// The right and bottom edges count as part of a cell, so a point at 57, 58 still hits while 58, 58
// misses.
TEST(ImagesMenuLayout, HitsEntriesWithTheirEdgesButNeverHeaders)
{
    const std::vector<E> entries { E::Header, E::Image, E::Image };
    const std::vector<tk::Rect> cells = imagesMenuCells(entries, grid16);
    EXPECT_EQ(imagesMenuEntryAt(entries, cells, { 10, 10 }), -1);
    EXPECT_EQ(imagesMenuEntryAt(entries, cells, { 5, 32 }), 1);
    // The shared edge of two cells belongs to the first.
    EXPECT_EQ(imagesMenuEntryAt(entries, cells, { 31, 40 }), 1);
    EXPECT_EQ(imagesMenuEntryAt(entries, cells, { 57, 58 }), 2);
    EXPECT_EQ(imagesMenuEntryAt(entries, cells, { 58, 58 }), -1);
}

// Left and right follow the order of the entries and wrap at the ends; up and down go by the
// cells' positions and stay put at the ends.
TEST(ImagesMenuLayout, ArrowKeysWalkTheGrid)
{
    // Row 1: header; row 2: images 1 and 2; row 3: image 3; row 4: button 4; row 5: image 5.
    const std::vector<E> entries { E::Header, E::Image, E::Image, E::Image, E::Button, E::Image };
    const std::vector<tk::Rect> cells = imagesMenuCells(entries, grid16);
    // Down from image 2 finds no cell of its column in the next row, which holds only image 3, and
    // so reaches the full-width button 4. Up from image 2 stays because only a header lies above.
    struct Case {
        const char* what;
        GridKey key;
        int from;
        int to;
    } cases[] = {
        { "right from nothing skips the first header", GridKey::Right, -1, 1 },
        { "down from nothing skips the first header", GridKey::Down, -1, 1 },
        { "left from the first entry after the header wraps", GridKey::Left, 1, 5 },
        { "left from nothing focuses the last", GridKey::Left, -1, 5 },
        { "up from nothing focuses the last", GridKey::Up, -1, 5 },
        { "right from the last wraps", GridKey::Right, 5, 1 },
        { "left", GridKey::Left, 3, 2 },
        { "right", GridKey::Right, 2, 3 },
        { "down in the same column", GridKey::Down, 1, 3 },
        { "down to a button from another column", GridKey::Down, 2, 4 },
        { "down from a button to the column of its left", GridKey::Down, 4, 5 },
        { "up to a button", GridKey::Up, 5, 4 },
        { "up in the same column", GridKey::Up, 3, 1 },
        { "up from the top row stays", GridKey::Up, 2, 2 },
        { "down from the bottom row stays", GridKey::Down, 5, 5 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(imagesMenuKey(c.key, c.from, entries, cells), c.to) << c.what;
}

TEST(ImagesMenuLayout, KeysNeverFocusAHeader)
{
    // A header at the end, and a menu of headers only.
    const std::vector<E> trailing { E::Image, E::Image, E::Header };
    const std::vector<tk::Rect> cells = imagesMenuCells(trailing, grid16);
    // The last entry is a header, so moving back from no focus lands on index 1 and not on 2.
    EXPECT_EQ(imagesMenuKey(GridKey::Left, -1, trailing, cells), 1);
    EXPECT_EQ(imagesMenuKey(GridKey::Up, -1, trailing, cells), 1);
    // Index 2 is skipped and the walk wraps to the first image.
    EXPECT_EQ(imagesMenuKey(GridKey::Right, 1, trailing, cells), 0);

    // With nothing to focus, the search for an entry must still end, and the focus remains -1 for
    // all four keys.
    const std::vector<E> headers { E::Header };
    const std::vector<tk::Rect> headerCells = imagesMenuCells(headers, grid16);
    for (const GridKey key : { GridKey::Left, GridKey::Up, GridKey::Right, GridKey::Down })
        EXPECT_EQ(imagesMenuKey(key, -1, headers, headerCells), -1);
}

} // namespace
} // namespace skin
