#include "skin/ribbon/AppMenuLayout.h"

#include "skin/graphics/SaturatedInt.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace skin {

namespace {

// Items with a page are set off from commands by this gap, unless both look alike.
constexpr int pageItemGap = 8;
// Commands are inset by this much at either side, unless both kinds look alike.
constexpr int commandInset = 8;
// The column starts this far down, and a first item with a page lower still.
constexpr int columnTop = 7;
constexpr int firstPageItemTop = 30;
// The back button's left edge and the room under it.
constexpr int backButtonLeft = 23;
constexpr int backButtonGap = 5;
// The room left below a last item with a page.
constexpr int lastPageRoom = 25;

// Heights from a skin may be inverted: such an item takes no room.
std::int64_t heightOf(int height) { return std::max(height, 0); }

std::int64_t backButtonRoom(const AppMenuMetrics& metrics)
{
    return metrics.backButton ? heightOf(metrics.backButton->height) + backButtonGap : 0;
}

} // namespace

AppMenuLayout layoutAppMenu(const AppMenuMetrics& metrics, const std::vector<AppMenuLayoutItem>& items,
    int scrollOffset)
{
    AppMenuLayout layout;
    layout.itemRects.resize(items.size());
    if (metrics.backButton)
        layout.backButtonRect = tk::Rect::sized(backButtonLeft, metrics.backButtonTop,
            std::max(metrics.backButton->width, 0), heightOf(metrics.backButton->height));
    const bool gaps = !metrics.sameItemLook;
    std::int64_t y = backButtonRoom(metrics) + columnTop - std::int64_t(scrollOffset);
    bool firstVisible = true;
    bool previousHasPage = false;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const AppMenuLayoutItem& item = items[index];
        if (!item.visible)
            continue;
        if (firstVisible) {
            if (item.hasPage && gaps)
                y = firstPageItemTop - std::int64_t(scrollOffset);
        } else if (item.hasPage && !previousHasPage && gaps) {
            y += pageItemGap;
        }
        if (item.hasPage) {
            const std::int64_t height = heightOf(metrics.pageItemHeight);
            layout.itemRects[index] = tk::Rect::sized(0, y, metrics.itemWidth, height);
            y += height + (gaps ? pageItemGap : 0);
        } else {
            const std::int64_t height = heightOf(metrics.itemHeight);
            const std::int64_t inset = gaps ? commandInset : 0;
            const std::int64_t width = std::max<std::int64_t>(std::int64_t(metrics.itemWidth) - 2 * inset, 0);
            layout.itemRects[index] = tk::Rect::sized(inset, y, width, height);
            y += height;
        }
        firstVisible = false;
        previousHasPage = item.hasPage;
    }
    return layout;
}

int appMenuItemsHeight(const AppMenuMetrics& metrics, const std::vector<AppMenuLayoutItem>& items)
{
    const bool gaps = !metrics.sameItemLook;
    std::int64_t height = backButtonRoom(metrics) + columnTop;
    bool firstVisible = true;
    bool previousHasPage = false;
    for (const AppMenuLayoutItem& item : items) {
        if (!item.visible)
            continue;
        if (firstVisible) {
            if (item.hasPage && gaps)
                height = firstPageItemTop;
        } else if (item.hasPage && !previousHasPage && gaps) {
            height += pageItemGap;
        }
        if (item.hasPage && gaps)
            height += heightOf(metrics.pageItemHeight) + pageItemGap;
        else
            height += heightOf(item.hasPage ? metrics.pageItemHeight : metrics.itemHeight);
        firstVisible = false;
        previousHasPage = item.hasPage;
    }
    if (!items.empty() && items.back().hasPage)
        height += lastPageRoom;
    // The range's end lies one past the height: keep room for it.
    return saturatedInt(std::min<std::int64_t>(height, std::numeric_limits<int>::max() - 1));
}

tk::Rect appMenuPageRect(int menuWidth, int menuHeight, int itemWidth, int pageOffset)
{
    // A menu too small for a page gives an empty one.
    const std::int64_t left = std::int64_t(itemWidth) + pageOffset;
    return tk::Rect::sized(left, appMenuPageMargin,
        std::max<std::int64_t>(std::int64_t(menuWidth) - left - appMenuPageMargin, 0),
        std::max<std::int64_t>(std::int64_t(menuHeight) - 2 * appMenuPageMargin, 0));
}

int appMenuScrollToItem(const ScrollRange& range, int scrollOffset, int menuHeight, const AppMenuScrollTarget& item)
{
    ScrollRange bar = range;
    const auto moveTo = [&bar](std::int64_t position) { bar.position = clampScrollPosition(bar, saturatedInt(position)); };
    // The item's edges as they stand at the bar's position now.
    const auto top = [&] { return std::int64_t(item.itemRect.top) - (std::int64_t(bar.position) - scrollOffset); };
    const auto bottom = [&] { return std::int64_t(item.itemRect.bottom) - (std::int64_t(bar.position) - scrollOffset); };

    // The first and the last item take the column's margins into view with them.
    if (top() < 0 || bottom() > menuHeight) {
        if (item.last)
            moveTo(bar.maxValue);
        else if (item.first)
            moveTo(bar.minValue);
        else if (top() < 0)
            moveTo(bar.position + top());
        else
            moveTo(bar.position + bottom() - menuHeight);
    } else if (item.last) {
        moveTo(bar.maxValue);
    } else if (item.first) {
        moveTo(bar.minValue);
    }
    if (item.hasPage) {
        if (top() < appMenuPageItemMargin)
            moveTo(bar.position - (appMenuPageItemMargin - top()));
        else if (bottom() > std::int64_t(menuHeight) - appMenuPageItemMargin)
            moveTo(bar.position + bottom() - (std::int64_t(menuHeight) - appMenuPageItemMargin));
    }
    return bar.position;
}

} // namespace skin
