/*
 * Works out an images menu's geometry from plain values. imagesMenuCells turns the entry kinds
 * into one rectangle per entry in the same order, and the size, hit-test and key functions take
 * those rectangles back, so an index names the same entry in both spans. Sums are made in 64 bits
 * and narrowed only for the result, so large images or column counts do not overflow an int on the
 * way. Nothing is kept between calls.
 */
#include "skin/forms/imagesmenu/ImagesMenuLayout.h"

#include "skin/forms/controller/WindowSides.h"

#include <algorithm>
#include <cstdint>

namespace skin {

namespace {

// Bounds a 64-bit result to four times maxWindowSide either way before it is narrowed to int.
int coordinate(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, -4 * maxWindowSide, 4 * maxWindowSide));
}

// A column count below 1 counts as 1, so a row has room for at least one cell.
std::int64_t rowWidth(const ImagesGrid& grid)
{
    return std::int64_t(std::max(grid.columns, 1)) * (std::int64_t(grid.image.width) + 10);
}

bool isHeader(std::span<const ImagesMenuEntry> entries, int index)
{
    return entries[static_cast<size_t>(index)] == ImagesMenuEntry::Header;
}

// The first entry that is not a header from `from` on in steps of `step`; -1.
int nextEntry(std::span<const ImagesMenuEntry> entries, int from, int step)
{
    for (int i = from; i >= 0 && i < static_cast<int>(entries.size()); i += step) {
        if (!isHeader(entries, i))
            return i;
    }
    return -1;
}

// The nearest entry from `focused` in steps of `step` that lies past it (above it for a
// negative step) and is a button or in its column; -1.
int verticalEntry(std::span<const ImagesMenuEntry> entries, std::span<const tk::Rect> cells, int focused, int step)
{
    const tk::Rect& from = cells[static_cast<size_t>(focused)];
    // With three columns and five images, going down from entry 1 reaches entry 4, which has the
    // same left edge, while entry 2 has nothing below it and gives -1. A button starts at the
    // first column, so from a button only first-column images and other buttons qualify.
    for (int i = focused + step; i >= 0 && i < static_cast<int>(entries.size()); i += step) {
        if (isHeader(entries, i))
            continue;
        const tk::Rect& cell = cells[static_cast<size_t>(i)];
        const bool past = step < 0 ? cell.top < from.top : cell.top > from.top;
        if (past && (entries[static_cast<size_t>(i)] == ImagesMenuEntry::Button || cell.left == from.left))
            return i;
    }
    return -1;
}

} // namespace

std::vector<tk::Rect> imagesMenuCells(std::span<const ImagesMenuEntry> entries, const ImagesGrid& grid)
{
    const std::int64_t cellWidth = std::int64_t(grid.image.width) + 10;
    const std::int64_t cellHeight = std::int64_t(grid.image.height) + 10;
    const std::int64_t rowStep = cellHeight + 1;
    const std::int64_t x0 = grid.start.x;
    const std::int64_t right = x0 + rowWidth(grid);
    const std::int64_t headerHeight = grid.headerHeight > 0 ? grid.headerHeight : cellHeight;
    std::int64_t x = x0;
    std::int64_t y = grid.start.y;
    std::vector<tk::Rect> cells;
    cells.reserve(entries.size());
    const auto cell = [&](std::int64_t left, std::int64_t top, std::int64_t r, std::int64_t bottom) {
        cells.push_back({ coordinate(left), coordinate(top), coordinate(r), coordinate(bottom) });
    };
    for (const ImagesMenuEntry entry : entries) {
        if (entry == ImagesMenuEntry::Image) {
            cell(x, y, x + cellWidth, y + cellHeight);
            x += cellWidth;
            // Wraps as soon as the next image would not fit. With 16-pixel images, three columns
            // and a start of (5, 5), cells begin at x = 5, 31 and 57; then 83 + 26 passes the
            // right edge of 83, so the next one begins at (5, 32).
            if (x + cellWidth > right) {
                y += rowStep;
                x = x0;
            }
            continue;
        }
        // Only a partly filled row needs closing here; after a full row x is already back at x0,
        // and a second step would leave a blank row.
        if (x != x0)
            y += rowStep;
        const std::int64_t height = entry == ImagesMenuEntry::Header ? headerHeight : cellHeight;
        cell(x0, y, right, y + height);
        y += height + 1;
        x = x0;
    }
    return cells;
}

tk::Size imagesMenuWindowSize(std::span<const tk::Rect> cells, const ImagesGrid& grid, const ImagesMenuFrame& frame)
{
    // Rows only go downwards, so the last cell has the lowest bottom. Without entries the grid
    // counts as 0 high and just the margins or the picture's border remain.
    const std::int64_t gridHeight = cells.empty() ? 0 : std::int64_t(cells.back().bottom) - cells.front().top;
    if (!frame.skinned)
        return { windowSide(rowWidth(grid) + 10), windowSide(gridHeight + 10) };
    return { windowSide(std::int64_t(frame.picture.width) + rowWidth(grid) - frame.pictureItems.wideWidth()),
        windowSide(std::int64_t(frame.picture.height) + gridHeight - frame.pictureItems.wideHeight()) };
}

tk::Point placeImagesMenu(const tk::Rect& popupRect, tk::Size size, const tk::Rect& workArea)
{
    std::int64_t x = popupRect.left;
    std::int64_t y = popupRect.bottom;
    if (y + size.height > workArea.bottom)
        y = std::int64_t(popupRect.top) - size.height;
    if (x + size.width > workArea.right)
        x = std::int64_t(workArea.right) - size.width;
    // The left and top limits are applied last, so a menu larger than the work area keeps its
    // top-left corner visible and runs over the right or bottom edge.
    x = std::max<std::int64_t>(x, workArea.left);
    y = std::max<std::int64_t>(y, workArea.top);
    return { coordinate(x), coordinate(y) };
}

int imagesMenuEntryAt(std::span<const ImagesMenuEntry> entries, std::span<const tk::Rect> cells, tk::Point point)
{
    const size_t count = std::min(entries.size(), cells.size());
    // Neighbouring images share an edge, as in 5..31 and 31..57; the scan takes the first match,
    // so x = 31 belongs to the left one.
    for (size_t i = 0; i < count; ++i) {
        const tk::Rect& r = cells[i];
        if (entries[i] != ImagesMenuEntry::Header && point.x >= r.left && point.x <= r.right && point.y >= r.top
            && point.y <= r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

int imagesMenuKey(GridKey key, int focused, std::span<const ImagesMenuEntry> entries, std::span<const tk::Rect> cells)
{
    const int count = static_cast<int>(std::min(entries.size(), cells.size()));
    // Both spans are cut to the shorter length, because verticalEntry indexes the cells with entry
    // numbers.
    entries = entries.first(static_cast<size_t>(count));
    if (focused >= count)
        focused = -1;
    int found = -1;
    switch (key) {
    case GridKey::Left:
        // With no focus, or none left on this side, the search restarts from the far end, which
        // makes the wrap. Up and Down use the far end only when nothing is focused.
        found = focused > 0 ? nextEntry(entries, focused - 1, -1) : -1;
        if (found < 0)
            found = nextEntry(entries, count - 1, -1);
        break;
    case GridKey::Right:
        found = focused >= 0 ? nextEntry(entries, focused + 1, 1) : -1;
        if (found < 0)
            found = nextEntry(entries, 0, 1);
        break;
    case GridKey::Up:
        found = focused < 0 ? nextEntry(entries, count - 1, -1) : verticalEntry(entries, cells, focused, -1);
        break;
    case GridKey::Down:
        found = focused < 0 ? nextEntry(entries, 0, 1) : verticalEntry(entries, cells, focused, 1);
        break;
    }
    return found < 0 ? focused : found;
}

} // namespace skin
