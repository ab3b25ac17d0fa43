/*
 * Works out where a scrolling page's buttons, client area and child area lie on either axis, from
 * plain numbers and with no state kept between calls.
 */
#include "skin/ribbon/PageAxis.h"

#include "skin/ribbon/PageScroll.h"

#include <algorithm>

namespace skin {

std::array<tk::Rect, 2> pageScrollButtonRects(PageAxis axis, int width, int height)
{
    constexpr int size = pageScrollButtonWidth;
    if (axis == PageAxis::Horizontal)
        return { tk::Rect { 0, 0, size, height }, tk::Rect { width - size, 0, width, height } };
    return { tk::Rect { 0, 0, width, size }, tk::Rect { 0, height - size, width, height } };
}

tk::Rect pageClientArea(PageAxis axis, const tk::Rect& window, bool buttonsVisible)
{
    tk::Rect area = window;
    if (!buttonsVisible)
        return area;
    if (axis == PageAxis::Horizontal) {
        area.left += pageScrollButtonWidth;
        area.right -= pageScrollButtonWidth;
    } else {
        area.top += pageScrollButtonWidth;
        area.bottom -= pageScrollButtonWidth;
    }
    return area;
}

// Only the edges along the axis change, and the client's own start is replaced: at position 30
// with max 500 and a client right of 200, the area runs from -30 to 470.
tk::Rect pageAlignArea(PageAxis axis, const tk::Rect& client, int position, int max)
{
    tk::Rect area = client;
    if (axis == PageAxis::Horizontal) {
        area.left = -position;
        area.right = area.left + std::max(max, client.right);
    } else {
        area.top = -position;
        area.bottom = area.top + std::max(max, client.bottom);
    }
    return area;
}

// The answers 0 and 1 match the order of pageScrollButtonRects. On a client 176 long, -5 gives 0,
// 175 gives -1 and 176 gives 1.
int pageScrollButtonAt(PageAxis axis, int x, int y, int clientWidth, int clientHeight)
{
    const int along = alongAxis(axis, x, y);
    if (along < 0)
        return 0;
    return along >= alongAxis(axis, clientWidth, clientHeight) ? 1 : -1;
}

} // namespace skin
