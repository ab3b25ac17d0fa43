// Random skin heights, back buttons, items and scroll offsets through the application menu's
// layout: every rectangle keeps its edges in order and within the column, visible items follow
// each other downwards, the column's height covers every item, and scrolling to an item keeps
// the scroll bar within its range.

#include "skin/ribbon/AppMenuLayout.h"

#include "FuzzInput.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using testsupport::fuzz::Input;

bool ordered(const tk::Rect& r) { return r.left <= r.right && r.top <= r.bottom; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Input in(data, size);
    const std::uint8_t flags = in.byte();
    const bool wide = flags & 1;
    skin::AppMenuMetrics metrics;
    metrics.itemWidth = skin::appMenuDefaultItemWidth + (wide ? in.int32() & INT32_MAX : in.int16() & 0x7FFF)
        % (INT32_MAX - skin::appMenuDefaultItemWidth);
    if (flags & 2) {
        metrics.itemHeight = in.number(wide);
        metrics.pageItemHeight = in.number(wide);
        metrics.sameItemLook = flags & 4;
    }
    if (flags & 8) {
        metrics.backButton = tk::Size { in.number(wide), in.number(wide) };
        metrics.backButtonTop = (flags & 16) ? 0 : 3;
    }
    std::vector<skin::AppMenuLayoutItem> items;
    for (int n = in.byte() % 24; n > 0; --n) {
        const std::uint8_t kind = in.byte();
        items.push_back({ (kind & 1) == 0, (kind & 2) != 0 });
    }
    const int offset = (flags & 32) ? in.number(wide) : 0;

    const skin::AppMenuLayout layout = skin::layoutAppMenu(metrics, items, offset);
    check(layout.itemRects.size() == items.size());
    check(ordered(layout.backButtonRect));
    check(metrics.backButton.has_value() || layout.backButtonRect.isEmpty());
    const int height = skin::appMenuItemsHeight(metrics, items);
    check(height >= 0 && height < INT_MAX);
    std::int64_t previousBottom = INT64_MIN;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const tk::Rect& rect = layout.itemRects[i];
        check(ordered(rect));
        if (!items[i].visible) {
            check(rect == tk::Rect {});
            continue;
        }
        check(rect.left >= 0 && rect.right <= metrics.itemWidth);
        check(rect.top >= previousBottom);
        previousBottom = rect.bottom;
        // Unscrolled and unsaturated, the column's height reaches below every item.
        if (offset == 0 && !wide)
            check(rect.bottom <= height);
    }

    const int menuHeight = in.number(wide);
    // The bar holds its position within its range.
    skin::ScrollRange range { 0, height + 1, 0, menuHeight & INT32_MAX };
    range.position = skin::clampScrollPosition(range, in.number(wide));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const skin::AppMenuScrollTarget target { layout.itemRects[i], i == 0, i + 1 == items.size(), items[i].hasPage };
        const int position = skin::appMenuScrollToItem(range, offset, menuHeight, target);
        check(position == skin::clampScrollPosition(range, position));
    }
    const tk::Rect page = skin::appMenuPageRect(in.number(wide), in.number(wide), metrics.itemWidth, in.number(wide));
    check(ordered(page));
    return 0;
}
