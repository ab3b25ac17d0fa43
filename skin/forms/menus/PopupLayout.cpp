/*
 * Works out how large a popup menu's window is, where it goes beside its anchor, and which of its
 * items are in view. popupSize comes first, since its result feeds placePopup and its scroll flag
 * tells whether room for the scroll bands is needed. PopupItemsLayout then keeps the first visible
 * index and derives the rectangles and shown flags from it again after each change. Sums are made
 * in 64 bits and brought back to int at the end, so extreme sizes do not overflow on the way.
 */
#include "skin/forms/menus/PopupLayout.h"

#include "skin/controls/SelectableWalk.h"
#include "skin/forms/controller/WindowSides.h"
#include "skin/graphics/SaturatedInt.h"

#include <algorithm>
#include <cstdint>

namespace skin {

PopupSize popupSize(const PopupSizeRequest& request)
{
    const PopupFrame& frame = request.frame;
    const std::int64_t itemsWidth = std::int64_t(request.textWidth) + 2 + request.glyphWidth + 19;
    std::int64_t sum = 0;
    // A negative height counts as 0 and an oversized one as the largest window side, so no single
    // item can distort the sum.
    for (const int height : request.itemHeights)
        sum += std::clamp<std::int64_t>(height, 0, maxWindowSide);
    // What the picture adds above and below its items: a picture 60 high with an items' rectangle
    // of 50 gives 10.
    const std::int64_t pictureMargin = std::int64_t(frame.picture.height) - frame.itemsRect.wideHeight();

    PopupSize size;
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (frame.skinned) {
        width = itemsWidth + frame.itemTextLeft + frame.itemTextRightMargin + frame.picture.width
            - frame.itemsRect.wideWidth();
        height = pictureMargin + sum;
    } else {
        width = itemsWidth + 10;
        height = sum + (request.merged ? 6 : 4);
    }
    const auto count = static_cast<std::int64_t>(request.itemHeights.size());
    // Beyond the limit the height comes from itemHeight, not from the summed heights. In the
    // default look 12 items of 20 with a limit of 10 give 10 * 20 + 24 = 224, or 226 when merged;
    // exactly 10 items are not limited.
    if (request.maxItems > 0 && count > request.maxItems) {
        const std::int64_t limitedItems = std::int64_t(request.maxItems) * request.itemHeight;
        height = frame.skinned ? pictureMargin + limitedItems + 2 * popupScrollBand
                               : limitedItems + (request.merged ? 26 : 24);
        size.scroll = true;
        size.limited = true;
    }
    // A popup too tall for the work area is cut to it and scrolls too, but limited stays false, so
    // the two causes can be told apart.
    if (height > request.workAreaHeight) {
        height = request.workAreaHeight;
        size.scroll = true;
    }
    size.width = windowSide(width);
    size.height = windowSide(height);
    return size;
}

tk::Rect popupItemsArea(const PopupFrame& frame, tk::Size window)
{
    if (!frame.skinned)
        return { 2, 2, window.width - 2, window.height - 2 };
    const tk::Rect& items = frame.itemsRect;
    // The right and bottom margins of the picture are kept at any window size: with a picture 100
    // wide and items.right at 95, a window 200 wide has its items end at 195.
    return { items.left, items.top, saturatedInt(std::int64_t(window.width) + items.right - frame.picture.width),
        saturatedInt(std::int64_t(window.height) + items.bottom - frame.picture.height) };
}

// Chooses y first, because x depends on it: a popup clear of the anchor lines up with its left
// edge, while one that shares its rows has to go beside it.
tk::Point placePopup(const PopupPlacementRequest& request)
{
    const tk::Rect& r = request.anchor;
    const tk::Rect& wa = request.workArea;
    const std::int64_t w = request.size.width;
    const std::int64_t h = request.size.height;
    const std::int64_t middle = wa.top + wa.wideHeight() / 2;
    bool overlap = false;

    std::int64_t y = 0;
    if (request.fullHeight) {
        y = wa.top;
    } else if (request.byItem) {
        // Shifted up by itemsTop, so that the popup's first item, not its border, is level with
        // the anchor: an anchor at 100 with itemsTop 4 gives 96.
        if (std::int64_t(r.top) - request.itemsTop + h <= wa.bottom)
            y = std::int64_t(r.top) - request.itemsTop;
        else if (r.top < middle)
            y = wa.bottom - h;
        else
            y = std::max<std::int64_t>(r.bottom - h + request.itemsTop, wa.top);
    } else if (request.up) {
        if (r.top - h >= wa.top) {
            y = r.top - h;
        } else if (r.top < middle && r.bottom + h <= wa.bottom) {
            y = r.bottom;
        } else {
            y = r.top < middle ? wa.bottom - h : wa.top;
            overlap = true;
        }
    } else if (r.bottom + h <= wa.bottom) {
        y = r.bottom;
    } else if (r.top < middle) {
        // Neither placed below nor clear of the anchor. In a work area from 0 to 1000, an anchor
        // from 400 to 420 and a height of 700 give y = 300, which would cover the anchor, so
        // overlap sends the popup to its side.
        y = wa.bottom - h;
        overlap = true;
    } else if (r.top - h >= wa.top) {
        y = r.top - h;
    } else {
        y = wa.top;
        overlap = true;
    }

    std::int64_t x = 0;
    if (request.byItem || request.fullHeight || overlap) {
        // One pixel is left between popup and anchor on either side. The left side is tried only
        // when the right one runs past the work area.
        x = std::int64_t(r.right) + 1;
        if (x + w > wa.right)
            x = r.left - w - 1;
    } else {
        x = r.left;
        if (x + w > wa.right)
            x = wa.right - w;
        else if (x < wa.left)
            x = wa.left;
    }
    // Beside the anchor may still leave the work area (a wide level next to a wide parent).
    if (w <= wa.wideWidth())
        x = std::clamp<std::int64_t>(x, wa.left, wa.right - w);
    // std::clamp needs a low bound that is not above the high one, so a popup larger than the work
    // area is not clamped in that direction.
    if (h <= wa.wideHeight())
        y = std::clamp<std::int64_t>(y, wa.top, wa.bottom - h);
    return { saturatedInt(x), saturatedInt(y) };
}

PopupItemsLayout::PopupItemsLayout(std::vector<Item> items, const tk::Rect& area, bool scroll)
    : m_items(std::move(items))
    , m_rects(m_items.size())
    , m_shown(m_items.size(), false)
    , m_area(area)
    , m_scroll(scroll)
{
    // The heights are brought into the range of a window side before the first layout(), so
    // everything after can add them as they are.
    for (Item& item : m_items)
        item.height = windowSide(item.height);
    layout();
}

int PopupItemsLayout::top() const
{
    return saturatedInt(std::int64_t(m_area.top) + (m_scroll ? popupScrollBand : 0));
}

int PopupItemsLayout::limit() const
{
    return saturatedInt(std::int64_t(m_area.bottom) - (m_scroll ? popupScrollBand : 0));
}

// Places items from m_visibleStart on until one passes the limit. With room for 50 and items of
// 20, two are shown; the third gets a rectangle from 40 to 60 but is not shown. An item ending
// exactly at the limit still counts as shown, and items before the start have empty rectangles.
void PopupItemsLayout::layout()
{
    std::fill(m_rects.begin(), m_rects.end(), tk::Rect {});
    std::fill(m_shown.begin(), m_shown.end(), false);
    m_visibleCount = 0;
    std::int64_t y = top();
    const int bottom = limit();
    for (int i = m_visibleStart; i < count(); ++i) {
        const int height = m_items[static_cast<size_t>(i)].height;
        m_rects[static_cast<size_t>(i)] = { m_area.left, saturatedInt(y), m_area.right, saturatedInt(y + height) };
        y += height;
        if (y > bottom)
            break;
        m_shown[static_cast<size_t>(i)] = true;
        ++m_visibleCount;
    }
}

void PopupItemsLayout::setStart(int start)
{
    // The inner max keeps the range valid for an empty list, where the start stays 0.
    m_visibleStart = std::clamp(start, 0, std::max(0, count() - 1));
    layout();
}

int PopupItemsLayout::itemAt(tk::Point point) const
{
    // Only shown items are searched, so a point on the one that did not fit finds nothing although
    // that item has a rectangle.
    for (int i = m_visibleStart; i < m_visibleStart + m_visibleCount; ++i) {
        if (m_rects[static_cast<size_t>(i)].contains(point))
            return i;
    }
    return -1;
}

tk::Rect PopupItemsLayout::upBand() const
{
    return { m_area.left, m_area.top, m_area.right, saturatedInt(std::int64_t(m_area.top) + popupScrollBand) };
}

tk::Rect PopupItemsLayout::downBand() const
{
    return { m_area.left, saturatedInt(std::int64_t(m_area.bottom) - popupScrollBand), m_area.right, m_area.bottom };
}

// Moves one item back, or with cycle from the first item to the last page. The result tells
// whether the start really changed.
bool PopupItemsLayout::scrollUp(bool cycle)
{
    const int old = m_visibleStart;
    if (m_visibleStart > 0)
        setStart(m_visibleStart - 1);
    else if (cycle)
        setStart(lastPageStart());
    return m_visibleStart != old;
}

bool PopupItemsLayout::scrollDown(bool cycle)
{
    const int old = m_visibleStart;
    if (canScrollDown())
        setStart(m_visibleStart + 1);
    else if (cycle)
        setStart(0);
    return m_visibleStart != old;
}

int PopupItemsLayout::lastPageStart() const
{
    const std::int64_t space = std::int64_t(limit()) - top();
    std::int64_t used = 0;
    int start = count();
    // Counts back from the end while the items still fit: with 5 items of 20 and room for 50,
    // items 4 and 3 use 40, a third would need 60, so the page starts at 3.
    while (start > 0 && used + m_items[static_cast<size_t>(start - 1)].height <= space) {
        used += m_items[static_cast<size_t>(start - 1)].height;
        --start;
    }
    // Even an item taller than the area starts a page of its own.
    return std::min(start, std::max(0, count() - 1));
}

void PopupItemsLayout::bringIntoView(int index)
{
    if (index < m_visibleStart)
        setStart(index);
    // Goes down one item at a time, so the wanted item ends up last in view rather than first. An
    // item too tall to be shown at all ends the loop once it is the start itself. The index must
    // be valid, which broughtIntoView checks.
    while (!m_shown[static_cast<size_t>(index)] && index > m_visibleStart && canScrollDown())
        setStart(m_visibleStart + 1);
}

int PopupItemsLayout::nextSelectable(int active, bool mouseScrolling)
{
    const bool keysScroll = m_scroll && !mouseScrolling;
    // Scrolls before the walk when the active item is the last one shown; at the end of the list
    // this goes round to the start.
    if (keysScroll && active >= 0 && isLastShown(active))
        scrollDown(true);
    // The keys scroll on past the last shown item they pass over.
    const int found = walkToSelectable(count(), active, true, WalkWrap::FromEnd, [&](int i) {
        if (m_items[static_cast<size_t>(i)].selectable)
            return true;
        if (keysScroll && isLastShown(i))
            scrollDown(true);
        return false;
    });
    // With nothing selectable the active index is returned as it was, possibly -1.
    return broughtIntoView(found >= 0 ? found : active);
}

int PopupItemsLayout::previousSelectable(int active, bool mouseScrolling)
{
    const bool keysScroll = m_scroll && !mouseScrolling;
    // The mirror of nextSelectable: from the first shown item the list scrolls back, and from the
    // very top to the last page.
    if (keysScroll && active >= 0 && active == m_visibleStart)
        scrollUp(true);
    // The keys scroll back past the first shown item they pass over.
    const int found = walkToSelectable(count(), active, false, WalkWrap::FromEnd, [&](int i) {
        if (m_items[static_cast<size_t>(i)].selectable)
            return true;
        if (keysScroll && i == m_visibleStart)
            scrollUp(true);
        return false;
    });
    return broughtIntoView(found >= 0 ? found : active);
}

int PopupItemsLayout::broughtIntoView(int index)
{
    // Lets an index outside the list, such as -1 for no active item, pass through without
    // scrolling.
    if (index >= 0 && index < count())
        bringIntoView(index);
    return index;
}

} // namespace skin
