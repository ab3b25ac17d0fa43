#include "skin/forms/controller/WindowMoves.h"

#include "skin/graphics/SaturatedInt.h"

#include <cstdint>
#include <cstdlib>

namespace skin {

namespace {

// One edge on one axis: `target` is where `position` goes to put the edge on the area's.
// Distances are taken in 64 bits: positions and areas may lie anywhere in the int range.
void snapEdge(int& position, int target, int cursor, int& anchor, bool& snapped, int distance)
{
    const bool nearby = std::llabs(std::int64_t(position) - target) < distance;
    if (nearby) {
        if (!snapped) {
            position = target;
            anchor = cursor;
        } else if (std::llabs(std::int64_t(cursor) - anchor) > distance) {
            position = saturatedInt(std::int64_t(cursor) + target - anchor);
        } else {
            position = target;
        }
    }
    snapped = nearby;
}

} // namespace

tk::Point centredIn(const tk::Rect& area, tk::Size size)
{
    return { area.left + area.width() / 2 - size.width / 2, area.top + area.height() / 2 - size.height / 2 };
}

tk::Point magneticPosition(tk::Point position, tk::Size size, const tk::Rect& area, tk::Point cursor, int distance,
    MagneticState& state)
{
    snapEdge(position.x, area.left, cursor.x, state.anchor.x, state.left, distance);
    snapEdge(position.y, area.top, cursor.y, state.anchor.y, state.top, distance);
    snapEdge(position.x, saturatedInt(std::int64_t(area.right) - size.width), cursor.x, state.anchor.x, state.right,
        distance);
    snapEdge(position.y, saturatedInt(std::int64_t(area.bottom) - size.height), cursor.y, state.anchor.y, state.bottom,
        distance);
    return position;
}

tk::Point magneticPosition(tk::Point position, tk::Size size, const FrameInsets& around, const tk::Rect& area,
    tk::Point cursor, int distance, MagneticState& state)
{
    // The outer rectangle's edges meet the area's where the form's own edges meet the area
    // shrunk by the border. The form's position is never taken out to the outer rectangle and
    // back, so sizes at the ends of the int range lose nothing on the way.
    return magneticPosition(position, size, insetBy(area, around), cursor, distance, state);
}

} // namespace skin
