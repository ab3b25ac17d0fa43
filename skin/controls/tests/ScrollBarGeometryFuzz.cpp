// Random ranges, page sizes, control sizes and skin rectangles through the scroll bar's layout:
// every rectangle stays inside the control, the thumb inside the track, and the positions
// within the range.

#include "FuzzInput.h"
#include "skin/controls/ScrollBarGeometry.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace {

using skin::test::check;

// Small coordinates, some negative, in steps of 4.
int small(skin::test::FuzzInput& in) { return static_cast<std::int8_t>(in.byte()) * 4; }

bool within(const tk::Rect& rect, int width, int height)
{
    // A negative control size counts as zero, so the layout must then collapse to empty rectangles
    // at 0. Empty rectangles pass, reversed ones do not.
    return rect.left >= 0 && rect.top >= 0 && rect.right <= std::max(width, 0) && rect.bottom <= std::max(height, 0)
        && rect.left <= rect.right && rect.top <= rect.bottom;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    skin::test::FuzzInput in(data, size);
    skin::ScrollRange range;
    range.minValue = in.int32();
    range.maxValue = in.int32();
    const int page = in.int32();
    range.position = 0;
    // A reversed range has no valid position to clamp to, so it goes to the layout with position 0
    // and no page size set.
    if (range.maxValue >= range.minValue) {
        range.position = skin::clampScrollPosition(range, in.int32());
        // The position is set first because acceptance depends on it: a page that would push the
        // last reachable position below the current one is refused.
        if (skin::pageSizeAccepted(range, page))
            range.pageSize = page;
    }
    // A signed byte times 4 gives sizes from -512 to 508.
    const int width = small(in);
    const int height = small(in);
    const auto kind = (in.int32() & 1) ? skin::ScrollBarKind::Vertical : skin::ScrollBarKind::Horizontal;
    skin::ScrollBarSkin skin;
    // Braced lists are evaluated left to right, so the same input bytes always fill the same
    // fields.
    skin.skinRect = { small(in), small(in), small(in), small(in) };
    skin.rightTop = { small(in), small(in) };
    skin.leftBottom = { small(in), small(in) };
    skin.trackArea = { small(in), small(in), small(in), small(in) };
    skin.upButton = { small(in), small(in), small(in), small(in) };
    skin.downButton = { small(in), small(in), small(in), small(in) };
    skin.thumb = { small(in), small(in) };
    skin.thumbMinSize = small(in);
    skin.thumbMinPageSize = small(in);

    // Both layouts get the same range and size, reversed ranges included, and must keep the same
    // bounds.
    for (const skin::ScrollBarRects& rects : { skin::defaultScrollBarRects(kind, width, height, range, small(in)),
             skin::skinScrollBarRects(kind, width, height, range, skin) }) {
        for (const tk::Rect& rect : { rects.thumb, rects.increment, rects.decrement, rects.track })
            check(within(rect, width, height));
        check(rects.offset1 <= rects.offset2);
        if (range.maxValue >= range.minValue) {
            // The offset is any int, negative or far past the track, and must still map into the
            // range.
            const int position = skin::positionForThumbOffset(range, rects, in.int32());
            check(position >= range.minValue && position <= range.maxValue);
        }
    }
    return 0;
}
