/*
 * Pins down the rectangle mdiAreaRect leaves for the MDI area once edge-aligned controls have
 * taken their share of an 800 x 600 client, using a table of cases run through one loop.
 */
#include "skin/forms/mdi/MdiAreaGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace skin {
namespace {

// A left or top control counts by its far edge, a right or bottom one by its near edge, and the
// innermost wins: lefts ending at 120 and 150 give 150, rights starting at 700 and 650 give 650.
TEST(MdiAreaGeometry, AlignedControlsTakeTheirEdges)
{
    using E = MdiAreaEdge;
    const tk::Size client { 800, 600 };
    // Rectangles are left, top, right, bottom, not sizes: { 0, 24, 800, 578 } is 554 high.
    struct Case {
        const char* name;
        std::vector<EdgeControl> controls;
        tk::Rect expected;
    } cases[] = {
        { "no aligned controls", {}, { 0, 0, 800, 600 } },
        { "menu bar and status bar", { { E::Top, { 0, 0, 800, 24 } }, { E::Bottom, { 0, 578, 800, 600 } } },
            { 0, 24, 800, 578 } },
        { "the furthest of each edge wins",
            { { E::Top, { 0, 0, 800, 24 } }, { E::Top, { 0, 24, 800, 60 } }, { E::Left, { 0, 60, 120, 600 } },
                { E::Left, { 120, 60, 150, 600 } }, { E::Right, { 700, 60, 800, 600 } },
                { E::Right, { 650, 60, 700, 600 } }, { E::Bottom, { 150, 560, 650, 600 } },
                { E::Bottom, { 150, 530, 650, 560 } } },
            { 150, 60, 650, 530 } },
        // An edge control lying outside the client area does not widen the area.
        { "right and bottom held to the client", { { E::Right, { 900, 0, 950, 600 } }, { E::Bottom, { 0, 640, 800, 700 } } },
            { 0, 0, 800, 600 } },
        { "left and top at least 0", { { E::Left, { -50, 0, -10, 600 } }, { E::Top, { 0, -40, 800, -5 } } },
            { 0, 0, 800, 600 } },
        { "controls that overlap leave nothing", { { E::Left, { 0, 0, 500, 600 } }, { E::Right, { 400, 0, 800, 600 } } },
            { 500, 0, 400, 600 } },
        // Each edge stays within the client area, so that the width and height of any area
        // can be taken.
        { "edges from hostile bounds",
            { { E::Left, { 0, 0, INT_MAX, 600 } }, { E::Right, { INT_MIN, 0, 0, 600 } },
                { E::Top, { 0, 0, 800, INT_MAX } }, { E::Bottom, { 0, INT_MIN, 800, 0 } } },
            { 800, 600, 0, 0 } },
    };
    for (const Case& c : cases) {
        const tk::Rect area = mdiAreaRect(c.controls, client);
        EXPECT_EQ(area, c.expected) << c.name;
        // The bound is not 0 because overlapping controls may invert the area: left 500 and right
        // 400 give -100, and the extreme case reaches exactly -800.
        EXPECT_GE(area.width(), -client.width) << c.name;
        EXPECT_GE(area.height(), -client.height) << c.name;
    }
}

} // namespace
} // namespace skin
