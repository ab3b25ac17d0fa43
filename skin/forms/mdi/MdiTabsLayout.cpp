/*
 * Turns the size of the bar and the number of its tabs into rectangles, and answers questions
 * about them. layoutMdiTabs settles one width, places the tabs, sets the add button after the last
 * one shown and finally moves the dragged tab. The hit, drop and marker functions then work on the
 * places of such a layout, while the area functions divide a single tab. Nothing is kept between
 * calls, and sums that could leave the range of int are made in 64 bits.
 */
#include "skin/forms/mdi/MdiTabsLayout.h"

#include "skin/graphics/SaturatedInt.h"

#include <algorithm>
#include <cstdint>

namespace skin {
namespace {

using Wide = std::int64_t;

// A rectangle from wide sides, right and bottom never before left and top.
tk::Rect spanRect(Wide left, Wide top, Wide right, Wide bottom)
{
    // Sides in the wrong order give an empty rectangle at left and top: from 2 to -5 the width is
    // 0.
    return tk::Rect::sized(left, top, std::max<Wide>(right - left, 0), std::max<Wide>(bottom - top, 0));
}

// The add button: 14 pixels square, its top 8 pixels above the bar's middle.
tk::Rect addButtonAt(Wide left, int barHeight) { return tk::Rect::sized(left, barHeight / 2 - 8, 14, 14); }

void shiftDraggedTab(MdiTabsLayout& layout, const MdiTabDrag& drag, const tk::Rect& bar)
{
    if (!drag.dragging || drag.index < 0 || drag.index >= static_cast<int>(layout.tabs.size()))
        return;
    MdiTabPlace& place = layout.tabs[static_cast<size_t>(drag.index)];
    if (!place.visible)
        return;
    tk::Rect rect = place.rect.translated(drag.dx, 0);
    // The right limit is applied before the left one, so a tab wider than the limit ends up at 0.
    // With a limit of 200, a tab at 100 to 180 moved by 50 is brought back from 150..230 to
    // 120..200.
    if (rect.right > layout.dragLimit)
        rect = rect.translated(Wide(layout.dragLimit) - rect.right, 0);
    if (rect.left < 0)
        rect = rect.translated(-Wide(rect.left), 0);
    place.rect = rect.clampedTo(bar);
}

Wide middle(const tk::Rect& rect) { return rect.left + rect.wideWidth() / 2; }

} // namespace

MdiTabsLayout layoutMdiTabs(const MdiTabsFrame& frame, const MdiTabDrag& drag)
{
    MdiTabsLayout layout;
    if (frame.tabCount <= 0) {
        layout.addButton = addButtonAt(2, frame.height);
        return layout;
    }
    const tk::Rect bar { 0, 0, std::max(frame.width, 0), std::max(frame.height, 0) };
    // The 19 pixels hold the add button and its gaps: in a bar 300 wide the tabs end by 281, and
    // the button then lies at 283 to 297 at the furthest.
    const Wide avail = Wide(frame.width) - (frame.showAddButton ? 19 : 0);
    const Wide tabHeight = frame.kind == MdiTabKind::Tab ? Wide(frame.height) - frame.bottomOffset : frame.height;
    const Wide count = frame.tabCount;
    Wide width = std::max<Wide>(std::min<Wide>((avail - mdiListButtonWidth) / count, frame.defaultTabWidth), 0);
    // width is captured by reference, so the rectangles follow when the minimum replaces it below.
    const auto tabRect = [&](Wide i, Wide right) {
        return spanRect(mdiListButtonWidth + i * width, 0, right, tabHeight).clampedTo(bar);
    };
    layout.tabs.resize(static_cast<size_t>(count));
    Wide addLeft = 2;
    if (frame.minTabWidth > 0 && width < frame.minTabWidth) {
        width = frame.minTabWidth;
        // Room is kept for a list button at both ends. In a bar 300 wide without an add button, 10
        // tabs with a minimum of 60 give (300 - 30) / 60 = 4 shown and 6 hidden.
        const Wide shown = (avail - 2 * mdiListButtonWidth) / frame.minTabWidth;
        for (Wide i = 0; i < count; ++i) {
            MdiTabPlace& place = layout.tabs[static_cast<size_t>(i)];
            if (i < shown) {
                place = { tabRect(i, mdiListButtonWidth + (i + 1) * width), true };
                addLeft = Wide(place.rect.right) + 2;
            } else {
                ++layout.hiddenCount;
            }
        }
        layout.dragLimit = saturatedInt(avail - mdiListButtonWidth);
    } else {
        // Four tabs in a bar of 300 get 285 / 4 = 71 pixels each, and the last one runs from 228
        // to 300.
        for (Wide i = 0; i < count; ++i)
            layout.tabs[static_cast<size_t>(i)] = { tabRect(i, mdiListButtonWidth + (i + 1) * width), true };
        // Narrowed tabs leave the rounding remainder to the last one.
        if (width < frame.defaultTabWidth)
            layout.tabs.back().rect = tabRect(count - 1, avail);
        addLeft = Wide(layout.tabs.back().rect.right) + 2;
        layout.dragLimit = saturatedInt(avail);
    }
    layout.addButton = addButtonAt(addLeft, frame.height);
    // The drag is applied last, so the add button stays where the resting tabs put it.
    shiftDraggedTab(layout, drag, bar);
    return layout;
}

int mdiTabIndexAt(std::span<const MdiTabPlace> tabs, tk::Point point)
{
    for (size_t i = 0; i < tabs.size(); ++i) {
        const tk::Rect& r = tabs[i].rect;
        // Neighbouring tabs share an edge, and a point on it belongs to the first of them.
        if (tabs[i].visible && point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

int mdiTabDropIndex(std::span<const MdiTabPlace> tabs, int dragIndex, int dx)
{
    if (dx == 0 || dragIndex < 0 || dragIndex >= static_cast<int>(tabs.size()))
        return -1;
    const tk::Rect& dragged = tabs[static_cast<size_t>(dragIndex)].rect;
    int target = -1;
    if (dx > 0) {
        // The search goes on to the end so that the furthest tab passed wins. With tabs at 15, 115
        // and 215, each 100 wide, the first dragged by 60 ends at 175, beyond the second's middle
        // of 165, so the target is 1.
        for (size_t i = static_cast<size_t>(dragIndex) + 1; i < tabs.size(); ++i) {
            if (tabs[i].visible && middle(tabs[i].rect) < dragged.right)
                target = static_cast<int>(i);
        }
        return target;
    }
    for (size_t i = 0; i < static_cast<size_t>(dragIndex); ++i) {
        if (tabs[i].visible && middle(tabs[i].rect) > dragged.left)
            return static_cast<int>(i);
    }
    return -1;
}

int mdiTabDropMarkerX(std::span<const MdiTabPlace> tabs, int target, int dx)
{
    if (target < 0 || target >= static_cast<int>(tabs.size()))
        return -1;
    const tk::Rect& rect = tabs[static_cast<size_t>(target)].rect;
    return dx > 0 ? rect.right : rect.left;
}

void forEachMdiTabsBackgroundTile(int width, int tileWidth, int height, const std::function<void(const tk::Rect&)>& visit)
{
    if (tileWidth <= 0 || height <= 0 || width < 0)
        return;
    // The count includes the tile that covers the remainder: a width of 300 with tiles of 90 gives
    // tiles at 0, 90, 180 and 270.
    for (Wide k = 0; k <= width / tileWidth; ++k)
        visit(tk::Rect::sized(k * tileWidth, 0, tileWidth, height));
}

MdiTabAreas mdiTabAreas(MdiTabLook look, int width, int height, const MdiTabMetrics& metrics)
{
    const Wide top = look == MdiTabLook::Default ? 0 : 1;
    MdiTabAreas areas;
    if (metrics.closeButtons) {
        // A tab 100 wide with a close size of 14 has its text from 2 to 81 and the button's area
        // from 81 to 100.
        areas.text = spanRect(2, top, Wide(width) - metrics.closeSize - 5, height);
        areas.closeButton = spanRect(areas.text.right, top, width, height);
        return areas;
    }
    if (look == MdiTabLook::ThreePart)
        areas.text = spanRect(metrics.leftOffset, top, Wide(width) - metrics.rightOffset, height);
    else
        areas.text = spanRect(2, top, Wide(width) - 2, height);
    return areas;
}

MdiTabAreas mdiButtonTabAreas(const tk::Rect& client, int bitmapHeight, const MdiTabMetrics& metrics)
{
    MdiTabAreas areas { spanRect(client.left, client.top, client.right, client.bottom), {} };
    if (!metrics.closeButtons)
        return areas;
    const Wide edge = Wide(client.right) - metrics.closeSize - 3;
    areas.text = spanRect(client.left, client.top, edge, client.bottom);
    areas.closeButton = spanRect(areas.text.right, 0, Wide(areas.text.right) + metrics.closeSize + 3, bitmapHeight);
    return areas;
}

tk::Rect mdiCloseButtonRect(const tk::Rect& area, tk::Size size)
{
    // In an area from 0 to 21 a button 14 high starts at 10 - 7 = 3.
    const Wide top = area.top + area.wideHeight() / 2 - size.height / 2;
    return tk::Rect::sized(area.left, top, std::max(size.width, 0), std::max(size.height, 0));
}

MdiTabIconSplit splitMdiTabIcon(const tk::Rect& text, int iconWidth)
{
    const tk::Rect icon = spanRect(text.left, text.top, Wide(text.left) + std::max(20, iconWidth), text.bottom);
    // When the icon is wider than the area, the text becomes empty at the icon's right edge.
    return { icon, spanRect(icon.right, text.top, std::max(icon.right, text.right), text.bottom) };
}

} // namespace skin
