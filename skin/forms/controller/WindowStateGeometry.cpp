/*
 * Works out form positions and bounds from plain rectangles, with no window calls and no state
 * kept between calls. Sums that could leave the int range are taken in 64 bits and then saturated,
 * so extreme coordinates stop at the range's end instead of wrapping round. The minimized slot,
 * its offset and the way back from form corner to slot corner belong together: the last has to
 * undo the offset for taken slots to compare equal.
 */
#include "skin/forms/controller/WindowStateGeometry.h"

#include "skin/graphics/SaturatedInt.h"

#include <algorithm>
#include <cstdint>

namespace skin {

tk::Rect outsetBy(const tk::Rect& rect, const FrameInsets& insets)
{
    return { saturatedInt(std::int64_t(rect.left) - insets.left), saturatedInt(std::int64_t(rect.top) - insets.top),
        saturatedInt(std::int64_t(rect.right) + insets.right), saturatedInt(std::int64_t(rect.bottom) + insets.bottom) };
}

tk::Rect insetBy(const tk::Rect& rect, const FrameInsets& insets)
{
    return { saturatedInt(std::int64_t(rect.left) + insets.left), saturatedInt(std::int64_t(rect.top) + insets.top),
        saturatedInt(std::int64_t(rect.right) - insets.right), saturatedInt(std::int64_t(rect.bottom) - insets.bottom) };
}

tk::Rect boundsWithOuterCorner(tk::Point corner, tk::Size size, const FrameInsets& border)
{
    return tk::Rect::sized(std::int64_t(corner.x) + border.left, std::int64_t(corner.y) + border.top, size.width,
        size.height);
}

tk::Point minimizedSlot(const tk::Rect& area, tk::Size slot, std::span<const tk::Point> taken)
{
    const std::int64_t width = std::max(slot.width, 1);
    const std::int64_t height = std::max(slot.height, 1);
    // An area bottom of 1040 and a slot 30 high start the search at y 1010.
    const tk::Point first { area.left, saturatedInt(area.bottom - height) };
    const auto isTaken = [&](std::int64_t x, std::int64_t y) {
        return std::any_of(taken.begin(), taken.end(), [&](tk::Point p) { return p.x == x && p.y == y; });
    };
    // Every step moves on to a slot not seen before and goes on only while that slot is
    // taken, so the search ends after at most one step per taken slot and one per row.
    std::int64_t x = first.x;
    std::int64_t y = first.y;
    while (isTaken(x, y)) {
        x += width;
        // In an area from 0 to 500, slots 160 wide stand at 0, 160 and 320; the next would end at
        // 640, so the search goes up a row.
        if (x + width > area.right) {
            x = area.left;
            y -= height;
            if (y < area.top)
                return first;
        }
    }
    // Both values lie between the area's edges and the first slot's corner, or are that corner, so
    // the casts lose nothing.
    return { static_cast<int>(x), static_cast<int>(y) };
}

tk::Point minimizedSlotOffset(const FrameInsets& border, int rollUpFormHeight)
{
    // A bottom border of 8 and a height of 30 give 10 - 8 - 30 = -28, which is 28 pixels up.
    return { border.left, saturatedInt(10 - std::int64_t(border.bottom) - rollUpFormHeight) };
}

tk::Point slotCornerOf(tk::Point formCorner, tk::Point offset)
{
    return { saturatedInt(std::int64_t(formCorner.x) - offset.x), saturatedInt(std::int64_t(formCorner.y) - offset.y) };
}

tk::Rect maximizedBounds(const MonitorAreas& areas, bool fullScreen, const FrameInsets& border)
{
    tk::Rect bounds = fullScreen ? areas.monitor : areas.work;
    if (areas.work == areas.monitor && areas.monitor == areas.desktop)
        bounds = bounds.inflated(-1, -1);
    return insetBy(bounds, border);
}

tk::Rect dragDownBounds(const tk::Rect& restoreBounds, int formTop, int cursorX, const tk::Rect& work)
{
    const std::int64_t width = restoreBounds.wideWidth();
    std::int64_t left = std::int64_t(cursorX) - width / 2;
    // The right edge is held first and the left last, so the left wins. For a width of 800, a
    // cursor at 1900 and a work area from 0 to 1920, left goes from 1500 to 1120.
    left = std::min(left, std::int64_t(work.right) - width);
    left = std::max(left, std::int64_t(work.left));
    return tk::Rect::sized(left, formTop, width, restoreBounds.wideHeight());
}

int rolledDownHeight(int heightBefore, int clientHeight, int frameHeight)
{
    // A client height of zero or less counts as not set.
    return clientHeight > 0 ? saturatedInt(std::int64_t(clientHeight) + frameHeight) : heightBefore;
}

} // namespace skin
