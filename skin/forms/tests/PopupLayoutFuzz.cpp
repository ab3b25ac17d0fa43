// Random item lists and skin geometry through a popup level's size, layout, scrolling, last
// page, keyboard walk and placement: the level never has a negative side nor one taller than
// the work area, shown items lie between the scroll bands, the last page shows the last item
// whenever it fits, the active item the keys reach shows and is selectable, and a level that
// fits its work area is placed inside it.

#include "skin/forms/menus/PopupLayout.h"

#include "FuzzInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using testsupport::fuzz::Input;

// Checks one scroll position from both sides: each item that says it is shown must lie in the run
// of visibleCount() items from visibleStart(), and the tally at the end must equal visibleCount(),
// so the run cannot have a hidden item in it either.
void checkShownItems(const skin::PopupItemsLayout& layout)
{
    const tk::Rect& area = layout.area();
    const int band = layout.scroll() ? skin::popupScrollBand : 0;
    int shown = 0;
    for (int i = 0; i < layout.count(); ++i) {
        if (!layout.shown(i))
            continue;
        ++shown;
        check(i >= layout.visibleStart() && i < layout.visibleStart() + layout.visibleCount());
        const tk::Rect& r = layout.itemRect(i);
        // The sums are made in 64 bits because the area's edges come from fuzz input, and an edge
        // near the end of the int range would overflow when the band is added.
        check(r.top >= std::int64_t(area.top) + band && r.bottom <= std::int64_t(area.bottom) - band);
        check(r.bottom >= r.top);
    }
    check(shown == layout.visibleCount());
    check(layout.visibleStart() >= 0 && layout.visibleStart() <= layout.count());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Input in(data, size);
    skin::PopupSizeRequest request;
    const std::uint8_t flags = in.byte();
    request.frame.skinned = flags & 1;
    request.merged = flags & 2;
    request.frame.picture = { in.int16(), in.int16() };
    // Bit 4 lets raw 32-bit edges through, which may be reversed or far outside the picture. The
    // braced list reads its four values from left to right, so an input always replays the same
    // way.
    request.frame.itemsRect = (flags & 4) ? tk::Rect { in.int32(), in.int32(), in.int32(), in.int32() } : in.rect(false);
    request.frame.itemTextLeft = in.int16();
    request.frame.itemTextRightMargin = in.int16();
    request.textWidth = in.int16();
    request.glyphWidth = in.int16();
    request.itemHeight = in.int16();
    request.maxItems = in.byte() % 8;
    const tk::Rect workArea = in.rect(false);
    request.workAreaHeight = workArea.height();

    std::vector<skin::PopupItemsLayout::Item> items;
    for (int n = in.byte() % 64; n > 0 && !in.empty(); --n) {
        const std::uint8_t kind = in.byte();
        // With the high bit set the height is a 16-bit value, otherwise it is 0 to 39; bit 1 makes
        // the item selectable. A kind of 45 gives a selectable item 5 high.
        const int height = (kind & 0x80) ? in.int16() : kind % 40;
        items.push_back({ height, (kind & 1) != 0 });
        request.itemHeights.push_back(height);
    }

    const skin::PopupSize popup = skin::popupSize(request);
    check(popup.width >= 0 && popup.height >= 0);
    check(popup.width <= 32767 && popup.height <= 32767);
    check(popup.height <= std::max(0, request.workAreaHeight) || popup.height == 0);
    check(!popup.limited || popup.scroll);

    skin::PopupPlacementRequest place { in.rect(false), { popup.width, popup.height }, workArea, request.frame.skinned ? request.frame.itemsRect.top : 2,
        popup.scroll && !popup.limited, bool(flags & 8), bool(flags & 16) };
    const tk::Point at = skin::placePopup(place);
    if (popup.width <= workArea.wideWidth())
        check(at.x >= workArea.left && std::int64_t(at.x) + popup.width <= workArea.right);
    if (popup.height <= workArea.wideHeight())
        check(at.y >= workArea.top && std::int64_t(at.y) + popup.height <= workArea.bottom);

    const tk::Rect area = skin::popupItemsArea(request.frame, { popup.width, popup.height });
    skin::PopupItemsLayout layout(items, area, popup.scroll);
    checkShownItems(layout);

    const int last = layout.lastPageStart();
    check(last >= 0 && last <= std::max(0, layout.count() - 1));
    // The height left for items: the area less the two scroll bands when the level scrolls. It may
    // be negative for a hostile skin.
    const std::int64_t space = std::int64_t(area.bottom) - area.top - (popup.scroll ? 2 * skin::popupScrollBand : 0);
    // The argument must be false here: a cycling scroll goes back to the top, and the loop might
    // not end.
    while (layout.scrollDown(false))
        checkShownItems(layout);
    // The count is tested first, since back() on an empty vector is undefined.
    if (layout.count() > 0 && items.back().height >= 0 && items.back().height <= space)
        check(layout.shown(layout.count() - 1));

    int active = -1;
    while (!in.empty()) {
        // The low two bits choose the action and bit 4 is its flag: a step of 5 calls
        // previousSelectable with true.
        const std::uint8_t step = in.byte();
        switch (step % 4) {
        case 0: active = layout.nextSelectable(active, step & 4); break;
        case 1: active = layout.previousSelectable(active, step & 4); break;
        case 2: layout.scrollUp(step & 4); break;
        default: layout.scrollDown(step & 4); break;
        }
        checkShownItems(layout);
        check(active >= -1 && active < layout.count());
        // Only the two key steps promise to show the active item; a plain scroll may move it out
        // of view.
        if (active >= 0 && step % 4 < 2) {
            check(layout.selectable(active));
            if (layout.itemRect(active).height() <= space && space > 0)
                check(layout.shown(active));
        }
    }

    return 0;
}
