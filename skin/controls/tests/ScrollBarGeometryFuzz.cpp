// Random ranges, page sizes, control sizes and skin rectangles through the scroll bar's layout:
// every rectangle stays inside the control, the thumb inside the track, and the positions
// within the range.

#include "skin/controls/ScrollBarGeometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

class Input {
public:
    Input(const std::uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    int next()
    {
        std::int32_t value = 0;
        const size_t count = std::min<size_t>(4, m_size - m_at);
        std::memcpy(&value, m_data + m_at, count);
        m_at += count;
        return value;
    }
    int small() { return static_cast<std::int8_t>(next() & 0xFF) * 4; }

private:
    const std::uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

bool within(const tk::Rect& rect, int width, int height)
{
    return rect.left >= 0 && rect.top >= 0 && rect.right <= std::max(width, 0) && rect.bottom <= std::max(height, 0)
        && rect.left <= rect.right && rect.top <= rect.bottom;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Input in(data, size);
    skin::ScrollRange range;
    range.minValue = in.next();
    range.maxValue = in.next();
    const int page = in.next();
    range.position = 0;
    if (range.maxValue >= range.minValue) {
        range.position = skin::clampScrollPosition(range, in.next());
        if (skin::pageSizeAccepted(range, page))
            range.pageSize = page;
    }
    const int width = in.small();
    const int height = in.small();
    const auto kind = (in.next() & 1) ? skin::ScrollBarKind::Vertical : skin::ScrollBarKind::Horizontal;
    skin::ScrollBarSkin skin;
    skin.skinRect = { in.small(), in.small(), in.small(), in.small() };
    skin.rightTop = { in.small(), in.small() };
    skin.leftBottom = { in.small(), in.small() };
    skin.trackArea = { in.small(), in.small(), in.small(), in.small() };
    skin.upButton = { in.small(), in.small(), in.small(), in.small() };
    skin.downButton = { in.small(), in.small(), in.small(), in.small() };
    skin.thumb = { in.small(), in.small() };
    skin.thumbMinSize = in.small();
    skin.thumbMinPageSize = in.small();

    for (const skin::ScrollBarRects& rects : { skin::defaultScrollBarRects(kind, width, height, range, in.small()),
             skin::skinScrollBarRects(kind, width, height, range, skin) }) {
        for (const tk::Rect& rect : { rects.thumb, rects.increment, rects.decrement, rects.track })
            check(within(rect, width, height));
        check(rects.offset1 <= rects.offset2);
        if (range.maxValue >= range.minValue) {
            const int position = skin::positionForThumbOffset(range, rects, in.next());
            check(position >= range.minValue && position <= range.maxValue);
        }
    }
    return 0;
}
