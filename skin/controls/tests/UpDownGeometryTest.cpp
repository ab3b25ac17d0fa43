/*
 * Checks the up-down control's pure calculations without a window: how its area is split between
 * the two buttons, and which position a step leads to.
 */
#include "skin/controls/UpDownGeometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using skin::UpDownOrientation;

TEST(UpDownGeometry, ButtonsStackWhenVerticalAndSitSideBySideWhenHorizontal)
{
    const skin::UpDownButtonRects vertical = skin::upDownButtonRects(UpDownOrientation::Vertical, 20, 30);
    EXPECT_EQ(vertical.up, (tk::Rect { 0, 0, 20, 15 }));
    EXPECT_EQ(vertical.down, (tk::Rect { 0, 15, 20, 30 }));
    // An odd width leaves a spare pixel: 51 / 2 gives 25, so down takes 0 to 25 and up the
    // remaining 26.
    const skin::UpDownButtonRects horizontal = skin::upDownButtonRects(UpDownOrientation::Horizontal, 51, 25);
    EXPECT_EQ(horizontal.down, (tk::Rect { 0, 0, 25, 25 }));
    EXPECT_EQ(horizontal.up, (tk::Rect { 25, 0, 51, 25 }));
}

TEST(UpDownGeometry, StepsThatWouldLeaveTheRangeAreIgnored)
{
    constexpr int big = std::numeric_limits<int>::max();
    struct Case {
        int position, delta, minValue, maxValue;
        std::optional<int> expected;
    };
    // A step past a bound gives no value instead of stopping at the bound: 95 + 10 is refused, not
    // cut to 100. A zero step still yields its position. The cases with big have sums that do not
    // fit in an int.
    const Case cases[] = {
        { 5, 1, 0, 100, 6 },
        { 100, 1, 0, 100, std::nullopt },
        { 0, -1, 0, 100, std::nullopt },
        { 95, 10, 0, 100, std::nullopt },
        { 50, 0, 0, 100, 50 },
        { big, 1, 0, big, std::nullopt },
        { -big, -big, -big, big, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::steppedPosition(c.position, c.delta, c.minValue, c.maxValue), c.expected)
            << c.position << " + " << c.delta;
}

} // namespace
