#pragma once
// The arithmetic of the application menu, free of windows: the column of items at the left
// (commands inset 8 pixels at either side, items with a page full width with 8-pixel gaps
// around them, unless the skin draws both kinds alike), the skinned back button above them,
// the height the column needs (the scroll bar's range), the rectangle of the shown page, and
// the scroll position that brings an item into view. Heights and sizes come from the skin and
// may be anything: the sums run in 64 bits and every side is held within the int range.

#include "skin/controls/ScrollBarGeometry.h"
#include "toolkit/base/Rect.h"

#include <optional>
#include <vector>

namespace skin {

// The menu's own sizes in its default look.
inline constexpr int appMenuDefaultItemWidth = 100;
inline constexpr int appMenuItemHeight = 28;
inline constexpr int appMenuPageItemHeight = 35;
// Pages keep this far from the menu's top and bottom, and from its right edge.
inline constexpr int appMenuPageMargin = 25;
// A page item is kept this far inside the menu's top and bottom when scrolled to.
inline constexpr int appMenuPageItemMargin = 30;
// The size grip's square at the bottom-right corner, and what it takes off the scroll bar.
inline constexpr int appMenuGripperSize = 10;
inline constexpr int appMenuGripperScrollBarRoom = 20;

struct AppMenuLayoutItem {
    bool visible = true;
    bool hasPage = false;
};

struct AppMenuMetrics {
    int itemWidth = appMenuDefaultItemWidth;
    int itemHeight = appMenuItemHeight;
    int pageItemHeight = appMenuPageItemHeight;
    // The skin draws commands and page items from the same picture: they take the full width
    // with no gaps.
    bool sameItemLook = false;
    // The skinned back button's size and top, when the skin has one.
    std::optional<tk::Size> backButton;
    int backButtonTop = 3;
};

struct AppMenuLayout {
    // One per item; an invisible item keeps an empty rectangle.
    std::vector<tk::Rect> itemRects;
    // Empty without a back button.
    tk::Rect backButtonRect;
};

// The items' rectangles with the column scrolled up by scrollOffset pixels.
AppMenuLayout layoutAppMenu(const AppMenuMetrics& metrics, const std::vector<AppMenuLayoutItem>& items,
    int scrollOffset);

// The height the column needs: the scroll range runs from 0 to this plus 1. The last item of
// all (visible or not) having a page leaves room below it.
int appMenuItemsHeight(const AppMenuMetrics& metrics, const std::vector<AppMenuLayoutItem>& items);

// Where the shown page lies in a menu of the given size: right of the column and pageOffset
// pixels more, 25 pixels from the top, the right and the bottom; empty when there is no room.
tk::Rect appMenuPageRect(int menuWidth, int menuHeight, int itemWidth, int pageOffset);

// The scroll position that brings an item into view, in a menu `menuHeight` high whose column
// is scrolled by scrollOffset with a scroll bar holding range; itemRect comes from the layout
// at that offset. Each move is clamped to the bar's range as the bar does.
struct AppMenuScrollTarget {
    tk::Rect itemRect;
    bool first = false;
    bool last = false;
    bool hasPage = false;
};
int appMenuScrollToItem(const ScrollRange& range, int scrollOffset, int menuHeight, const AppMenuScrollTarget& item);

} // namespace skin
