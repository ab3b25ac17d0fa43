#pragma once
// The up-down control's arithmetic: where its two buttons lie and which steps its position
// takes. Portable.

#include "toolkit/base/Rect.h"

#include <optional>

namespace skin {

enum class UpDownOrientation { Horizontal, Vertical };

// The up (increasing) button and the down button: stacked when vertical (up on top), side by
// side when horizontal (down on the left).
struct UpDownButtonRects {
    tk::Rect up;
    tk::Rect down;
};
UpDownButtonRects upDownButtonRects(UpDownOrientation orientation, int width, int height);

// The position a step of `delta` from `position` leads to, or nothing when it would leave
// min..max: the control ignores such steps instead of clamping them.
std::optional<int> steppedPosition(int position, int delta, int minValue, int maxValue);

} // namespace skin
