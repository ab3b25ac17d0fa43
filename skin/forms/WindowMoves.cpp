/*
 * Works out window positions: centred in an area, or held at its edges while the window is
 * dragged. Each edge is tried in turn on the position the one before left.
 */
#include "skin/forms/WindowMoves.h"

#include <cstdlib>

namespace skin {

namespace {

// One edge on one axis: `target` is where `position` goes to put the edge on the area's.
void snapEdge(int& position, int target, int cursor, int& anchor, bool& snapped, int distance)
{
    const bool nearby = std::abs(position - target) < distance;
    if (nearby) {
        // The cursor's place at the catch is kept: with target 0, distance 10 and a catch at 106,
        // the edge holds up to 116, and 117 puts the window at 117 - 106 = 11.
        if (!snapped) {
            position = target;
            anchor = cursor;
        } else if (std::abs(cursor - anchor) > distance) {
            position = cursor + target - anchor;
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
    snapEdge(position.x, area.right - size.width, cursor.x, state.anchor.x, state.right, distance);
    snapEdge(position.y, area.bottom - size.height, cursor.y, state.anchor.y, state.bottom, distance);
    return position;
}

} // namespace skin
