/*
 * Splits the control between its two buttons and checks position steps.
 */
#include "skin/controls/UpDownGeometry.h"

#include <cstdint>

namespace skin {

// Both halves share the same division, so odd sizes leave no gap: width 25 gives down 12 and up
// 13.
UpDownButtonRects upDownButtonRects(UpDownOrientation orientation, int width, int height)
{
    if (orientation == UpDownOrientation::Vertical)
        return { { 0, 0, width, height / 2 }, { 0, height / 2, width, height } };
    return { { width / 2, 0, width, height }, { 0, 0, width / 2, height } };
}

std::optional<int> steppedPosition(int position, int delta, int minValue, int maxValue)
{
    // Added in 64 bits so that a step near int's limits cannot overflow before the range test.
    const std::int64_t target = static_cast<std::int64_t>(position) + delta;
    if (target > maxValue || target < minValue)
        return std::nullopt;
    return static_cast<int>(target);
}

} // namespace skin
