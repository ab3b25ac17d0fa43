// Random sizes, border styles, border icons and options through the default frame's layout,
// hit test and size limits: every answer must be a known code, the caption and the buttons
// must lie inside the window and must not overlap, and the limits must be positive. The same
// numbers go through the window states' geometry: a minimized form's slot must be free and in
// its row, a maximized form must stay inside its area, a form dragged down must keep its size.

#include "skin/forms/controller/DefaultFrame.h"
#include "skin/forms/controller/WindowMoves.h"
#include "skin/forms/controller/WindowStateGeometry.h"

#include "FuzzInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

int int16At(const std::uint8_t* data)
{
    return static_cast<std::int16_t>(data[0] | data[1] << 8);
}

bool isHitCode(int code)
{
    return code == skin::hit::Client || code == skin::hit::Caption || code == skin::hit::Object
        || (code >= skin::hit::Left && code <= skin::hit::BottomRight);
}

bool overlap(const tk::Rect& a, const tk::Rect& b)
{
    return !a.isEmpty() && !b.isEmpty() && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

tk::Rect rectAt(const std::uint8_t* data)
{
    return { int16At(data), int16At(data + 2), int16At(data + 4), int16At(data + 6) };
}

bool contains(const tk::Rect& outer, const tk::Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

// Area (8 bytes), slot size (4), insets (4, also scaled to hostile sizes), cursor (4), then the
// slots other forms hold.
void checkWindowStates(const std::uint8_t* data, size_t size)
{
    if (size < 20)
        return;
    const tk::Rect area = rectAt(data);
    const tk::Size slot { int16At(data + 8), int16At(data + 10) };
    const skin::FrameInsets insets { data[12] % 64, data[13] % 64, data[14] % 64, data[15] % 64 };
    const tk::Point cursor { int16At(data + 16), int16At(data + 18) };
    std::vector<tk::Point> taken;
    for (size_t at = 20; at + 4 <= size && taken.size() < 256; at += 4)
        taken.push_back({ int16At(data + at), int16At(data + at + 2) });

    const tk::Point found = skin::minimizedSlot(area, slot, taken);
    const int width = std::max(slot.width, 1);
    const int height = std::max(slot.height, 1);
    const tk::Point first { area.left, area.bottom - height };
    if (found != first) {
        check(std::find(taken.begin(), taken.end(), found) == taken.end());
        check((found.x - area.left) % width == 0 && (area.bottom - height - found.y) % height == 0);
        // The bottom row is used even in an area lower than a slot; rows above it must fit.
        check(found.x >= area.left && (found.x + width <= area.right || found.x == area.left));
        check(found.y >= area.top || found.y == first.y);
    }

    const skin::MonitorAreas areas { area, area.intersected(rectAt(data + 8)), area };
    const tk::Rect maximized = skin::maximizedBounds(areas, data[12] & 1, insets);
    if (!area.isEmpty())
        check(contains(area, maximized) || maximized.isEmpty());

    const tk::Rect restore = skin::insetBy(area, insets);
    const tk::Rect dragged = skin::dragDownBounds(restore, cursor.y, cursor.x, areas.work);
    check(dragged.width() == restore.width() && dragged.height() == restore.height() && dragged.top == cursor.y);
    if (restore.width() <= areas.work.width())
        check(dragged.left >= areas.work.left && dragged.right <= areas.work.right);

    // The cursor stays where the edges snapped, so an edge only ever moves to the area's
    // edge, less than the distance away: on each axis the near edge, then the far one when the
    // form is barely smaller than the area. So too around a border whose sizes from a hostile
    // skin reach the ends of the int range.
    const int distance = data[15] % 16;
    const int reach = std::max(2 * distance - 1, 1);
    const auto hostileSize = [](std::uint8_t byte) { return (byte - 128) * 0x1000000; };
    const skin::FrameInsets hostile { hostileSize(data[12]), hostileSize(data[13]), hostileSize(data[14]),
        hostileSize(data[15]) };
    for (const skin::FrameInsets& around : { insets, hostile }) {
        skin::MagneticState state;
        for (const tk::Point& point : taken) {
            const tk::Point snapped
                = skin::magneticPosition(point, { width, height }, around, area, cursor, distance, state);
            check(std::llabs(std::int64_t(snapped.x) - point.x) < reach
                && std::llabs(std::int64_t(snapped.y) - point.y) < reach);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    checkWindowStates(data, size);
    if (size < 8)
        return 0;
    const int width = int16At(data);
    const int height = int16At(data + 2);
    const auto style = static_cast<skin::FrameStyle>(data[4] % 6);
    skin::VisibilityOptions options;
    options.borderIcons = skin::BorderIcons::fromBits(data[5] & 0x1F);
    options.hideCaptionButtons = data[6] & 1;
    options.hideCloseButton = data[6] & 2;
    options.disableSystemMenu = data[6] & 4;
    const bool showIcon = data[6] & 8;
    const bool sizable = data[6] & 16;
    const tk::Size icon { 1 + data[7] % 32, 1 + data[7] / 8 };
    data += 8;
    size -= 8;

    std::vector<skin::FrameButton> buttons = skin::defaultFrameButtons();
    skin::updateButtonsVisibility(buttons, options);
    const tk::Rect caption = skin::layoutDefaultFrame(buttons, width, style, showIcon ? &icon : nullptr);
    check(caption.right >= caption.left);
    const tk::Rect client = skin::defaultClientRect(width, height, style);
    check(client.right >= client.left && client.bottom >= client.top);
    if (width >= 200) {
        // Wide enough for every button: they lie in the caption band, apart from each other.
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (!buttons[i].visible)
                continue;
            check(buttons[i].rect.left >= 3 && buttons[i].rect.right <= width - 3);
            check(!overlap(buttons[i].rect, caption));
            for (size_t j = i + 1; j < buttons.size(); ++j)
                check(!buttons[j].visible || !overlap(buttons[i].rect, buttons[j].rect));
        }
    }

    skin::HitTestInput input { width, height, style, sizable, nullptr, caption };
    for (; size >= 4; data += 4, size -= 4) {
        const tk::Point point { int16At(data), int16At(data + 2) };
        input.activeObject = (point.x & 1) ? &buttons[0].rect : nullptr;
        const int code = skin::defaultHitTest(point, input);
        check(isHitCode(code));
        if (client.contains(point) && !(input.activeObject && input.activeObject->contains(point)))
            check(code == skin::hit::Client || (sizable && code != skin::hit::Caption));
    }

    skin::SizeLimits limits { int16At(data - 8), 0, 0, 0, width, height, width, height };
    const skin::FrameState state { style, showIcon, sizable, bool(options.hideCloseButton) };
    const tk::Size minimum = skin::defaultMinimumSize(limits, state);
    const tk::Size maximum = skin::defaultMaximumSize(limits, state, { 1024, 768 });
    check(minimum.height > 0 || style == skin::FrameStyle::None);
    (void)maximum;
    return 0;
}
