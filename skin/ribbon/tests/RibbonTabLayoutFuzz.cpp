// Random captions, ribbon widths and skin rectangles through the ribbon's tab row: every
// rectangle keeps its edges in order, the quick buttons follow each other from the right end
// leftwards and the MDI buttons from the quick buttons, the tabs follow each other from the
// application button, tabs that fit keep their natural widths and end before the buttons, and
// narrowed tabs share out no more than the available width besides their minimum.

#include "skin/ribbon/RibbonTabLayout.h"

#include "FuzzInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using testsupport::fuzz::Input;
using Wide = std::int64_t;

Wide held(Wide value) { return std::clamp<Wide>(value, INT32_MIN, INT32_MAX); }

// A caption's width as a font of the given glyph widths measures it, or any measured width.
int captionWidth(Input& in, const std::uint8_t (&glyphs)[4])
{
    if (in.byte() & 1)
        return in.int32();
    int width = 0;
    for (int length = in.byte() % 24; length > 0; --length)
        width += glyphs[in.byte() % 4];
    return width;
}

bool ordered(const tk::Rect& r) { return r.left <= r.right && r.top <= r.bottom; }

// Each shown rectangle's right edge is the left edge of the one after it in the list, the last
// one's is right; answers where the rectangles end at the left.
Wide checkPackedLeftwards(const std::vector<tk::Rect>& rects, const std::vector<bool>& shown, Wide right)
{
    for (size_t i = rects.size(); i-- > 0;) {
        check(ordered(rects[i]));
        if (!shown[i]) {
            check(rects[i] == tk::Rect {});
            continue;
        }
        check(rects[i].right == held(right) && rects[i].top == 1);
        right = rects[i].left;
    }
    return right;
}

// The buttons at the row's right end: quick buttons from 2 pixels inside it, MDI buttons 2
// pixels left of them (5 inside the end without quick buttons), and the offset that keeps the
// tabs 2 pixels left of the last.
void checkButtons(const skin::RibbonRowInput& input, const skin::RibbonRowLayout& layout)
{
    check(layout.quickButtons.size() == input.quickButtons.size());
    check(layout.mdiButtons.size() == static_cast<size_t>(std::max(input.mdiButtonCount, 0)));
    const Wide width = input.width;
    Wide left = width - 3;
    if (input.hasImageList && !input.quickButtons.empty()) {
        std::vector<bool> shown;
        for (const auto& button : input.quickButtons)
            shown.push_back(button.visible);
        left = checkPackedLeftwards(layout.quickButtons, shown, width - 2);
    } else {
        for (const tk::Rect& button : layout.quickButtons)
            check(button == tk::Rect {});
    }
    // Beyond the int range the edges are held at its end, and so is the offset.
    const bool exact = left > INT32_MIN && width - left + 2 <= INT32_MAX;
    if (!layout.mdiButtons.empty()) {
        const std::vector<tk::Rect> closeLast(layout.mdiButtons.rbegin(), layout.mdiButtons.rend());
        const Wide start = closeLast.back().right;
        check(exact ? start == left - 2 : start <= 0);
        left = checkPackedLeftwards(closeLast, std::vector<bool>(closeLast.size(), true), start);
    }
    check(layout.rightOffset >= 4);
    if (left > INT32_MIN && width - left + 2 <= INT32_MAX)
        check(layout.rightOffset == width - left + 2);
}

void checkTabs(const skin::RibbonRowInput& input, const skin::RibbonRowLayout& layout)
{
    check(layout.tabs.size() == input.tabs.size());
    const Wide shift = input.modernSkin ? 3 : 0;
    const Wide available = Wide(input.width) - input.leftOffset - layout.rightOffset - shift;
    Wide natural = 0;
    Wide total = 0;
    Wide visible = 0;
    Wide x = held(Wide(input.leftOffset) - shift);
    for (size_t i = 0; i < input.tabs.size(); ++i) {
        const skin::RibbonTabInput& tab = input.tabs[i];
        const tk::Rect& rect = layout.tabs[i];
        check(ordered(rect));
        if (!tab.visible) {
            check(rect == tk::Rect {});
            continue;
        }
        check(rect.left == x && rect.top == 1 && rect.bottom == held(1 + Wide(std::max(input.tabHeight, 0))));
        const Wide own = tab.hasPage ? held(Wide(std::max(tab.captionWidth, 0)) + 30) : 0;
        // A tab reaching an end of the int range is cut there.
        const bool cut = rect.right == INT32_MAX || rect.left == INT32_MIN;
        const Wide width = rect.wideWidth();
        if (layout.showDivider)
            check((cut || width >= skin::ribbonMinTabWidth) && width <= std::max<Wide>(own, skin::ribbonMinTabWidth));
        else
            check(cut ? width <= own : width == own);
        x = rect.right;
        natural += own;
        total += width;
        ++visible;
    }
    check(layout.showDivider == (natural > 0 && natural > available));
    if (layout.showDivider)
        check(total <= std::max<Wide>(available, 0) + skin::ribbonMinTabWidth * visible);
    else if (natural > 0)
        check(Wide(input.leftOffset) - shift + total <= Wide(input.width) - layout.rightOffset);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Input in(data, size);
    const std::uint8_t flags = in.byte();
    const bool wide = flags & 1;
    const tk::Rect skinTab = in.rect(wide);
    const skin::RibbonRowHeights heights = skin::ribbonRowHeights((flags & 4) ? &skinTab : nullptr);
    skin::RibbonRowInput input;
    input.width = in.int32() & INT32_MAX;
    input.leftOffset = (flags & 2) ? in.int32() : 38 + (in.int16() & 0x3FF);
    input.tabsHeight = heights.tabsHeight;
    input.tabHeight = heights.tabHeight;
    input.modernSkin = flags & 8;
    input.hasImageList = flags & 16;
    input.imageWidth = in.number(wide);
    input.mdiButtonSize = { in.number(wide), in.number(wide) };
    input.mdiButtonCount = (flags & 32) ? in.byte() % 5 - 1 : 0;
    const std::uint8_t glyphs[4] = { in.byte(), in.byte(), in.byte(), in.byte() };
    for (int n = in.byte() % 12; n > 0; --n) {
        const std::uint8_t kind = in.byte();
        input.quickButtons.push_back({ (kind & 1) == 0, (kind & 2) != 0, captionWidth(in, glyphs), (kind & 4) != 0 });
    }
    for (int n = in.byte() % 24; n > 0; --n) {
        const std::uint8_t kind = in.byte();
        input.tabs.push_back({ (kind & 1) == 0, (kind & 2) == 0, captionWidth(in, glyphs) });
    }

    const skin::RibbonRowLayout layout = skin::layoutRibbonRow(input);
    checkButtons(input, layout);
    checkTabs(input, layout);
    return 0;
}
