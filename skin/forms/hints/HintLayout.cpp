/*
 * Computes the size, place and fade steps of hint windows from measured content. measureHint adds
 * up text, title and image, then either adds a plain margin or fits the result into a skin picture
 * whose corner points and client area move with the window's size. Sizes and skin coordinates are
 * clamped first and summed in 64 bits, so extreme values cannot overflow before the results are
 * narrowed to int.
 */
#include "skin/forms/hints/HintLayout.h"

#include "skin/forms/controller/WindowSides.h"

#include <algorithm>
#include <cstdint>

namespace skin {

namespace {

// Points and rectangles of a skin are taken within this range, so that their sums with a
// window side stay far from the ends of int.
constexpr std::int64_t maxSkinCoordinate = 4 * maxWindowSide;

std::int64_t skinValue(int value) { return std::clamp<std::int64_t>(value, -maxSkinCoordinate, maxSkinCoordinate); }

std::int64_t sideValue(int value) { return std::clamp<std::int64_t>(value, 0, maxWindowSide); }

// A value already held within the skin range.
int narrow(std::int64_t value) { return static_cast<int>(value); }

// Width and height of the content before the frame is added.
struct ContentSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The title goes above the text and the image beside both. Text 100 by 20, title 80 by 16 and
// image 32 by 32 give a width of 100 + 32 + 10 = 142 and a height of max(20 + 16 + 10, 32 + 16 +
// 5) = 53.
ContentSize contentSize(const HintContent& content)
{
    ContentSize size { sideValue(content.text.width), sideValue(content.text.height) };
    if (!content.titleAndImage)
        return size;
    std::int64_t titleHeight = 0;
    if (content.hasTitle) {
        titleHeight = sideValue(content.title.height);
        size.height += titleHeight + 10;
        size.width = std::max(size.width, sideValue(content.title.width));
    }
    if (content.hasImage) {
        size.width += sideValue(content.image.width) + 10;
        size.height = std::max(size.height, sideValue(content.image.height) + titleHeight + 5);
    }
    return size;
}

HintFrame skinnedFrame(const HintContent& content, const HintPicture& picture, ContentSize size)
{
    const std::int64_t pictureWidth = sideValue(picture.size.width);
    const std::int64_t pictureHeight = sideValue(picture.size.height);
    const tk::Rect& client = picture.clientRect;
    // The picture's margins around its client area keep their size. Plain text 100 wide in a
    // picture 60 wide with a client area from 10 to 50 gives 100 + 10 + 10 + 5 = 125.
    std::int64_t width = size.width + (content.titleAndImage ? 10 : 0) + skinValue(client.left)
        + (pictureWidth - skinValue(client.right)) + (content.titleAndImage ? 0 : 5);
    std::int64_t height = size.height + skinValue(client.top) + (pictureHeight - skinValue(client.bottom));
    width = std::clamp<std::int64_t>(width, 0, maxWindowSide);
    height = std::clamp<std::int64_t>(height, 0, maxWindowSide);

    // The corner points must not cross: the window grows by what they would overlap.
    const auto growUntilApart = [](std::int64_t& side, std::int64_t pictureSide, int first, int second) {
        // With left point 30, right point 40, picture 60 and side 45, the right point would land
        // at 25; the excess of 5 makes the side 50, where both meet at 30.
        const std::int64_t excess = skinValue(first) - (skinValue(second) + side - pictureSide);
        if (excess > 0)
            side = std::min(side + excess, maxWindowSide);
    };
    growUntilApart(width, pictureWidth, picture.leftTop.x, picture.rightTop.x);
    growUntilApart(width, pictureWidth, picture.leftBottom.x, picture.rightBottom.x);
    growUntilApart(height, pictureHeight, picture.leftTop.y, picture.leftBottom.y);
    growUntilApart(height, pictureHeight, picture.rightTop.y, picture.rightBottom.y);

    // Negative when the window is smaller than the picture; right and bottom points then move
    // inwards.
    const std::int64_t dx = width - pictureWidth;
    const std::int64_t dy = height - pictureHeight;
    HintFrame frame;
    frame.size = { windowSide(width), windowSide(height) };
    frame.clientRect = { narrow(skinValue(client.left)), narrow(skinValue(client.top)),
        narrow(skinValue(client.right) + dx), narrow(skinValue(client.bottom) + dy) };
    frame.leftTop = { narrow(skinValue(picture.leftTop.x)), narrow(skinValue(picture.leftTop.y)) };
    frame.rightTop = { narrow(skinValue(picture.rightTop.x) + dx), narrow(skinValue(picture.rightTop.y)) };
    frame.leftBottom = { narrow(skinValue(picture.leftBottom.x)), narrow(skinValue(picture.leftBottom.y) + dy) };
    frame.rightBottom = { narrow(skinValue(picture.rightBottom.x) + dx), narrow(skinValue(picture.rightBottom.y) + dy) };
    return frame;
}

} // namespace

std::wstring replaceLineSeparators(std::wstring_view text, std::wstring_view separator)
{
    // An empty separator is found at every position without moving the search on, so the loop
    // would not end.
    if (separator.empty())
        return std::wstring(text);
    std::wstring result;
    result.reserve(text.size());
    size_t from = 0;
    for (size_t found = text.find(separator); found != std::wstring_view::npos; found = text.find(separator, from)) {
        result.append(text.substr(from, found - from));
        result.append(L"\n\r");
        from = found + separator.size();
    }
    result.append(text.substr(from));
    return result;
}

HintFrame measureHint(const HintContent& content, const HintPicture* picture)
{
    const ContentSize size = contentSize(content);
    if (picture)
        return skinnedFrame(content, *picture, size);
    HintFrame frame;
    frame.size = { windowSide(size.width + 4), windowSide(size.height + 4) };
    return frame;
}

tk::Point hintPositionAtRect(const tk::Rect& anchor, tk::Size size, bool above)
{
    // An anchor from 100 to 140 and a hint 60 wide give 100 + 20 - 30 = 90, centring the hint on
    // the anchor.
    const std::int64_t left = std::int64_t(anchor.left) + anchor.wideWidth() / 2 - size.width / 2;
    const std::int64_t top = above ? std::int64_t(anchor.top) - size.height : std::int64_t(anchor.bottom);
    return { narrow(std::clamp<std::int64_t>(left, -maxSkinCoordinate, maxSkinCoordinate)),
        narrow(std::clamp<std::int64_t>(top, -maxSkinCoordinate, maxSkinCoordinate)) };
}

tk::Rect keepHintOnScreen(const tk::Rect& window, const tk::Rect& limit)
{
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    // The hint moves by its full width plus 2, not just by the overhang: 950 to 1050 against a
    // limit of 1000 becomes 848 to 948. Only the right and bottom edges are tested.
    if (window.right > limit.right)
        dx = -(window.wideWidth() + 2);
    if (window.bottom > limit.bottom)
        dy = -(window.wideHeight() + 2);
    return window.translated(dx, dy);
}

std::vector<int> hintFadeAlphas(int target)
{
    target = std::clamp(target, 0, 255);
    // At least 1, or a target below 10 would never be reached. Target 255 steps by 25 up to 250
    // and ends on 255 exactly; target 0 gives an empty list.
    const int step = std::max(1, target / 10);
    std::vector<int> alphas;
    for (int alpha = 0; alpha < target;) {
        alpha = std::min(alpha + step, target);
        alphas.push_back(alpha);
    }
    return alphas;
}

} // namespace skin
