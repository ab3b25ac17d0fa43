#pragma once
// The arithmetic of a form's main menu bar, free of windows: the rectangle its items are laid
// out in, the places of a maximized MDI child's four buttons at its ends, each item's width
// for its measured caption and image, which items fit and which hide behind the scroll
// marker, and the frames of an item's animation strip. Sizes may come from a hostile skin:
// nothing overflows, and every shown item lies within the items rectangle.

#include "toolkit/base/Rect.h"

#include <array>
#include <vector>

namespace skin {

// The skin's "mainmenubar" geometry; without a section the bar has its default look.
struct MenuBarGeometry {
    bool skinned = false;
    tk::Rect skinRect {};
    tk::Rect itemsRect {};
    // The bar is as tall as skinRect.
    bool useSkinSize = true;
};

// The rectangle the items and buttons are laid out in, for a bar of the given size. A skinned
// one keeps within the bar's height: rows beyond the bar are never seen.
tk::Rect menuBarItemsRect(const MenuBarGeometry& geometry, tk::Size bar);

// The MDI buttons in the bar's order: system menu, close, restore, minimize.
inline constexpr int menuBarButtonCount = 4;
using MenuBarButtonSizes = std::array<tk::Size, menuBarButtonCount>;
using MenuBarButtonRects = std::array<tk::Rect, menuBarButtonCount>;

// Places the buttons: the system-menu button at the left end, the other three from the
// right end leftwards, 2 pixels apart. A button with a skin size is centred vertically in
// items; one without (an empty size) is a square as tall as items. items shrinks to what the
// menu items have left. No button is wider or taller than the bar, whatever the skin says.
MenuBarButtonRects placeMenuBarButtons(tk::Rect& items, const MenuBarButtonSizes& skinSizes, tk::Size bar);

// How an item sizes itself: the default look, or a skinned item's picture and text rectangle.
struct MenuBarItemLook {
    bool skinned = false;
    tk::Size skinSize {};
    int textRectWidth = 0;
    bool useSkinSize = true;
};

// One item to lay out: its measured caption and image widths (0 for none), whether it can be
// drawn at all (a skinned item needs a picture rectangle and a text rectangle), and the
// rectangle it had before, which an item that cannot be drawn keeps.
struct MenuBarItemRequest {
    int captionWidth = 0;
    int imageWidth = 0;
    bool drawable = true;
    tk::Rect oldRect {};
};

struct MenuBarItemPlace {
    tk::Rect rect {};
    // Fits in the items rectangle and is drawn; a hidden item takes no input.
    bool shown = false;
};

struct MenuBarLayout {
    std::vector<MenuBarItemPlace> items;
    // Some item is hidden for lack of room.
    bool scroll = false;
};

// Width of an item: caption + 12 in the default look, the picture's width less its text
// rectangle's plus the caption + 2 when skinned; plus the image and a 5-pixel gap.
int menuBarItemWidth(const MenuBarItemLook& look, int captionWidth, int imageWidth);

// The items from left to right, each starting where the one before ends; an item whose right
// edge passes the limit (5 pixels short of the right end when the marker is on) is hidden.
MenuBarLayout layoutMenuBarItems(const tk::Rect& items, const MenuBarItemLook& look,
    const std::vector<MenuBarItemRequest>& requests, bool scrollMenu);

// The scroll marker at the right end of the items rectangle.
tk::Rect menuBarScrollMarker(const tk::Rect& items);

// Frame `frame` (1-based) of an item's animation strip: stacked when the strip is taller than
// the item's picture, else side by side; empty for no frame (a frame count of 0 or less, a
// frame out of range, or a strip too small for its frames).
tk::Rect menuBarFrameRect(const tk::Rect& strip, const tk::Rect& skinRect, int frameCount, int frame);

} // namespace skin
