#pragma once
// The axis along which a scrolling page moves its children, and the geometry that follows from
// it, free of windows: a horizontal page (a ribbon tab's) has its two 12-pixel scroll buttons at
// its left and right edges, a vertical page (an application-menu item's) at its top and bottom
// edges. Everything else about scrolling is the same along either axis (PageScroll).

#include "toolkit/base/Rect.h"

#include <array>

namespace skin {

enum class PageAxis { Horizontal, Vertical };

// x on a horizontal page, y on a vertical one.
constexpr int alongAxis(PageAxis axis, int x, int y) { return axis == PageAxis::Horizontal ? x : y; }

// The back (left or top) and forward (right or bottom) buttons of a page of the given size, in
// window coordinates.
std::array<tk::Rect, 2> pageScrollButtonRects(PageAxis axis, int width, int height);

// The client area of a page whose window is `window`: without the buttons' edges while they
// show.
tk::Rect pageClientArea(PageAxis axis, const tk::Rect& window, bool buttonsVisible);

// The area the page aligns its children in: the client area shifted back by the position and
// long enough for the whole content (`max`), so aligned children lie on the scrolled extent.
tk::Rect pageAlignArea(PageAxis axis, const tk::Rect& client, int position, int max);

// The button a client point lies on: 0 before the client area (back), 1 at or beyond its end
// (forward), -1 within it.
int pageScrollButtonAt(PageAxis axis, int x, int y, int clientWidth, int clientHeight);

} // namespace skin
