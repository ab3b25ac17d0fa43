// Random captions, ribbon widths and skin rectangles through the ribbon's tab row: every
// rectangle keeps its edges in order, the quick buttons follow each other from the right end
// leftwards and the MDI buttons from the quick buttons, the tabs follow each other from the
// application button, tabs that fit keep their natural widths and end before the buttons, and
// narrowed tabs share out no more than the available width besides their minimum.

#include "skin/ribbon/RibbonTabLayout.h"

#include "skin/forms/tests/FuzzInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using skin::fuzz::Input;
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
void checkButtons(const skin::RibbonTabRowFrame& frame, const std::vector<skin::RibbonQuickButtonRequest>& buttons,
    const skin::RibbonTabRow& row)
{
    check(row.quickButtons.size() == buttons.size());
    check(row.mdiButtons.size() == static_cast<size_t>(std::max(frame.mdiButtonCount, 0)));
    const Wide width = frame.width;
    Wide left = width - 3;
    if (frame.quickButtonImages && !buttons.empty()) {
        std::vector<bool> shown;
        for (const auto& button : buttons)
            shown.push_back(button.visible);
        left = checkPackedLeftwards(row.quickButtons, shown, width - 2);
    } else {
        for (const tk::Rect& button : row.quickButtons)
            check(button == tk::Rect {});
    }
    // Beyond the int range the edges are held at its end, and so is the offset.
    const bool exact = left > INT32_MIN && width - left + 2 <= INT32_MAX;
    if (!row.mdiButtons.empty()) {
        const std::vector<tk::Rect> closeLast(row.mdiButtons.rbegin(), row.mdiButtons.rend());
        const Wide start = closeLast.back().right;
        check(exact ? start == left - 2 : start <= 0);
        left = checkPackedLeftwards(closeLast, std::vector<bool>(closeLast.size(), true), start);
    }
    check(row.rightOffset >= 4);
    if (left > INT32_MIN && width - left + 2 <= INT32_MAX)
        check(row.rightOffset == width - left + 2);
}

void checkTabs(const skin::RibbonTabRowFrame& frame, const std::vector<skin::RibbonTabRequest>& tabs,
    const skin::RibbonTabRow& row)
{
    check(row.tabs.size() == tabs.size());
    const Wide shift = frame.modernSkin ? 3 : 0;
    const Wide available = Wide(frame.width) - frame.leftOffset - row.rightOffset - shift;
    Wide natural = 0;
    Wide total = 0;
    Wide visible = 0;
    Wide x = held(Wide(frame.leftOffset) - shift);
    for (size_t i = 0; i < tabs.size(); ++i) {
        const skin::RibbonTabPlace& place = row.tabs[i];
        check(ordered(place.rect) && place.width >= 0);
        if (!tabs[i].visible) {
            check(place.rect == tk::Rect {} && place.width == 0);
            continue;
        }
        const Wide own = tabs[i].hasPage ? held(Wide(std::max(tabs[i].captionWidth, 0)) + 30) : 0;
        check(place.rect.left == x && place.rect.top == 1 && place.rect.wideWidth() <= place.width);
        if (row.showDivider)
            check(place.width >= skin::ribbonMinTabWidth && place.width <= std::max<Wide>(own, skin::ribbonMinTabWidth));
        else
            check(place.width == own);
        x = place.rect.right;
        natural += own;
        total += place.width;
        ++visible;
    }
    check(row.showDivider == (natural > 0 && natural > available));
    if (row.showDivider)
        check(total <= std::max<Wide>(available, 0) + skin::ribbonMinTabWidth * visible);
    else if (natural > 0)
        check(Wide(frame.leftOffset) - shift + total <= Wide(frame.width) - row.rightOffset);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Input in(data, size);
    const std::uint8_t flags = in.byte();
    const bool wide = flags & 1;
    const tk::Rect skinTab = in.rect(wide);
    skin::RibbonTabRowFrame frame;
    frame.width = in.int32() & INT32_MAX;
    frame.leftOffset = (flags & 2) ? in.int32() : 38 + (in.int16() & 0x3FF);
    frame.skinTabRect = (flags & 4) ? &skinTab : nullptr;
    frame.modernSkin = flags & 8;
    frame.quickButtonImages = flags & 16;
    frame.imageWidth = in.number(wide);
    frame.mdiButtonSize = { in.number(wide), in.number(wide) };
    frame.mdiButtonCount = (flags & 32) ? in.byte() % 5 - 1 : 0;
    const std::uint8_t glyphs[4] = { in.byte(), in.byte(), in.byte(), in.byte() };

    std::vector<skin::RibbonQuickButtonRequest> buttons;
    for (int n = in.byte() % 12; n > 0; --n) {
        const std::uint8_t kind = in.byte();
        buttons.push_back({ (kind & 1) == 0, (kind & 2) != 0, (kind & 4) != 0, captionWidth(in, glyphs) });
    }
    std::vector<skin::RibbonTabRequest> tabs;
    for (int n = in.byte() % 24; n > 0; --n) {
        const std::uint8_t kind = in.byte();
        tabs.push_back({ (kind & 1) == 0, (kind & 2) == 0, captionWidth(in, glyphs) });
    }

    const skin::RibbonTabRow row = skin::layoutRibbonTabRow(frame, buttons, tabs);
    checkButtons(frame, buttons, row);
    checkTabs(frame, tabs, row);
    return 0;
}
