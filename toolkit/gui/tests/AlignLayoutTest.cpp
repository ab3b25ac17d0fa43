/*
 * Passes a client rectangle and a list of items to tk::alignRects and compares the rectangles that
 * come back. Results keep the index of their item, whatever the order of placement. The call also
 * shrinks the caller's client rectangle to the space left over, so each test starts with its own.
 */
#include "GuiTestSupport.h"

#include "toolkit/gui/AlignLayout.h"

#include <gtest/gtest.h>

namespace {

using tk::Align;

TEST(AlignLayout, PlacesTopBottomLeftRightThenClientInThatOrder)
{
    RECT client { 0, 0, 400, 300 };
    // Declared in an order unlike the placement order.
    const std::vector<tk::AlignItem> items {
        { Align::Client, { 5, 5, 10, 10 } },
        { Align::Left, { 0, 0, 50, 10 } },
        { Align::Bottom, { 0, 0, 10, 30 } },
        { Align::Top, { 0, 0, 10, 40 } },
        { Align::Right, { 0, 0, 60, 10 } },
        { Align::None, { 7, 8, 9, 10 } },
    };
    const auto placed = tk::alignRects(client, items);
    EXPECT_EQ(placed[3], (RECT { 0, 0, 400, 40 }));
    EXPECT_EQ(placed[2], (RECT { 0, 270, 400, 300 }));
    // The side items run from 40 to 270 because Top has already taken 40 and Bottom 30 of the 300.
    EXPECT_EQ(placed[1], (RECT { 0, 40, 50, 270 }));
    EXPECT_EQ(placed[4], (RECT { 340, 40, 400, 270 }));
    EXPECT_EQ(placed[0], (RECT { 50, 40, 340, 270 }));
    EXPECT_EQ(placed[5], (RECT { 7, 8, 9, 10 }));
    EXPECT_EQ(client, (RECT { 50, 40, 340, 270 }));
}

TEST(AlignLayout, StacksSameAlignmentByPositionAlongItsEdge)
{
    RECT client { 0, 0, 100, 100 };
    const std::vector<tk::AlignItem> items {
        { Align::Top, { 0, 50, 10, 60 } },    // lower: stacked second
        { Align::Top, { 0, 0, 10, 20 } },     // upper: stacked first
        { Align::Bottom, { 0, 95, 10, 100 } }, // nearest the bottom: first from below
        { Align::Bottom, { 0, 10, 10, 15 } },
    };
    const auto placed = tk::alignRects(client, items);
    EXPECT_EQ(placed[1], (RECT { 0, 0, 100, 20 }));
    // The item keeps its height, 60 - 50 = 10, but the gap above it closes: it starts at 20, where
    // the upper one ends.
    EXPECT_EQ(placed[0], (RECT { 0, 20, 100, 30 }));
    EXPECT_EQ(placed[2], (RECT { 0, 95, 100, 100 }));
    EXPECT_EQ(placed[3], (RECT { 0, 90, 100, 95 }));
}

TEST(AlignLayout, SqueezedControlsNeverGetNegativeExtent)
{
    RECT client { 0, 0, 50, 50 };
    const std::vector<tk::AlignItem> items {
        { Align::Top, { 0, 0, 10, 40 } },
        { Align::Top, { 0, 40, 10, 80 } },
        { Align::Client, {} },
    };
    const auto placed = tk::alignRects(client, items);
    for (const RECT& r : placed) {
        EXPECT_GE(r.right, r.left);
        EXPECT_GE(r.bottom, r.top);
    }
    // The Top items ask for 80 of 50, so the client item gets height 0, not -30.
    EXPECT_EQ(placed[2].bottom - placed[2].top, 0);
}

} // namespace
