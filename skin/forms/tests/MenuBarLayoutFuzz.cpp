// Random captions and skin geometry through the main menu bar's arithmetic: the MDI buttons
// never have a negative side and follow each other from the right end leftwards, every shown
// item lies within the items rectangle short of the marker, items after a hidden one hide too,
// the scroll flag says whether any hid, and an animation frame lies within its strip.

#include "skin/forms/menubar/MenuBarLayout.h"

#include "FuzzInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using testsupport::fuzz::Input;

// A caption's width as a font of the given glyph widths measures it.
int captionWidth(const std::string& caption, const std::uint8_t (&glyphs)[4])
{
    int width = 0;
    for (unsigned char c : caption)
        width += c == '&' ? 0 : glyphs[c % 4];
    return width;
}

void checkButtons(const tk::Rect& before, const tk::Rect& after, const skin::MenuBarButtonRects& buttons, tk::Size bar)
{
    // Each button's image is as big as the button: never beyond the bar's size.
    for (const tk::Rect& button : buttons)
        check(button.wideWidth() >= 0 && button.wideHeight() >= 0 && button.wideWidth() <= std::max(bar.width, 0)
            && button.wideHeight() <= std::max(bar.height, 0));
    check(buttons[0].left == before.left);
    check(after.left >= before.left);
    check(buttons[1].right == before.right);
    for (int i = 2; i < skin::menuBarButtonCount; ++i)
        check(buttons[i].right <= buttons[i - 1].left);
    check(after.right <= buttons[skin::menuBarButtonCount - 1].left);
}

void checkItems(const tk::Rect& items, const std::vector<skin::MenuBarItemRequest>& requests,
    const skin::MenuBarLayout& layout, bool scrollMenu)
{
    check(layout.items.size() == requests.size());
    const std::int64_t limit = std::int64_t(items.right) - (scrollMenu ? 5 : 0);
    bool allDrawable = true;
    bool hidden = false;
    bool anyHidden = false;
    for (size_t i = 0; i < requests.size(); ++i) {
        const skin::MenuBarItemPlace& place = layout.items[i];
        if (!requests[i].drawable) {
            allDrawable = false;
            check(!place.shown && place.rect == requests[i].oldRect);
            continue;
        }
        anyHidden = anyHidden || !place.shown;
        if (place.shown) {
            check(place.rect.left >= items.left && place.rect.right <= limit);
            check(place.rect.wideWidth() >= 0);
            check(!(allDrawable && hidden));
        }
        hidden = hidden || !place.shown;
    }
    check(layout.scroll == anyHidden);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Input in(data, size);
    const std::uint8_t flags = in.byte();
    const bool wide = flags & 8;
    skin::MenuBarGeometry geometry { (flags & 1) != 0, in.rect(wide), in.rect(wide), (flags & 2) != 0 };
    const tk::Size bar { in.number(wide), in.number(wide) };
    tk::Rect items = skin::menuBarItemsRect(geometry, bar);
    if (!geometry.skinned)
        check(items.left == 2 && items.top == 2);
    else
        check(items.top >= 0 && items.bottom <= std::max(bar.height, 0));

    if (flags & 4) {
        skin::MenuBarButtonSizes sizes {};
        for (tk::Size& button : sizes)
            button = { in.int16(), in.int16() };
        const tk::Rect before = items;
        const skin::MenuBarButtonRects buttons = skin::placeMenuBarButtons(items, sizes, bar);
        checkButtons(before, items, buttons, bar);
    }

    const skin::MenuBarItemLook look { geometry.skinned, { in.int16(), in.int16() }, in.int16(), geometry.useSkinSize };
    const std::uint8_t glyphs[4] = { in.byte(), in.byte(), in.byte(), in.byte() };
    std::vector<skin::MenuBarItemRequest> requests;
    for (int n = in.byte() % 32; n > 0 && !in.empty(); --n) {
        const std::uint8_t kind = in.byte();
        std::string caption;
        for (int length = in.byte() % 24; length > 0; --length)
            caption += static_cast<char>(in.byte());
        skin::MenuBarItemRequest request;
        request.captionWidth = (kind & 0x80) ? in.int32() : captionWidth(caption, glyphs);
        request.imageWidth = (kind & 1) ? in.int16() : 0;
        request.drawable = (kind & 2) == 0;
        request.oldRect = request.drawable ? tk::Rect {} : in.rect(wide);
        requests.push_back(request);
    }
    const bool scrollMenu = flags & 16;
    checkItems(items, requests, skin::layoutMenuBarItems(items, look, requests, scrollMenu), scrollMenu);
    const tk::Rect marker = skin::menuBarScrollMarker(items);
    check(marker.right == items.right && marker.left <= marker.right);

    const tk::Rect strip = in.rect(wide);
    const int count = in.int16();
    const tk::Rect frame = skin::menuBarFrameRect(strip, geometry.skinRect, count, in.int16());
    if (count <= 0)
        check(frame.isEmpty());
    if (!frame.isEmpty())
        check(frame.left >= strip.left && frame.right <= strip.right && frame.top >= strip.top
            && frame.bottom <= strip.bottom);
    return 0;
}
