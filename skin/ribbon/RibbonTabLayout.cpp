#include "skin/ribbon/RibbonTabLayout.h"

#include "skin/forms/SaturatedInt.h"

#include <algorithm>
#include <cstdint>

namespace skin {
namespace {

using Wide = std::int64_t;

constexpr int defaultTabsHeight = 24;
// The default tab reaches from the row's top pixel to 1 pixel above the page.
constexpr int defaultTabHeight = 23;
// Buttons and tabs start 1 pixel below the ribbon's top edge.
constexpr int rowTop = 1;
constexpr int modernSkinShift = 3;

// The rectangle (right - width, top, right, top + height), its sides held within the int range
// and never negative.
tk::Rect leftOf(Wide right, Wide width, Wide height)
{
    width = std::max<Wide>(width, 0);
    return tk::Rect::sized(right - width, rowTop, width, std::max<Wide>(height, 0));
}

int quickButtonWidth(const RibbonQuickButtonRequest& button, Wide baseWidth, Wide height)
{
    Wide width = baseWidth;
    if (button.hasPopup)
        width += 8;
    if (button.hasCaption)
        width += Wide(std::max(button.captionWidth, 0)) + 6;
    return nonNegativeInt(std::max(width, height));
}

// Packs the quick buttons from x leftwards, the last one rightmost; answers where they end.
Wide placeQuickButtons(RibbonTabRow& row, std::span<const RibbonQuickButtonRequest> buttons, Wide x, int imageWidth,
    Wide tabsHeight)
{
    const Wide height = tabsHeight - 2;
    const Wide baseWidth = Wide(imageWidth) + 6;
    for (size_t i = buttons.size(); i-- > 0;) {
        if (!buttons[i].visible)
            continue;
        const int width = quickButtonWidth(buttons[i], baseWidth, height);
        row.quickButtons[i] = leftOf(x, width, height);
        x -= width;
    }
    return x;
}

Wide placeMdiButtons(RibbonTabRow& row, int count, tk::Size size, Wide x)
{
    row.mdiButtons.resize(static_cast<size_t>(std::max(count, 0)));
    const Wide width = std::max(size.width, 0);
    for (tk::Rect& button : row.mdiButtons) {
        button = leftOf(x, width, size.height);
        x -= width;
    }
    return x;
}

// Each visible tab with a page: its caption and 30 pixels.
Wide naturalTabWidths(RibbonTabRow& row, std::span<const RibbonTabRequest> tabs)
{
    Wide sum = 0;
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i].visible || !tabs[i].hasPage)
            continue;
        row.tabs[i].width = nonNegativeInt(Wide(std::max(tabs[i].captionWidth, 0)) + 30);
        sum += row.tabs[i].width;
    }
    return sum;
}

// Every visible tab's share of the available width, in proportion to its natural width.
void narrowTabs(RibbonTabRow& row, std::span<const RibbonTabRequest> tabs, Wide available, Wide sum)
{
    // With nothing available every share is below the minimum. Otherwise available is below
    // 2^32 (an int width less an int offset and at least 4 pixels) and each width is an int,
    // so their product fits in 64 bits.
    available = std::max<Wide>(available, 0);
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i].visible)
            continue;
        const Wide share = available * row.tabs[i].width / sum;
        row.tabs[i].width = std::max(saturatedInt(share), ribbonMinTabWidth);
    }
}

} // namespace

int ribbonTabsHeight(const tk::Rect* skinTabRect)
{
    return skinTabRect ? saturatedInt(skinTabRect->wideHeight() + 1) : defaultTabsHeight;
}

RibbonTabRow layoutRibbonTabRow(const RibbonTabRowFrame& frame, std::span<const RibbonQuickButtonRequest> quickButtons,
    std::span<const RibbonTabRequest> tabs)
{
    RibbonTabRow row;
    row.quickButtons.resize(quickButtons.size());
    row.tabs.resize(tabs.size());
    const Wide tabsHeight = ribbonTabsHeight(frame.skinTabRect);
    const Wide width = frame.width;

    Wide right = width - 2;
    if (!quickButtons.empty() && frame.quickButtonImages) {
        right = placeQuickButtons(row, quickButtons, right, frame.imageWidth, tabsHeight);
        row.rightOffset = saturatedInt(width - right + 2);
    }
    if (frame.mdiButtonCount > 0) {
        right = placeMdiButtons(row, frame.mdiButtonCount, frame.mdiButtonSize, width - row.rightOffset);
        row.rightOffset = saturatedInt(width - right + 2);
    }

    const Wide shift = frame.modernSkin ? modernSkinShift : 0;
    const Wide available = width - frame.leftOffset - row.rightOffset - shift;
    const Wide sum = naturalTabWidths(row, tabs);
    // Tabs without pages have no width to share out: nothing is narrowed then.
    row.showDivider = sum > 0 && sum > available;
    if (row.showDivider)
        narrowTabs(row, tabs, available, sum);

    const Wide tabHeight = frame.skinTabRect ? frame.skinTabRect->wideHeight() : defaultTabHeight;
    Wide x = Wide(frame.leftOffset) - shift;
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i].visible)
            continue;
        RibbonTabPlace& place = row.tabs[i];
        place.rect = leftOf(x + place.width, place.width, tabHeight);
        x += place.width;
    }
    return row;
}

} // namespace skin
