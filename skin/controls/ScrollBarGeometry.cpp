/*
 * Turns a scroll range into the rectangles of a bar's buttons, track and thumb, and a thumb offset
 * back into a position. Both layout functions settle the track first, choose a thumb length, then
 * let placeThumb write the thumb and its offsets. positionForThumbOffset reads offset1 and offset2
 * again, so it needs rectangles laid out for the same range. Range arithmetic runs in 64 bits or
 * in double, so limits near the ends of int do not overflow.
 */
#include "skin/controls/ScrollBarGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skin {

// Sizes and positions round half to even (std::nearbyint in the default rounding mode).

namespace {

// The highest position that still shows a full page: 0..100 with a page of 11 ends at 90. It can
// lie below minValue when the page exceeds the range.
std::int64_t lastPosition(const ScrollRange& range)
{
    return range.pageSize != 0 ? static_cast<std::int64_t>(range.maxValue) - range.pageSize + 1 : range.maxValue;
}

// The thumb's length with a page size: its share of the track, at least minimum.
int pagedThumbLength(const ScrollRange& range, int trackLength, int minimum)
{
    const std::int64_t divisor = static_cast<std::int64_t>(range.maxValue) - range.minValue + 1;
    const double share = divisor != 0 ? std::nearbyint(trackLength * (static_cast<double>(range.pageSize) / divisor)) : 0;
    // A track of 200, a range 0..99 and a page of 25 give 50. The share is limited while still a
    // double, so the cast stays in range; the minimum comes last and may exceed the track, which
    // placeThumb then cuts.
    return std::max(static_cast<int>(std::clamp(share, 0.0, static_cast<double>(std::max(trackLength, 0)))), minimum);
}

// How far along its travel the thumb stands, not yet limited to 0..1; placeThumb does that.
// whenNoRoom is the answer when the page covers the whole range and no travel is left.
double thumbFraction(const ScrollRange& range, double whenNoRoom)
{
    const double position = static_cast<double>(range.position) - range.minValue;
    if (range.pageSize == 0) {
        const double span = static_cast<double>(range.maxValue) - range.minValue;
        return span != 0 ? position / span : 0;
    }
    const double divisor = static_cast<double>(lastPosition(range)) - range.minValue;
    return divisor > 0 ? position / divisor : whenNoRoom;
}

// Places a thumb of `length` along the track (never longer than the track), spanning across
// it from `across`; it reaches half the length (rounded down) to each side of its centre.
void placeThumb(ScrollBarRects& rects, ScrollBarKind kind, int length, double fraction, tk::Rect across)
{
    const bool horizontal = kind == ScrollBarKind::Horizontal;
    const int start = horizontal ? rects.track.left : rects.track.top;
    const int end = horizontal ? rects.track.right : rects.track.bottom;
    // The track must be set before this. For a track 17..117, a length of 21 and a fraction of
    // 0.5, half is 10, the centre moves between 27 and 107, thumbOffset is 40, and the thumb spans
    // 57 to 77, one pixel under its odd length.
    length = std::clamp(length, 0, std::max(end - start, 0));
    const int half = length / 2;
    rects.offset1 = start + half;
    rects.offset2 = std::max(end - half, rects.offset1);
    rects.thumbOffset = static_cast<int>(std::nearbyint((rects.offset2 - rects.offset1) * std::clamp(fraction, 0.0, 1.0)));
    const int centre = rects.offset1 + rects.thumbOffset;
    if (horizontal)
        rects.thumb = { centre - half, across.top, centre + half, across.bottom };
    else
        rects.thumb = { across.left, centre - half, across.right, centre + half };
}

} // namespace

int clampScrollPosition(const ScrollRange& range, int value)
{
    if (value < range.minValue)
        return range.minValue;
    // The lower limit is applied last, so it wins when the last position lies below it: 0..4 with
    // a page of 10 gives 0, not -5.
    return static_cast<int>(std::max<std::int64_t>(std::min<std::int64_t>(value, lastPosition(range)), range.minValue));
}

bool pageSizeAccepted(const ScrollRange& range, int pageSize)
{
    // With a range 0..100 at position 90, a page of 11 just fits (101 >= 101) and 12 is refused.
    return pageSize >= 0
        && static_cast<std::int64_t>(range.maxValue) - range.minValue + 1
        >= static_cast<std::int64_t>(pageSize) + range.position;
}

ScrollBarRects defaultScrollBarRects(ScrollBarKind kind, int width, int height, const ScrollRange& range,
    int bothMarkerWidth)
{
    constexpr int button = 16;
    ScrollBarRects rects;
    if (kind == ScrollBarKind::Horizontal) {
        const int w = width - std::max(bothMarkerWidth, 0);
        rects.decrement = { 1, 1, 1 + button, height - 1 };
        rects.increment = { w - 1 - button, 1, w - 1, height - 1 };
        rects.track = { 1 + button, 1, w - 1 - button, height - 1 };
    } else {
        rects.decrement = { 1, 1, width - 1, 1 + button };
        rects.increment = { 1, height - 1 - button, width - 1, height - 1 };
        rects.track = { 1, 1 + button, width - 1, height - 1 - button };
    }
    rects.decrement = rects.decrement.clampedTo({ 0, 0, width, height });
    rects.increment = rects.increment.clampedTo({ 0, 0, width, height });
    rects.track = rects.track.clampedTo({ 0, 0, width, height });
    const int trackLength = kind == ScrollBarKind::Horizontal ? rects.track.width() : rects.track.height();
    // Without a page size the thumb is as long as a button, which is also the least length of a
    // paged one.
    const int length = range.pageSize == 0 ? button : pagedThumbLength(range, trackLength, button);
    placeThumb(rects, kind, length, thumbFraction(range, kind == ScrollBarKind::Horizontal ? 1 : 0), rects.track);
    rects.thumb = rects.thumb.clampedTo({ 0, 0, width, height });
    return rects;
}

ScrollBarRects skinScrollBarRects(ScrollBarKind kind, int width, int height, const ScrollRange& range,
    const ScrollBarSkin& skin)
{
    const bool horizontal = kind == ScrollBarKind::Horizontal;
    const int dx = width - skin.skinRect.width();
    const int dy = height - skin.skinRect.height();
    ScrollBarRects rects;
    rects.track = skin.trackArea;
    rects.increment = skin.upButton;
    rects.decrement = skin.downButton;
    // A button that starts at or beyond the skin's far corner moves with the far end; others stay
    // put. In a bar 150 wider than its skin, with the corner at 80, a button at 84 goes to 234.
    // This runs before the clamping, which would otherwise cut the far button of a bar smaller
    // than its skin.
    const auto follows = [&](tk::Rect& button) {
        if (button.isEmpty())
            return;
        if (horizontal && button.left >= skin.rightTop.x)
            button = button.translated(dx, 0);
        else if (!horizontal && button.top >= skin.leftBottom.y)
            button = button.translated(0, dy);
    };
    if (horizontal)
        rects.track.right += dx;
    else
        rects.track.bottom += dy;
    follows(rects.increment);
    follows(rects.decrement);
    rects.track = rects.track.clampedTo({ 0, 0, width, height });
    rects.increment = rects.increment.clampedTo({ 0, 0, width, height });
    rects.decrement = rects.decrement.clampedTo({ 0, 0, width, height });

    const int imageLength = horizontal ? skin.thumb.width : skin.thumb.height;
    const int trackLength = horizontal ? rects.track.width() : rects.track.height();
    // With a page size, thumbMinSize or else the image length is the lower limit. Without one, the
    // first positive value of thumbMinPageSize and thumbMinSize is the length itself, then the
    // image length.
    int length = 0;
    if (range.pageSize != 0)
        length = pagedThumbLength(range, trackLength, skin.thumbMinSize > 0 ? skin.thumbMinSize : imageLength);
    else if (skin.thumbMinPageSize > 0)
        length = skin.thumbMinPageSize;
    else if (skin.thumbMinSize > 0)
        length = skin.thumbMinSize;
    else
        length = imageLength;
    // Centres the image across the track: a track 0..17 high and a thumb 11 high give 8 - 5 = 3 to
    // 14. placeThumb ignores the two edges that lie along the track.
    tk::Rect across = rects.track;
    if (horizontal) {
        across.top = rects.track.top + rects.track.height() / 2 - skin.thumb.height / 2;
        across.bottom = across.top + skin.thumb.height;
    } else {
        across.left = rects.track.left + rects.track.width() / 2 - skin.thumb.width / 2;
        across.right = across.left + skin.thumb.width;
    }
    placeThumb(rects, kind, length, thumbFraction(range, horizontal ? 1 : 0), across);
    rects.thumb = rects.thumb.clampedTo({ 0, 0, width, height });
    return rects;
}

int positionForThumbOffset(const ScrollRange& range, const ScrollBarRects& rects, int thumbOffset)
{
    // Reverses placeThumb, with thumbOffset counted from offset1: 40 of a travel of 80 in 0..100
    // with a page of 11 gives 90 * 0.5 = 45. No travel gives the lowest position.
    const int travel = rects.offset2 - rects.offset1;
    const double fraction = travel > 0 ? std::clamp(static_cast<double>(thumbOffset) / travel, 0.0, 1.0) : 0.0;
    const double span = range.pageSize == 0
        ? static_cast<double>(range.maxValue) - range.minValue
        : static_cast<double>(range.maxValue) - range.minValue - range.pageSize + 1;
    const double position = range.minValue + std::nearbyint(span * fraction);
    return clampScrollPosition(range, static_cast<int>(std::clamp(position, -2147483648.0, 2147483647.0)));
}

} // namespace skin
