#include "skin/ribbon/AppMenuItemLook.h"

#include <algorithm>
#include <cstdint>

namespace skin {
namespace {

// The top a page item keeps clear for the menu's caption band.
constexpr int pageItemTop = 30;
// How far an item may reach below the shown page and still count as beside it.
constexpr int pageBandSlack = 5;

} // namespace

bool appMenuDefaultHighlighted(const AppMenuItemState& item)
{
    return item.hovered || item.pageShown || item.selected;
}

int appMenuDefaultTextInset(bool hasPage) { return hasPage ? 20 : 10; }

tk::Rect appMenuTextRect(const tk::Rect& item, int inset)
{
    tk::Rect rect = item;
    rect.left = static_cast<int>(std::min<std::int64_t>(std::int64_t(rect.left) + inset, rect.right));
    return rect;
}

bool appMenuItemInPageBand(const tk::Rect& item, const tk::Rect& activePage)
{
    return activePage.isEmpty() || std::int64_t(item.bottom) <= std::int64_t(activePage.bottom) - pageBandSlack;
}

bool appMenuSkinHighlighted(const AppMenuItemState& item, const tk::Rect& activePage)
{
    const bool drawable = !item.hasPage || (item.rect.top >= pageItemTop && appMenuItemInPageBand(item.rect, activePage));
    return drawable && (item.hovered || item.pageShown || (item.selected && item.enabled));
}

int appMenuSkinTextInset(bool hasPage, bool sameItemLook, bool hasItemImages)
{
    const int inset = hasPage || sameItemLook ? 20 : 10;
    return sameItemLook && hasItemImages ? inset + 3 : inset;
}

} // namespace skin
