#include "skin/ribbon/RibbonTabLayout.h"

#include "skin/graphics/SaturatedInt.h"

#include <algorithm>
#include <cstdint>

namespace skin {
namespace {

using Wide = std::int64_t;

// Buttons and tabs start 1 pixel below the ribbon's top edge.
constexpr int rowTop = 1;
constexpr int modernSkinShift = 3;

// The rectangle (right - width, top, right, top + height), its sides held within the int range
// and its extents never negative.
tk::Rect leftOf(Wide right, Wide width, Wide height)
{
    width = std::max<Wide>(width, 0);
    return tk::Rect::sized(right - width, rowTop, width, std::max<Wide>(height, 0));
}

int quickButtonWidth(const RibbonButtonInput& button, Wide baseWidth, Wide height)
{
    Wide width = baseWidth;
    if (button.hasPopup)
        width += 8;
    if (button.hasCaption)
        width += Wide(std::max(button.captionWidth, 0)) + 6;
    return nonNegativeInt(std::max(width, height));
}

// Packs the quick buttons from x leftwards, the last one rightmost; answers where they end.
Wide placeQuickButtons(const RibbonRowInput& input, RibbonRowLayout& layout, Wide x)
{
    const Wide height = Wide(input.tabsHeight) - 2;
    const Wide baseWidth = Wide(input.imageWidth) + 6;
    for (size_t i = input.quickButtons.size(); i-- > 0;) {
        if (!input.quickButtons[i].visible)
            continue;
        const int width = quickButtonWidth(input.quickButtons[i], baseWidth, height);
        layout.quickButtons[i] = leftOf(x, width, height);
        x -= width;
    }
    return x;
}

Wide placeMdiButtons(const RibbonRowInput& input, RibbonRowLayout& layout, Wide x)
{
    layout.mdiButtons.resize(static_cast<size_t>(input.mdiButtonCount));
    const Wide width = std::max(input.mdiButtonSize.width, 0);
    for (tk::Rect& button : layout.mdiButtons) {
        button = leftOf(x, width, input.mdiButtonSize.height);
        x -= width;
    }
    return x;
}

// Each visible tab with a page: its caption and 30 pixels.
Wide naturalTabWidths(const RibbonRowInput& input, std::vector<int>& widths)
{
    Wide sum = 0;
    for (size_t i = 0; i < input.tabs.size(); ++i) {
        const RibbonTabInput& tab = input.tabs[i];
        if (!tab.visible || !tab.hasPage)
            continue;
        widths[i] = nonNegativeInt(Wide(std::max(tab.captionWidth, 0)) + 30);
        sum += widths[i];
    }
    return sum;
}

// Every visible tab's share of the available width, in proportion to its natural width.
void narrowTabs(const RibbonRowInput& input, std::vector<int>& widths, Wide available, Wide sum)
{
    // With nothing available every share is below the minimum. Otherwise available is below
    // 2^32 (an int width less an int offset and at least 4 pixels) and each width is an int,
    // so their product fits in 64 bits.
    available = std::max<Wide>(available, 0);
    for (size_t i = 0; i < input.tabs.size(); ++i) {
        if (input.tabs[i].visible)
            widths[i] = std::max(saturatedInt(available * widths[i] / sum), ribbonMinTabWidth);
    }
}

} // namespace

RibbonRowHeights ribbonRowHeights(const tk::Rect* skinTabRect)
{
    if (!skinTabRect)
        return {};
    return { saturatedInt(skinTabRect->wideHeight() + 1), saturatedInt(skinTabRect->wideHeight()) };
}

RibbonRowLayout layoutRibbonRow(const RibbonRowInput& input)
{
    RibbonRowLayout layout;
    layout.quickButtons.assign(input.quickButtons.size(), tk::Rect {});
    layout.tabs.assign(input.tabs.size(), tk::Rect {});
    const Wide width = input.width;

    Wide right = width - 2;
    if (!input.quickButtons.empty() && input.hasImageList) {
        right = placeQuickButtons(input, layout, right);
        layout.rightOffset = saturatedInt(width - right + 2);
    }
    if (input.mdiButtonCount > 0) {
        right = placeMdiButtons(input, layout, width - layout.rightOffset);
        layout.rightOffset = saturatedInt(width - right + 2);
    }

    const Wide shift = input.modernSkin ? modernSkinShift : 0;
    const Wide available = width - input.leftOffset - layout.rightOffset - shift;
    std::vector<int> widths(input.tabs.size(), 0);
    const Wide sum = naturalTabWidths(input, widths);
    // Tabs without pages have no width to share out: nothing is narrowed then.
    layout.showDivider = sum > 0 && sum > available;
    if (layout.showDivider)
        narrowTabs(input, widths, available, sum);

    Wide x = Wide(input.leftOffset) - shift;
    for (size_t i = 0; i < input.tabs.size(); ++i) {
        if (!input.tabs[i].visible)
            continue;
        layout.tabs[i] = leftOf(x + widths[i], widths[i], input.tabHeight);
        x += widths[i];
    }
    return layout;
}

} // namespace skin
