// Random bar sizes, tab counts, skin geometry, drags and captions through the MDI
// tabs bar's layout: every tab lies inside the bar, visible tabs follow each other without
// overlapping, the hidden ones are counted, hits and drop targets name visible tabs, and the
// text, close-button and icon areas are never inverted.

#include "skin/controls/tests/FuzzInput.h"
#include "skin/forms/mdi/MdiTabsLayout.h"
#include "skin/graphics/DefaultLookLayout.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using skin::test::check;

// Touching edges count as inside. The inner rectangle's own edge order is tested too, since
// containment alone would let an inverted one through.
bool within(const tk::Rect& inner, const tk::Rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom && inner.left <= inner.right && inner.top <= inner.bottom;
}

bool wellFormed(const tk::Rect& rect) { return rect.left <= rect.right && rect.top <= rect.bottom; }

// Hidden tabs must still lie inside the bar, but they take no part in the left-to-right order.
void checkLayout(const skin::MdiTabsFrame& frame, const skin::MdiTabsLayout& layout, const skin::MdiTabDrag& drag)
{
    // A negative width or height counts as zero, so the tabs must then collapse onto the bar's
    // edge instead of going negative.
    const tk::Rect bar { 0, 0, std::max(frame.width, 0), std::max(frame.height, 0) };
    check(static_cast<int>(layout.tabs.size()) == std::max(frame.tabCount, 0));
    int hidden = 0;
    int lastRight = 0;
    for (size_t i = 0; i < layout.tabs.size(); ++i) {
        const skin::MdiTabPlace& place = layout.tabs[i];
        check(within(place.rect, bar));
        if (!place.visible) {
            ++hidden;
            continue;
        }
        // The dragged tab may lie over its neighbours, so it is neither compared with the previous
        // right edge nor allowed to move it.
        if (drag.dragging && static_cast<int>(i) == drag.index)
            continue;
        check(place.rect.left >= lastRight || place.rect.left == bar.right);
        lastRight = place.rect.right;
    }
    check(hidden == layout.hiddenCount);
    // 14 pixels square, less only where it meets the end of the coordinate range.
    check(wellFormed(layout.addButton) && layout.addButton.wideWidth() <= 14 && layout.addButton.wideHeight() <= 14);
    check(layout.addButton.wideWidth() == 14 || layout.addButton.right == INT32_MAX);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    skin::test::FuzzInput in(data, size);
    // One byte carries the switches. Bit 7 also takes 3 from the tab count, so counts from -3 to
    // -1 occur, and bits 4 to 7 together choose the look further down.
    const int flags = in.byte();
    skin::MdiTabsFrame frame;
    frame.width = in.int32();
    frame.height = in.int32();
    // Up to 511 tabs: enough for every layout rule, few enough for a quick run.
    frame.tabCount = (in.byte() | (in.byte() & 1) << 8) - (flags & 128 ? 3 : 0);
    frame.showAddButton = flags & 1;
    frame.kind = flags & 2 ? skin::MdiTabKind::Button : skin::MdiTabKind::Tab;
    frame.bottomOffset = in.int32();
    frame.defaultTabWidth = in.int32();
    frame.minTabWidth = in.int32();
    // The remainder runs from -599 to 599, so the dragged index can be negative or past the last
    // tab. The braces read the input from left to right, index before offset.
    const skin::MdiTabDrag drag { in.int32() % 600, bool(flags & 4), in.int32() };

    const skin::MdiTabsLayout layout = skin::layoutMdiTabs(frame, drag);
    checkLayout(frame, layout, drag);

    const tk::Point point { in.int32(), in.int32() };
    const int hit = skin::mdiTabIndexAt(layout.tabs, point);
    // The test for -1 comes first, because -1 cast to size_t would index far outside the tabs.
    check(hit == -1 || layout.tabs[static_cast<size_t>(hit)].visible);
    const int target = skin::mdiTabDropIndex(layout.tabs, drag.index, drag.dx);
    check(target == -1 || (target != drag.index && layout.tabs[static_cast<size_t>(target)].visible));
    // The marker is asked for only when there is a drop target; it may stand on either end of the
    // bar, 0 and the width included.
    if (target >= 0) {
        const int x = skin::mdiTabDropMarkerX(layout.tabs, target, drag.dx);
        check(x >= 0 && x <= std::max(frame.width, 0));
    }

    const int tileWidth = in.int32();
    // The first test also guards the division. The limit keeps the callbacks few: a tile 1 pixel
    // wide across a width near INT32_MAX would mean about two billion.
    if (tileWidth > 0 && frame.width / tileWidth < 4096) {
        skin::forEachMdiTabsBackgroundTile(frame.width, tileWidth, frame.height, [&](const tk::Rect& tile) {
            // With a negative frame width no tile can pass this, so none may be produced.
            check(tile.left >= 0 && tile.left <= frame.width);
            check(tile.wideWidth() == tileWidth || tile.right == INT32_MAX);
        });
    }

    const skin::MdiTabMetrics metrics { bool(flags & 8), in.int32(), in.int32(), in.int32() };
    // Without tabs an empty rectangle stands in, so the areas are also worked out for a size of
    // zero.
    const tk::Rect tab = layout.tabs.empty() ? tk::Rect {} : layout.tabs.front().rect;
    const auto look = static_cast<skin::MdiTabLook>((flags >> 4) % 3);
    const skin::MdiTabAreas areas = skin::mdiTabAreas(look, tab.width(), tab.height(), metrics);
    check(wellFormed(areas.text) && wellFormed(areas.closeButton));
    // This rectangle comes straight from the input and may be inverted or huge, yet the areas made
    // from it must be in order.
    const tk::Rect client { in.int32(), in.int32(), in.int32(), in.int32() };
    const skin::MdiTabAreas button = skin::mdiButtonTabAreas(client, in.int32(), metrics);
    check(wellFormed(button.text) && wellFormed(button.closeButton));
    const tk::Rect closeButton = skin::mdiCloseButtonRect(areas.closeButton, { in.int32(), in.int32() });
    check(wellFormed(closeButton));
    const skin::MdiTabIconSplit split = skin::splitMdiTabIcon(areas.text, in.int32());
    // The icon lies to the left of the text and may touch it, but not overlap it.
    check(wellFormed(split.icon) && wellFormed(split.text) && split.text.left >= split.icon.right);

    // The caption shortened to the text area, measured at 7 pixels a character.
    std::wstring caption;
    for (int length = in.byte(); length > 0; --length)
        caption += static_cast<wchar_t>(in.byte() | in.byte() << 8);
    const auto measure = [](const std::wstring& text) { return static_cast<int>(text.size()) * 7; };
    // A rectangle's width can exceed int, as from a negative left edge to a far right one, so it
    // is cut to INT32_MAX before it becomes the room.
    const int room = static_cast<int>(std::min<std::int64_t>(split.text.wideWidth(), INT32_MAX));
    const std::wstring shown = skin::fitTextToWidth(caption, room, measure);
    // In a room of 35 pixels a longer caption keeps at most two characters before the dots, 5 * 7
    // = 35. The dots alone are accepted even where their 21 pixels do not fit.
    check(shown == caption || (shown.ends_with(L"...") && (shown == L"..." || measure(shown) <= room)));
    return 0;
}
