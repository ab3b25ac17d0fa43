#pragma once
// Where a dragged or first-shown form goes: centring it in a monitor area, and the magnetic
// edges that hold a dragged form at the work area's edges until the pointer pulls it away.
// Portable: the window procedure feeds it the rectangles and the cursor.

#include "skin/forms/controller/WindowStateGeometry.h"
#include "toolkit/base/Rect.h"

namespace skin {

// The edges of a dragged form that stick to the area's edges, and the cursor's position
// when the last one snapped.
struct MagneticState {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    tk::Point anchor { -1, -1 };

    void clear() { left = top = right = bottom = false; }
};

// The top-left corner of a rectangle of `size` centred in `area`.
tk::Point centredIn(const tk::Rect& area, tk::Size size);

// The top-left corner a form of `size` dragged to `position` takes in `area`: an edge
// within `distance` pixels of the area's edge snaps to it and stays there until the cursor
// moves more than `distance` from where it snapped, then follows the cursor again.
tk::Point magneticPosition(tk::Point position, tk::Size size, const tk::Rect& area, tk::Point cursor, int distance,
    MagneticState& state);
// The same for a form with something drawn around it (a layered border) that reaches `around`
// beyond it: the outer rectangle's edges stick to the area's.
tk::Point magneticPosition(tk::Point position, tk::Size size, const FrameInsets& around, const tk::Rect& area,
    tk::Point cursor, int distance, MagneticState& state);

} // namespace skin
