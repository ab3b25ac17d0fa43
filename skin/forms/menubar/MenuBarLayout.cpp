/*
 * Computes where the parts of a menu bar lie, in steps that feed each other: menuBarItemsRect
 * gives the usable rectangle, placeMenuBarButtons cuts the room for the buttons out of it in
 * place, and layoutMenuBarItems fills what is left. When there are buttons they must therefore be
 * placed before the items. No state is kept between calls. Sums that could overflow are made in 64
 * bits and then saturated to int.
 */
#include "skin/forms/menubar/MenuBarLayout.h"

#include "skin/graphics/SaturatedInt.h"

#include <algorithm>
#include <cstdint>

namespace skin {

namespace {

// Space between two MDI buttons, and between the system-menu button and the first item.
constexpr int buttonGap = 2;
constexpr int defaultMargin = 2;
constexpr int markerWidth = 5;

// A skin size counts only if both sides are positive; otherwise the button is a square, 18 by 18
// for items 18 high. A negative bar size is taken as 0.
tk::Size buttonSize(const tk::Size& skinSize, const tk::Rect& items, tk::Size bar)
{
    const int side = nonNegativeInt(items.wideHeight());
    const tk::Size size = skinSize.width > 0 && skinSize.height > 0 ? skinSize : tk::Size { side, side };
    return { std::min(size.width, std::max(bar.width, 0)), std::min(size.height, std::max(bar.height, 0)) };
}

int centredTop(const tk::Rect& items, int height)
{
    // For items at top 2 and 18 high, a button 14 high gets the top 2 + 9 - 7 = 4.
    return saturatedInt(std::int64_t(items.top) + items.wideHeight() / 2 - height / 2);
}

} // namespace

tk::Rect menuBarItemsRect(const MenuBarGeometry& geometry, tk::Size bar)
{
    if (!geometry.skinned)
        return { defaultMargin, defaultMargin, saturatedInt(std::int64_t(bar.width) - defaultMargin),
            saturatedInt(std::int64_t(bar.height) - defaultMargin) };
    const tk::Rect& skin = geometry.skinRect;
    const tk::Rect& items = geometry.itemsRect;
    // Keeps the skin's right margin at any bar width: with a skin 200 wide and items ending at
    // 190, a bar of 500 has its items end at 490.
    tk::Rect result { items.left, items.top, saturatedInt(bar.width + std::int64_t(items.right) - skin.wideWidth()),
        items.bottom };
    if (!geometry.useSkinSize)
        result.bottom = saturatedInt(bar.height + std::int64_t(items.bottom) - skin.wideHeight());
    // Whatever the skin says, the items and buttons are never taller than the bar.
    const int height = std::max(bar.height, 0);
    // Both edges are clamped to the same range, so rows wholly outside the bar collapse to an
    // empty height.
    result.top = std::clamp(result.top, 0, height);
    result.bottom = std::clamp(result.bottom, 0, height);
    return result;
}

MenuBarButtonRects placeMenuBarButtons(tk::Rect& items, const MenuBarButtonSizes& skinSizes, tk::Size bar)
{
    MenuBarButtonRects rects {};
    const tk::Size first = buttonSize(skinSizes[0], items, bar);
    rects[0] = tk::Rect::sized(items.left, centredTop(items, first.height), first.width, first.height);
    // A button 18 wide at left 2 moves the start of the items to 22.
    items.left = saturatedInt(std::int64_t(items.left) + first.width + buttonGap);
    for (int i = 1; i < menuBarButtonCount; ++i) {
        const tk::Size size = buttonSize(skinSizes[i], items, bar);
        rects[i] = tk::Rect::sized(std::int64_t(items.right) - size.width, centredTop(items, size.height), size.width,
            size.height);
        // The next button is placed from this edge: with a right end of 490 and a width of 18, the
        // button covers 472 to 490 and the next one ends at 470.
        items.right = saturatedInt(std::int64_t(items.right) - size.width - buttonGap);
    }
    return rects;
}

int menuBarItemWidth(const MenuBarItemLook& look, int captionWidth, int imageWidth)
{
    std::int64_t width = look.skinned
        ? std::int64_t(look.skinSize.width) - look.textRectWidth + std::int64_t(captionWidth) + 2
        : std::int64_t(captionWidth) + 12;
    if (imageWidth > 0)
        width += std::int64_t(imageWidth) + 5;
    // A text rectangle much wider than its picture can make the sum negative, which becomes 0.
    return nonNegativeInt(width);
}

MenuBarLayout layoutMenuBarItems(const tk::Rect& items, const MenuBarItemLook& look,
    const std::vector<MenuBarItemRequest>& requests, bool scrollMenu)
{
    MenuBarLayout layout;
    const std::int64_t limit = scrollMenu ? std::int64_t(items.right) - markerWidth : items.right;
    const int bottom = look.skinned && look.useSkinSize
        ? saturatedInt(std::int64_t(items.top) + look.skinSize.height)
        : items.bottom;
    // Each item starts where the one before it ends; one that was never laid out (an empty
    // old rectangle at 0) leaves the start where it was.
    int left = items.left;
    // The start passed the limit, also where a saturated right edge hid it.
    bool full = false;
    for (const MenuBarItemRequest& request : requests) {
        MenuBarItemPlace place;
        if (!request.drawable) {
            place.rect = request.oldRect;
            if (request.oldRect.right != 0) {
                left = request.oldRect.right;
                // The start was taken from an old rectangle, so an earlier lack of room no longer
                // tells whether the next item fits.
                full = false;
            }
            layout.items.push_back(place);
            continue;
        }
        const int width = menuBarItemWidth(look, request.captionWidth, request.imageWidth);
        place.rect = { left, items.top, saturatedInt(std::int64_t(left) + width), bottom };
        // With a limit of 495, an item 60 wide starting at 440 would end at 500 and is hidden. The
        // test against items.left matters after an old rectangle that lies left of the items.
        place.shown = !full && std::int64_t(left) + width <= limit && left >= items.left;
        full = !place.shown;
        layout.scroll = layout.scroll || !place.shown;
        left = place.rect.right;
        layout.items.push_back(place);
    }
    return layout;
}

tk::Rect menuBarScrollMarker(const tk::Rect& items)
{
    return { saturatedInt(std::int64_t(items.right) - markerWidth), items.top, items.right, items.bottom };
}

tk::Rect menuBarFrameRect(const tk::Rect& strip, const tk::Rect& skinRect, int frameCount, int frame)
{
    // Also keeps the divisions below from dividing by zero.
    if (frameCount < 1 || frame < 1 || frame > frameCount)
        return {};
    if (strip.wideHeight() > skinRect.wideHeight()) {
        // A strip 80 high with 4 frames gives frames 20 high, and frame 3 starts 40 rows down.
        // Rows left over by the division are not used.
        const std::int64_t height = strip.wideHeight() / frameCount;
        if (height <= 0)
            return {};
        return tk::Rect::sized(strip.left, strip.top + height * (frame - 1), strip.wideWidth(), height);
    }
    const std::int64_t width = strip.wideWidth() / frameCount;
    if (width <= 0)
        return {};
    return tk::Rect::sized(strip.left + width * (frame - 1), strip.top, width, strip.wideHeight());
}

} // namespace skin
