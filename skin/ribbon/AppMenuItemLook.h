#pragma once
// What decides how the application menu draws an item, free of drawing: whether it is drawn
// highlighted in the default and the skinned look, and how far its caption starts from the
// item's left edge.

#include "toolkit/base/Rect.h"

namespace skin {

struct AppMenuItemState {
    // From the last layout, in menu coordinates.
    tk::Rect rect {};
    bool hasPage = false;
    // The item's page is the one the menu shows.
    bool pageShown = false;
    // The mouse is over the item.
    bool hovered = false;
    bool selected = false;
    bool enabled = true;
};

// The default look highlights the hovered item, the one whose page is shown and the selected
// one.
bool appMenuDefaultHighlighted(const AppMenuItemState& item);
// Captions start 20 pixels in for an item with a page and 10 for a command.
int appMenuDefaultTextInset(bool hasPage);

// An item lies in the shown page's band unless its bottom is more than 5 pixels below the
// page's bottom; with no page shown (activePage empty) every item does.
bool appMenuItemInPageBand(const tk::Rect& item, const tk::Rect& activePage);
// Where an item's caption (with its image) goes: the item's rectangle, its left edge moved
// inset pixels right.
tk::Rect appMenuTextRect(const tk::Rect& item, int inset);

// The skinned look highlights a command that is hovered, whose page is shown or that is
// selected and enabled; a page item only so while it is scrolled no higher than y 30 and lies
// in the shown page's band, so that page items scrolled out beside the page are drawn plain.
bool appMenuSkinHighlighted(const AppMenuItemState& item, const tk::Rect& activePage);
// Captions start 20 pixels in for a page item or when both kinds look alike, else 10; 3 more
// when both look alike and commands carry images.
int appMenuSkinTextInset(bool hasPage, bool sameItemLook, bool hasItemImages);

} // namespace skin
