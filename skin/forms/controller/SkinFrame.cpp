/*
 * Turns a skin's frame description into positions, hit codes and size limits by pure calculation,
 * with no state kept between calls. skinFrameLayout comes first: it shifts the description by the
 * difference between form and picture, and the object, mask and hit-test functions read its
 * result. arrangeSkinObjects writes the rectangles into the objects it is given, first those that
 * follow the picture, then the row of buttons. The size limits and the layered border sizes need
 * no layout and work from the picture's measures directly. Sums that could leave the int range are
 * made in 64 bits and narrowed at the end.
 */
#include "skin/forms/controller/SkinFrame.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/MaskRegion.h"
#include "skin/graphics/SaturatedInt.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace skin {

namespace {

// The parameters are 64 bits wide so that two ints near the end of their range add up without
// overflow before the result is narrowed.
int sum(std::int64_t a, std::int64_t b)
{
    return saturatedInt(a + b);
}

tk::Point moved(tk::Point point, int dx, int dy)
{
    return { sum(point.x, dx), sum(point.y, dy) };
}

// Whether both corners of r lie in area (right and bottom edges of area outside).
bool within(const tk::Rect& r, const tk::Rect& area)
{
    return area.contains({ r.left, r.top }) && area.contains({ r.right, r.bottom });
}

bool inside(tk::Point p, const tk::Rect& area)
{
    return area.contains(p);
}

// The standard commands placed in the row, in their order.
constexpr std::array<StdCommand, 5> rowCommands { StdCommand::Close, StdCommand::Maximize, StdCommand::Minimize,
    StdCommand::RollUp, StdCommand::MinimizeToTray };

// A button that fails this test is left out of the row: a hidden one takes no place and leaves no
// gap.
bool placeable(const SkinFrameObject& object, StdCommand command)
{
    return object.kind == SkinObjectKind::Button && object.frame.visible && object.frame.inPicture
        && object.frame.command == command;
}

// The buttons of the row in their order: the first of each standard command, then every
// button without one.
std::vector<SkinFrameObject*> rowButtons(std::vector<SkinFrameObject>& objects)
{
    // The pointers lead into objects, so they hold only while that vector is neither resized nor
    // reordered. A second button with the same standard command is not added, while buttons with
    // the Default command all are. The system-menu button is in neither group, because
    // arrangeSkinObjects places it separately.
    std::vector<SkinFrameObject*> row;
    for (StdCommand command : rowCommands) {
        const auto found = std::ranges::find_if(objects, [&](const auto& o) { return placeable(o, command); });
        if (found != objects.end())
            row.push_back(&*found);
    }
    for (SkinFrameObject& object : objects) {
        if (placeable(object, StdCommand::Default))
            row.push_back(&object);
    }
    return row;
}

tk::Size objectSize(const SkinFrameObject& object, const tk::Size* iconSize)
{
    // Only the system-menu button takes the icon's size; other objects keep the size of their skin
    // rectangle, with a reversed rectangle counting as 0.
    if (object.frame.command == StdCommand::SysMenu && iconSize)
        return *iconSize;
    return { nonNegativeInt(object.skinRect.wideWidth()), nonNegativeInt(object.skinRect.wideHeight()) };
}

} // namespace

SkinFrameLayout skinFrameLayout(const FormFrame& f, tk::Size picture, tk::Size form)
{
    SkinFrameLayout l;
    // Both differences are negative when the form is smaller than the picture. A 200 x 100 picture
    // on a 500 x 300 form gives dx 300 and dy 200, so a right top corner at (180, 30) moves to
    // (480, 30).
    l.dx = saturatedInt(std::int64_t(form.width) - picture.width);
    l.dy = saturatedInt(std::int64_t(form.height) - picture.height);
    l.leftTop = f.leftTopPoint;
    l.rightTop = moved(f.rightTopPoint, l.dx, 0);
    l.leftBottom = moved(f.leftBottomPoint, 0, l.dy);
    l.rightBottom = moved(f.rightBottomPoint, l.dx, l.dy);
    l.client = { f.clientRect.left, f.clientRect.top, sum(f.clientRect.right, l.dx), sum(f.clientRect.bottom, l.dy) };
    l.caption = f.captionRect;
    // An empty caption must stay empty: widening it by dx could give it an area, and
    // arrangeSkinObjects takes an empty caption to mean that there is no place for a row.
    if (!l.caption.isEmpty())
        l.caption.right = sum(l.caption.right, l.dx);
    l.buttons = f.buttonsRect;
    // The buttons rectangle keeps its width and moves as a whole. In a picture 200 wide the middle
    // is 100, so a rectangle starting at 150 follows the right edge, and one starting at 20 stays
    // and makes the row run from the left.
    const int middle = picture.width / 2;
    if (!l.buttons.isEmpty() && l.buttons.left > middle)
        l.buttons = l.buttons.translated(l.dx, 0);
    // The side is judged by the rectangle in the picture, not by the moved one, since middle is
    // measured in the picture too.
    l.buttonsInLeft = f.buttonsInLeft || (!f.buttonsRect.isEmpty() && f.buttonsRect.left < middle);
    l.buttonsOffset = f.buttonsOffset;
    l.hitLeftTop = f.hitTestLeftTopPoint;
    l.hitRightTop = moved(f.hitTestRightTopPoint, l.dx, 0);
    l.hitLeftBottom = moved(f.hitTestLeftBottomPoint, 0, l.dy);
    l.hitRightBottom = moved(f.hitTestRightBottomPoint, l.dx, l.dy);
    l.maskRectArea = { f.maskRectArea.left, f.maskRectArea.top, sum(f.maskRectArea.right, l.dx),
        sum(f.maskRectArea.bottom, l.dy) };
    return l;
}

bool skinCutFits(const FormFrame& f, const tk::Rect& inner, tk::Size picture, const SkinFrameLayout& l,
    const tk::Rect& newInner, tk::Size form)
{
    // Unlike Rect::contains, this accepts the right and bottom edges: a corner point is a cut
    // position, and a cut at the full width or height is still valid.
    const auto within = [](tk::Point p, tk::Size size) {
        return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
    };
    const auto rectWithin = [&](const tk::Rect& r, tk::Size size) {
        return within({ r.left, r.top }, size) && within({ r.right, r.bottom }, size) && r.right >= r.left
            && r.bottom >= r.top;
    };
    // The layout's corners need their own check because a small form can push them out. With a
    // picture 200 wide and a form 10 wide, dx is -190, and a right corner at 180 lands on -10.
    return rectWithin(inner, picture) && rectWithin(newInner, form)
        && within(f.leftTopPoint, picture) && within(f.rightTopPoint, picture) && within(f.leftBottomPoint, picture)
        && within(f.rightBottomPoint, picture) && within(l.leftTop, form) && within(l.rightTop, form)
        && within(l.leftBottom, form) && within(l.rightBottom, form);
}

tk::Rect skinObjectRect(const tk::Rect& r, const FormFrame& f, tk::Size picture, const SkinFrameLayout& layout)
{
    // The four corner areas reach from the picture's corners to the skin's corner points, all in
    // picture coordinates like r itself.
    const tk::Rect lt { 0, 0, f.leftTopPoint.x, f.leftTopPoint.y };
    const tk::Rect rt { f.rightTopPoint.x, 0, picture.width, f.rightTopPoint.y };
    const tk::Rect lb { 0, f.leftBottomPoint.y, f.leftBottomPoint.x, picture.height };
    const tk::Rect rb { f.rightBottomPoint.x, f.rightBottomPoint.y, picture.width, picture.height };
    const int dx = layout.dx;
    const int dy = layout.dy;
    if (within(r, lt))
        return r;
    if (within(r, rt))
        return r.translated(dx, 0);
    if (within(r, lb))
        return r.translated(0, dy);
    if (within(r, rb))
        return r.translated(dx, dy);
    // No single corner area holds r, so its top-left and bottom-right corners are looked up
    // separately, and the edges lying in different areas move apart. With dx 300, a rectangle from
    // x 5 in the left top area to x 190 in the right top area becomes 5 to 490. One that matches
    // no pair below keeps its place.
    const tk::Point tl { r.left, r.top };
    const tk::Point br { r.right, r.bottom };
    tk::Rect result = r;
    if (inside(tl, lt) && inside(br, rb)) {
        result.right = sum(r.right, dx);
        result.bottom = sum(r.bottom, dy);
    } else if (inside(tl, lt) && inside(br, rt)) {
        result.right = sum(r.right, dx);
    } else if (inside(tl, lb) && inside(br, rb)) {
        result.right = sum(r.right, dx);
        result = result.translated(0, dy);
    } else if (inside(tl, lt) && inside(br, lb)) {
        result.bottom = sum(r.bottom, dy);
    } else if (inside(tl, rt) && inside(br, rb)) {
        result = result.translated(dx, 0);
        result.bottom = sum(result.bottom, dy);
    }
    return result;
}

void arrangeSkinObjects(std::vector<SkinFrameObject>& objects, const FormFrame& frame, tk::Size picture,
    const SkinFrameLayout& layout, const tk::Size* iconSize)
{
    // This runs before the row is placed, because the row later adjusts only the left or right
    // edge of the caption object and relies on the rest of its rectangle.
    for (SkinFrameObject& object : objects) {
        if (!object.frame.inPicture)
            object.frame.rect = skinObjectRect(object.skinRect, frame, picture, layout);
    }
    const bool inCaption = layout.buttons.isEmpty();
    // With neither rectangle there is no row, and the objects with inPicture set keep the
    // rectangles they came with.
    if (inCaption && layout.caption.isEmpty())
        return;
    const tk::Rect row = inCaption ? layout.caption : layout.buttons;
    const int top = row.top;
    const int offset = layout.buttonsOffset;
    const auto caption = std::ranges::find_if(objects, [](const auto& o) { return o.kind == SkinObjectKind::Caption; });
    SkinFrameObject* captionObject = caption != objects.end() ? &*caption : nullptr;
    const auto sysMenu = std::ranges::find_if(objects, [](const auto& o) { return placeable(o, StdCommand::SysMenu); });
    SkinFrameObject* sysMenuButton = sysMenu != objects.end() ? &*sysMenu : nullptr;

    // One step along the row: the button's place, then x past it and the gap.
    std::int64_t x = 0;
    const auto placeRightwards = [&](SkinFrameObject& button, int buttonTop) {
        const tk::Size size = objectSize(button, iconSize);
        button.frame.rect = tk::Rect::sized(x, buttonTop, size.width, size.height);
        x += std::int64_t(size.width) + offset;
    };
    if (!layout.buttonsInLeft) {
        // x is the right edge of the next button. With the row ending at 490, an offset of 2 and
        // buttons 20 wide, the first covers 470 to 490, x becomes 468, and the second covers 448
        // to 468.
        x = row.right;
        for (SkinFrameObject* button : rowButtons(objects)) {
            const tk::Size size = objectSize(*button, iconSize);
            button->frame.rect = tk::Rect::sized(x - size.width, top, size.width, size.height);
            x -= std::int64_t(size.width) + offset;
        }
        // x is already one offset past the last button, so adding the offset back ends the caption
        // object at that button's left edge, 448 in the example above. A row in its own buttons
        // rectangle leaves the caption's right edge alone.
        if (inCaption && captionObject)
            captionObject->frame.rect.right = sum(x, offset);
        if (!sysMenuButton)
            return;
        x = layout.caption.left;
        const tk::Size size = objectSize(*sysMenuButton, iconSize);
        // Centres the button in the caption's height: a caption with top 4 and height 30 and a
        // button 16 high give 15 + 4 - 8 = 11.
        placeRightwards(*sysMenuButton,
            saturatedInt(std::int64_t(layout.caption.wideHeight() / 2) + layout.caption.top - size.height / 2));
        // placeRightwards has moved x past the gap; taking the offset off starts the caption
        // object at the button's right edge.
        if (captionObject)
            captionObject->frame.rect.left = sum(x, -std::int64_t(offset));
        return;
    }
    x = row.left;
    for (SkinFrameObject* button : rowButtons(objects))
        placeRightwards(*button, top);
    if (!inCaption)
        return;
    if (sysMenuButton)
        placeRightwards(*sysMenuButton, top);
    if (captionObject)
        captionObject->frame.rect.left = sum(x, offset);
}

bool pointInSkinMask(tk::Point p, const SkinFrameLayout& layout, const MaskStrips& strips)
{
    const tk::Rect& area = layout.maskRectArea;
    if (area.contains(p))
        return true;
    // A missing or empty strip and a point off the strip count as outside. The range is checked in
    // 64 bits, before the casts, so a far-off coordinate cannot wrap round into the strip.
    const auto black = [](const Bitmap* strip, std::int64_t x, std::int64_t y) {
        return strip && !strip->empty() && x >= 0 && y >= 0 && x < strip->width() && y < strip->height()
            && isMaskPixelInside(strip->pixel(static_cast<int>(x), static_cast<int>(y)));
    };
    if (p.y <= area.top)
        return black(strips.top, p.x, p.y);
    if (p.y < area.bottom) {
        // Points in the mask rectangle have already returned, so in these rows a point right of
        // area.left is also beyond area.right. Strip coordinates start at the strip's own corner:
        // for the area 10, 20 to 110, 80, the point (115, 50) reads pixel (5, 30) of the right
        // strip.
        if (p.x > area.left)
            return black(strips.right, std::int64_t(p.x) - area.right, std::int64_t(p.y) - area.top);
        return black(strips.left, p.x, std::int64_t(p.y) - area.top);
    }
    return black(strips.bottom, p.x, std::int64_t(p.y) - area.bottom);
}

int skinHitTest(tk::Point p, const SkinFrameLayout& l, const SkinHitTestInput& input)
{
    const auto inCaption = [&](tk::Point point) { return input.inCaptionArea && input.inCaptionArea(point); };
    // A folded frame has neither borders nor client area to offer, so this comes before all other
    // tests.
    if (input.folded)
        return inCaption(p) ? hit::Caption : hit::Object;
    // A hot object wins over the sizing borders, so that a button close to the edge stays
    // clickable; the caption and the client area are still sorted out below.
    if (input.activeObject && !inCaption(p) && !l.client.contains(p))
        return hit::Object;
    if (!input.maximized && input.canSize) {
        const std::int64_t b = input.borderWidth;
        const tk::Rect window { 0, 0, input.width, input.height };
        // Tells whether a probe one border width away from p falls out of the window. Without a
        // mask the window's rectangle decides; with one, a point inside the mask rectangle is
        // never on the edge, and elsewhere the mask's shape decides, so the border follows its
        // outline.
        const auto leaves = [&](std::int64_t x, std::int64_t y) {
            const tk::Point probe { saturatedInt(x), saturatedInt(y) };
            if (!input.inMask)
                return !window.contains(probe);
            return !l.maskRectArea.contains(p) && !input.inMask(probe);
        };
        // Four probes, one to each side, find the border. With a width of 400 and a border of 4, x
        // from 0 to 3 and from 396 to 399 are on the edge, while 4 and 395 are not.
        const bool onEdge = leaves(p.x - b, p.y) || leaves(p.x, p.y - b) || leaves(p.x + b, p.y)
            || leaves(p.x, p.y + b);
        if (!onEdge) {
            if (l.client.contains(p))
                return hit::Client;
            return inCaption(p) ? hit::Caption : hit::Object;
        }
        const int x = p.x;
        const int y = p.y;
        // The corners are tested before the sides, since the skin's hit-test points may reach well
        // along an edge. A point on the edge that matches no corner or side falls through to the
        // client and caption tests at the end.
        if (x <= l.hitLeftTop.x && y <= l.hitLeftTop.y)
            return hit::TopLeft;
        if (x >= l.hitRightTop.x && y <= l.hitRightTop.y)
            return hit::TopRight;
        if (x <= l.hitLeftBottom.x && y >= l.hitLeftBottom.y)
            return hit::BottomLeft;
        if (x >= l.hitRightBottom.x && y >= l.hitRightBottom.y)
            return hit::BottomRight;
        if (tk::Rect { l.hitLeftTop.x, 0, l.hitRightTop.x, l.client.top }.contains(p))
            return hit::Top;
        if (tk::Rect { l.hitLeftBottom.x, l.client.bottom, l.hitRightBottom.x, input.height }.contains(p))
            return hit::Bottom;
        if (tk::Rect { 0, l.hitLeftTop.y, l.client.left, l.hitLeftBottom.y }.contains(p))
            return hit::Left;
        if (tk::Rect { l.client.right, l.hitRightTop.y, input.width, l.hitRightBottom.y }.contains(p))
            return hit::Right;
    }
    if (l.client.contains(p))
        return hit::Client;
    return inCaption(p) ? hit::Caption : hit::Object;
}

tk::Size skinMinimumSize(const SizeLimits& limits, const FrameState& state, const SkinSizeInput& skin)
{
    const bool frameless = state.style == FrameStyle::None;
    const std::int64_t pictureWidth = skin.picture.width;
    const std::int64_t frameHeight = std::int64_t(skin.picture.height) - skin.pictureClient.wideHeight();
    std::int64_t width = limits.minWidth;
    // A client minimum takes precedence and is turned into a frame width by adding what the
    // picture has around its client area: a picture 200 wide with a client 180 wide and a minimum
    // of 300 gives 320. Without a frame the client width is the whole width.
    if (limits.minClientWidth > 0 && !state.minimized && skin.skinnableForm) {
        width = frameless ? limits.minClientWidth
                          : pictureWidth + limits.minClientWidth - skin.pictureClient.wideWidth();
    } else if (pictureWidth >= limits.minWidth || state.minimized) {
        // The skin's own minimum replaces the picture's width when it is set, but while not
        // minimized it may not undercut limits.minWidth, which then stays.
        if (skin.formMinWidth <= 0)
            width = pictureWidth;
        else if (skin.formMinWidth >= limits.minWidth || state.minimized)
            width = skin.formMinWidth;
    }
    const bool folded = state.minimized || state.rolledUp;
    std::int64_t height = 0;
    // A folded form may be lower than limits.minHeight, as it shows no client area. With a picture
    // 100 high, a client 60 high, no skin minimum and a minHeight of 50, the result is 50 when
    // open and 40 when rolled up.
    if (limits.minClientHeight <= 0 || folded || !skin.skinnableForm) {
        if (skin.formMinHeight != 0)
            height = skin.formMinHeight < limits.minHeight && !folded ? limits.minHeight : skin.formMinHeight;
        else
            height = frameHeight < limits.minHeight && !folded ? limits.minHeight : frameHeight;
    } else {
        height = frameless ? limits.minClientHeight
                           : std::int64_t(skin.picture.height) + limits.minClientHeight - skin.pictureClient.wideHeight();
    }
    return { nonNegativeInt(width), nonNegativeInt(height) };
}

tk::Size skinMaximumSize(const SizeLimits& limits, const FrameState& state, const SkinSizeInput& skin, tk::Size monitor)
{
    const bool frameless = state.style == FrameStyle::None;
    // Works out one side, used for width and height alike. A maximized form ignores the client
    // maximum and takes the frame maximum, or the monitor's side when that is 0. Otherwise the
    // picture's border is added: 600 for the client and 20 for the frame give 620.
    const auto limit = [&](int clientMax, int frameMax, int monitorSide, std::int64_t frame) -> std::int64_t {
        if (clientMax <= 0 || state.maximized)
            return frameMax != 0 ? frameMax : monitorSide;
        if (!skin.skinnableForm)
            return monitorSide;
        return frameless ? clientMax : clientMax + frame;
    };
    const std::int64_t frameWidth = std::int64_t(skin.picture.width) - skin.pictureClient.wideWidth();
    const std::int64_t frameHeight = std::int64_t(skin.picture.height) - skin.pictureClient.wideHeight();
    return { nonNegativeInt(limit(limits.maxClientWidth, limits.maxWidth, monitor.width, frameWidth)),
        nonNegativeInt(limit(limits.maxClientHeight, limits.maxHeight, monitor.height, frameHeight)) };
}

LayeredBorderSizes layeredBorderSizes(tk::Size source, tk::Point leftTop, tk::Point rightTop, tk::Point leftBottom,
    tk::Point rightBottom, const tk::Rect& client, int width, int height)
{
    LayeredBorderSizes sizes;
    const int w = std::max(width, 0);
    const int h = std::max(height, 0);
    // A frame lower than its top band has no rows left for the bottom band, which is then
    // empty rather than of a negative height.
    const int topHeight = std::max({ leftTop.y, rightTop.y, 0 });
    // The lower band starts at the higher of the two bottom corners, so that it covers both: in a
    // source 100 high with corners at 80 and 85 it is 20 high.
    const std::int64_t fullBottom
        = std::max<std::int64_t>(std::int64_t(source.height) - std::min(leftBottom.y, rightBottom.y), 0);
    std::int64_t bottomHeight = fullBottom;
    std::int64_t cut = 0;
    // The top band keeps its height and the bottom band gives way. With a height of 45, a top of
    // 30 and a full bottom of 20, the bottom becomes 15 and the cut 5.
    if (topHeight + bottomHeight > h) {
        bottomHeight = std::max<std::int64_t>(std::int64_t(h) - topHeight, 0);
        cut = fullBottom - bottomHeight;
    }
    sizes.top = { w, topHeight };
    sizes.bottom = { w, nonNegativeInt(bottomHeight) };
    sizes.bottomCut = nonNegativeInt(cut);
    const int sideHeight = nonNegativeInt(std::int64_t(h) - topHeight - sizes.bottom.height);
    // The side widths come from the picture and do not grow with the form; only their height
    // follows it. Without rows between the bands both sides keep their default size.
    if (sideHeight > 0) {
        sizes.left = { nonNegativeInt(client.left), sideHeight };
        sizes.right = { nonNegativeInt(std::int64_t(source.width) - client.right), sideHeight };
    }
    return sizes;
}

} // namespace skin
