/*
 * Plain arithmetic checks, with no window, of how MDI children decide the main form's scroll bars.
 * Child rectangles are first merged into one extent, the extent is held against an 800 by 600 area
 * to pick the bars, and one axis at a time then becomes a scroll range.
 */
#include "skin/forms/mdi/MdiScrollBarsLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace skin {
namespace {

const tk::Size area { 800, 600 };
constexpr int bar = 17;

TEST(MdiScrollBarsLayout, ChildrenExtentSpansEveryChild)
{
    // No child supplies all four edges: the second gives left -40 and bottom 650, the third top -5
    // and right 900.
    const std::vector<tk::Rect> children { { 10, 20, 310, 220 }, { -40, 100, 200, 650 }, { 500, -5, 900, 100 } };
    EXPECT_EQ(childrenExtent(children), (ChildrenExtent { -40, -5, 900, 650 }));
    // Without children nothing reaches out of any area.
    EXPECT_EQ(mdiScrollNeeds(childrenExtent({}), area, bar, bar), MdiScrollNeeds {});
}

TEST(MdiScrollBarsLayout, BarsShowWhereChildrenReachOut)
{
    // Touching an edge is not reaching out. With the vertical bar shown, 800 - 17 = 783 pixels of
    // width remain: a right edge at 790 also needs the horizontal bar, one at 783 does not.
    struct Case {
        const char* name;
        tk::Rect child;
        MdiScrollNeeds expected;
    } cases[] = {
        { "inside", { 0, 0, 800, 600 }, { false, false } },
        { "past the right edge", { 600, 10, 801, 300 }, { true, false } },
        { "before the left edge", { -1, 10, 300, 300 }, { true, false } },
        { "past the bottom", { 10, 400, 300, 601 }, { false, true } },
        { "above the top", { 10, -20, 300, 300 }, { false, true } },
        // The vertical bar takes 17 pixels of the width: a child within them needs both bars.
        { "vertical bar covers the right edge", { 790 - bar, 400, 790, 700 }, { true, true } },
        { "vertical bar leaves room", { 700 - bar, 400, 783, 700 }, { false, true } },
        // Likewise the horizontal bar's height.
        { "horizontal bar covers the bottom", { 500, 590 - bar, 900, 590 }, { true, true } },
        { "horizontal bar leaves room", { 500, 500, 900, 583 }, { true, false } },
    };
    for (const Case& c : cases) {
        const std::vector<tk::Rect> children { c.child };
        EXPECT_EQ(mdiScrollNeeds(childrenExtent(children), area, bar, bar), c.expected) << c.name;
    }
}

TEST(MdiScrollBarsLayout, RangeRunsToTheFarEdgeWithTheOverhangAsPosition)
{
    // The first expected number is the last position, counted inclusively: for -120 to 500 in 800
    // pixels it is 800 + 120 - 1 = 919. The page stops at zero, and results past int stop at
    // INT_MAX.
    struct Case {
        const char* name;
        int low, high, extent, otherBar;
        MdiScrollRange expected;
    } cases[] = {
        { "right edge past the area", 60, 900, 800, 0, { 899, 800, 0 } },
        { "page less the other bar", 60, 900, 800, bar, { 899, 800 - bar, 0 } },
        { "overhang before the start", -120, 500, 800, 0, { 919, 800, 120 } },
        { "overhang on both sides", -50, 1000, 800, 0, { 1049, 800, 50 } },
        { "other bar wider than the area", -10, 5, 10, 17, { 19, 0, 10 } },
        { "edges at the ends of int", INT_MIN, INT_MAX, 800, 0, { INT_MAX, 800, INT_MAX } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(mdiScrollRange(c.low, c.high, c.extent, c.otherBar), c.expected) << c.name;
}

} // namespace
} // namespace skin
