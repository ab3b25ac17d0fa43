#pragma once
// The arithmetic of one level of a skinned popup menu, free of windows: the level's size for
// its items, where each item lies, how far it scrolls, where it opens beside a screen
// rectangle, and which item the arrow keys reach. Sizes may come from a hostile skin: every
// answer stays within the window, the items area and the work area it was given.

#include "toolkit/base/Rect.h"

#include <vector>

namespace skin {

// Height of the scroll bands at the top and the bottom of a scrolling level's items area.
inline constexpr int popupScrollBand = 10;

// The frame of a level: the default look, or a skin's window picture with its items area and
// the text margins of the skin's menu item.
struct PopupFrame {
    bool skinned = false;
    tk::Size picture {};
    tk::Rect itemsRect {};
    // Left of the item's text, and the part of the item picture right of its text.
    int itemTextLeft = 0;
    int itemTextRightMargin = 0;
};

struct PopupSizeRequest {
    PopupFrame frame;
    // The widest caption (with its short cut) as measured.
    int textWidth = 0;
    // The glyph column: the image list's width + 5, else 19.
    int glyphWidth = 19;
    std::vector<int> itemHeights;
    // The height of one item when the item limit sizes the level.
    int itemHeight = 20;
    // Items shown before the level scrolls; 0 or less for no limit.
    int maxItems = 0;
    // The level lists the merged items of two menus (2 pixels taller in the default look).
    bool merged = false;
    int workAreaHeight = 0;
};

struct PopupSize {
    int width = 0;
    int height = 0;
    // The level scrolls; limited: because of the item limit, not the work area.
    bool scroll = false;
    bool limited = false;
};

PopupSize popupSize(const PopupSizeRequest& request);
// The items area of a level of the given size in window coordinates.
tk::Rect popupItemsArea(const PopupFrame& frame, tk::Size window);

struct PopupPlacementRequest {
    // The screen rectangle the level opens beside: a point, a button, or the parent item.
    tk::Rect anchor {};
    tk::Size size {};
    tk::Rect workArea {};
    int itemsTop = 0;
    // The level is as tall as the work area (it scrolls, but not because of the item limit).
    bool fullHeight = false;
    // A submenu beside its parent item; else below the anchor, or above it with up.
    bool byItem = false;
    bool up = false;
};

// The screen position of a level's top-left corner. A level that fits the work area stays
// inside it.
tk::Point placePopup(const PopupPlacementRequest& request);

// The items of one level laid out in its items area, with the scroll position and the keyboard
// walk over the selectable items (enabled, not separators).
class PopupItemsLayout {
public:
    struct Item {
        int height = 0;
        bool selectable = false;
    };

    PopupItemsLayout() = default;
    PopupItemsLayout(std::vector<Item> items, const tk::Rect& area, bool scroll);

    int count() const { return static_cast<int>(m_items.size()); }
    const tk::Rect& itemRect(int index) const { return m_rects.at(static_cast<size_t>(index)); }
    // The item lies in the visible part.
    bool shown(int index) const { return m_shown.at(static_cast<size_t>(index)); }
    bool selectable(int index) const { return m_items.at(static_cast<size_t>(index)).selectable; }
    bool scroll() const { return m_scroll; }
    int visibleStart() const { return m_visibleStart; }
    int visibleCount() const { return m_visibleCount; }
    // The shown item at a point (right and bottom edges excluded), or -1.
    int itemAt(tk::Point point) const;

    const tk::Rect& area() const { return m_area; }
    tk::Rect upBand() const;
    tk::Rect downBand() const;
    bool canScrollUp() const { return m_visibleStart > 0; }
    bool canScrollDown() const { return m_visibleStart + m_visibleCount < count(); }
    // By one item; with cycle, from the first page to the last and back. Answers whether the
    // position changed.
    bool scrollUp(bool cycle);
    bool scrollDown(bool cycle);
    // The first item of the last page: the items from it to the end all show.
    int lastPageStart() const;

    // The item the Down and Up keys make active after `active` (-1 for none), scrolling so
    // that it shows; `active` when no other item can be. While the mouse scrolls the level
    // (mouseScrolling) the keys do not scroll it at the list's ends.
    int nextSelectable(int active, bool mouseScrolling);
    int previousSelectable(int active, bool mouseScrolling);

private:
    void layout();
    void setStart(int start);
    int top() const;
    int limit() const;
    bool isLastShown(int index) const { return m_visibleStart + m_visibleCount == index + 1; }
    void bringIntoView(int index);
    // The index, its item brought into view when it names one.
    int broughtIntoView(int index);

    std::vector<Item> m_items;
    std::vector<tk::Rect> m_rects;
    std::vector<bool> m_shown;
    tk::Rect m_area {};
    bool m_scroll = false;
    int m_visibleStart = 0;
    int m_visibleCount = 0;
};

} // namespace skin
