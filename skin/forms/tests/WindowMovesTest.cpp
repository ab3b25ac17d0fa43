#include "skin/forms/controller/WindowMoves.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace skin {
namespace {

const tk::Rect workArea { 0, 0, 1000, 700 };
const tk::Size formSize { 300, 200 };

TEST(WindowMoves, CentresInTheArea)
{
    EXPECT_EQ(centredIn(workArea, formSize), (tk::Point { 350, 250 }));
    // Odd sizes round down on both halves, as integer division does.
    EXPECT_EQ(centredIn({ 10, 20, 111, 121 }, { 51, 51 }), (tk::Point { 35, 45 }));
    // A form larger than the area hangs over its edges evenly.
    EXPECT_EQ(centredIn({ 0, 0, 100, 100 }, { 300, 200 }), (tk::Point { -100, -50 }));
}

// A drag: each step gives the position the system proposes and the cursor, and the position
// the form takes.
struct Step {
    tk::Point proposed;
    tk::Point cursor;
    tk::Point expected;
};

void runDrag(const std::vector<Step>& steps, int distance = 5)
{
    MagneticState state;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        EXPECT_EQ(magneticPosition(step.proposed, formSize, workArea, step.cursor, distance, state), step.expected)
            << "step " << i;
    }
}

TEST(WindowMoves, AnEdgeSnapsAndHoldsUntilTheCursorPullsAway)
{
    runDrag({
        // Far from every edge: the form goes where it is dragged.
        { { 100, 100 }, { 150, 110 }, { 100, 100 } },
        // Within 5 pixels of the left edge: it snaps there.
        { { 4, 100 }, { 54, 110 }, { 0, 100 } },
        // Snapped, the cursor moved less than 5 pixels from where it snapped: it stays.
        { { 2, 100 }, { 52, 110 }, { 0, 100 } },
        { { -1, 100 }, { 49, 110 }, { 0, 100 } },
        // More than 5 pixels away while still near: it follows the cursor again.
        { { -2, 100 }, { 48, 110 }, { -6, 100 } },
        // Away from the edge: free again, and a new approach snaps anew.
        { { 40, 100 }, { 90, 110 }, { 40, 100 } },
        { { 3, 100 }, { 53, 110 }, { 0, 100 } },
    });
}

TEST(WindowMoves, EachEdgeSnapsToItsSide)
{
    struct Case {
        tk::Point proposed;
        tk::Point expected;
    } cases[] = {
        { { 500, 3 }, { 500, 0 } },      // top
        { { 696, 300 }, { 700, 300 } },  // right: 696 + 300 is 4 from 1000
        { { 500, 503 }, { 500, 500 } },  // bottom: 503 + 200 is 3 from 700
        { { 2, 498 }, { 0, 500 } },      // bottom-left corner
        { { 695, 300 }, { 695, 300 } },  // exactly 5 away is not near
    };
    for (const Case& c : cases) {
        MagneticState state;
        EXPECT_EQ(magneticPosition(c.proposed, formSize, workArea, { 0, 0 }, 5, state), c.expected)
            << c.proposed.x << "," << c.proposed.y;
    }
    // With no distance nothing snaps.
    MagneticState state;
    EXPECT_EQ(magneticPosition({ 0, 0 }, formSize, workArea, {}, 0, state), (tk::Point { 0, 0 }));
    EXPECT_FALSE(state.left || state.top || state.right || state.bottom);
}

TEST(WindowMoves, AroundALayeredBorderTheOuterEdgesSnap)
{
    // The border reaches 10 px left, 20 up, 30 right and 40 down beyond the form.
    const FrameInsets around { 10, 20, 30, 40 };
    struct Case {
        tk::Point proposed;
        tk::Point expected;
    } cases[] = {
        { { 13, 300 }, { 10, 300 } },    // the border's left edge 3 from the area's
        { { 500, 22 }, { 500, 20 } },    // its top 2 from the top
        { { 672, 300 }, { 670, 300 } },  // its right edge (672 + 300 + 30) 2 past the right
        { { 500, 463 }, { 500, 460 } },  // its bottom (463 + 200 + 40) 3 past the bottom
        { { 5, 300 }, { 5, 300 } },      // the form's own edge near the area's does not count
    };
    for (const Case& c : cases) {
        MagneticState state;
        EXPECT_EQ(magneticPosition(c.proposed, formSize, around, workArea, { 0, 0 }, 5, state), c.expected)
            << c.proposed.x << "," << c.proposed.y;
    }
}

TEST(WindowMoves, ABorderOfHostileSizesNeverSnapsTheForm)
{
    // Sizes from a skin file that take the border's rectangle to the ends of the int range:
    // its edges lie nowhere near the area's, so the form goes where it is dragged.
    for (const FrameInsets around : { FrameInsets { INT_MAX, INT_MAX, INT_MAX, INT_MAX },
             FrameInsets { INT_MIN, INT_MIN, INT_MIN, INT_MIN }, FrameInsets { INT_MAX, INT_MIN, INT_MIN, INT_MAX } }) {
        MagneticState state;
        EXPECT_EQ(magneticPosition({ 100, 80 }, formSize, around, workArea, { 0, 0 }, 5, state), (tk::Point { 100, 80 }))
            << around.left << "," << around.top;
    }
}

} // namespace
} // namespace skin
