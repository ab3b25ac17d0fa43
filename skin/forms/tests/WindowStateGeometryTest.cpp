#include "skin/forms/controller/WindowStateGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace skin {
namespace {

const tk::Rect screenWork { 0, 0, 1000, 700 };
const tk::Size defaultSlot { 120, 25 };

TEST(WindowStateGeometry, MinimizedFormsFillSlotsFromTheBottomLeft)
{
    struct Case {
        const char* name;
        tk::Rect area;
        std::vector<tk::Point> taken;
        tk::Point expected;
    } cases[] = {
        { "first form at the bottom-left", screenWork, {}, { 0, 675 } },
        { "second beside it", screenWork, { { 0, 675 } }, { 120, 675 } },
        { "a gap is filled first", screenWork, { { 120, 675 }, { 240, 675 } }, { 0, 675 } },
        { "a form elsewhere holds no slot", screenWork, { { 5, 675 }, { 0, 650 } }, { 0, 675 } },
        // 1000 px take eight slots (960); the ninth starts the row above.
        { "a full row goes up one", screenWork,
            { { 0, 675 }, { 120, 675 }, { 240, 675 }, { 360, 675 }, { 480, 675 }, { 600, 675 }, { 720, 675 },
                { 840, 675 } },
            { 0, 650 } },
        { "work area away from the origin", { 100, 50, 600, 400 }, { { 100, 375 } }, { 220, 375 } },
        // Two rows of one slot each fit; both taken, the form goes back to the first.
        { "every slot taken", { 0, 0, 130, 50 }, { { 0, 25 }, { 0, 0 } }, { 0, 25 } },
        { "area narrower than a slot", { 0, 0, 100, 60 }, { { 0, 35 } }, { 0, 10 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(minimizedSlot(c.area, defaultSlot, c.taken), c.expected) << c.name;
}

TEST(WindowStateGeometry, SlotSearchEndsForDegenerateInput)
{
    // Empty slots count as 1 x 1 and an area at the ends of the int range does not overflow.
    const std::vector<tk::Point> taken { { 0, 99 }, { 1, 99 } };
    EXPECT_EQ(minimizedSlot({ 0, 0, 100, 100 }, { 0, 0 }, taken), (tk::Point { 2, 99 }));
    const tk::Rect huge { INT_MIN, INT_MIN, INT_MAX, INT_MAX };
    const tk::Point first = minimizedSlot(huge, { INT_MAX, INT_MAX }, {});
    EXPECT_EQ(first, (tk::Point { INT_MIN, 0 }));
    EXPECT_EQ(minimizedSlot(huge, { INT_MAX, INT_MAX }, std::vector<tk::Point> { first }), (tk::Point { -1, 0 }));
}

TEST(WindowStateGeometry, AFormMovesWithItsBordersCornerWhereAsked)
{
    EXPECT_EQ(boundsWithOuterCorner({ 100, 50 }, { 400, 300 }, {}), (tk::Rect { 100, 50, 500, 350 }));
    EXPECT_EQ(boundsWithOuterCorner({ 100, 50 }, { 400, 300 }, { 8, 30, 9, 10 }), (tk::Rect { 108, 80, 508, 380 }));
    // Sizes from a hostile skin: the form keeps its size as far as the int range lets it.
    EXPECT_EQ(boundsWithOuterCorner({ -100, -50 }, { 400, 300 }, { INT_MAX, INT_MAX, INT_MAX, INT_MAX }),
        (tk::Rect { INT_MAX - 100, INT_MAX - 50, INT_MAX, INT_MAX }));
    EXPECT_EQ(boundsWithOuterCorner({ 100, 50 }, { 400, 300 }, { INT_MIN, INT_MIN, INT_MIN, INT_MIN }),
        (tk::Rect { INT_MIN + 100, INT_MIN + 50, INT_MIN + 500, INT_MIN + 350 }));
}

TEST(WindowStateGeometry, AMinimizedFormLiesInsideItsFullBorderInTheSlot)
{
    // Inside the border's left edge, raised by its bottom and the collapsed form's height.
    const tk::Point offset = minimizedSlotOffset({ 8, 30, 9, 12 }, 25);
    EXPECT_EQ(offset, (tk::Point { 8, -27 }));
    EXPECT_EQ(slotCornerOf({ 8, 648 }, offset), (tk::Point { 0, 675 }));

    // Sizes from a hostile skin hold the offset and the way back at the ends of the int range.
    EXPECT_EQ(minimizedSlotOffset({ INT_MAX, 0, 0, INT_MAX }, INT_MAX), (tk::Point { INT_MAX, INT_MIN }));
    EXPECT_EQ(minimizedSlotOffset({ INT_MIN, 0, 0, INT_MIN }, INT_MIN), (tk::Point { INT_MIN, INT_MAX }));
    EXPECT_EQ(slotCornerOf({ 0, -10 }, { INT_MIN, INT_MAX }), (tk::Point { INT_MAX, INT_MIN }));
    EXPECT_EQ(slotCornerOf({ -10, 10 }, { INT_MAX, INT_MIN }), (tk::Point { INT_MIN, INT_MAX }));
}

TEST(WindowStateGeometry, MaximizedBounds)
{
    const MonitorAreas withTaskBar { { 0, 0, 1024, 768 }, { 0, 0, 1024, 738 }, { 0, 0, 1024, 768 } };
    const MonitorAreas hiddenBar { { 0, 0, 1024, 768 }, { 0, 0, 1024, 768 }, { 0, 0, 1024, 768 } };
    const MonitorAreas secondMonitor { { 1024, 0, 2048, 768 }, { 1024, 0, 2048, 768 }, { 0, 0, 2048, 768 } };
    const FrameInsets border { 8, 30, 9, 10 };
    struct Case {
        const char* name;
        MonitorAreas areas;
        bool fullScreen;
        FrameInsets border;
        tk::Rect expected;
    } cases[] = {
        { "work area", withTaskBar, false, {}, { 0, 0, 1024, 738 } },
        { "whole monitor", withTaskBar, true, {}, { 0, 0, 1024, 768 } },
        { "a hiding task bar keeps a pixel free", hiddenBar, false, {}, { 1, 1, 1023, 767 } },
        { "also on the whole monitor", hiddenBar, true, {}, { 1, 1, 1023, 767 } },
        { "one of two monitors keeps all", secondMonitor, false, {}, { 1024, 0, 2048, 768 } },
        { "a full layered border stays inside", withTaskBar, false, border, { 8, 30, 1015, 728 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(maximizedBounds(c.areas, c.fullScreen, c.border), c.expected) << c.name;
}

TEST(WindowStateGeometry, DraggedDownAMaximizedFormComesBackUnderTheCursor)
{
    const tk::Rect restore { 200, 150, 600, 450 };
    struct Case {
        const char* name;
        int cursorX;
        tk::Rect expected;
    } cases[] = {
        { "centred on the cursor", 500, { 300, 12, 700, 312 } },
        { "held at the work area's left", 50, { 0, 12, 400, 312 } },
        { "held at its right", 950, { 600, 12, 1000, 312 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(dragDownBounds(restore, 12, c.cursorX, screenWork), c.expected) << c.name;
    // Wider than the work area: the left edge wins.
    EXPECT_EQ(dragDownBounds({ 0, 0, 1200, 300 }, 5, 500, screenWork), (tk::Rect { 0, 5, 1200, 305 }));
}

TEST(WindowStateGeometry, DragThresholds)
{
    const tk::Rect monitor { 0, 0, 1000, 730 };
    const tk::Rect work { 0, 30, 1000, 730 };
    // A top bar of 30 px: dragging above it arms the maximize, which fires only at the
    // monitor's top.
    EXPECT_FALSE(draggedAboveWorkArea(30, work));
    EXPECT_TRUE(draggedAboveWorkArea(29, work));
    EXPECT_FALSE(dragEndMaximizes(1, monitor));
    EXPECT_TRUE(dragEndMaximizes(0, monitor));
    EXPECT_TRUE(dragEndMaximizes(-20, monitor));
    // A maximized form moves only downwards out of its state.
    EXPECT_FALSE(dragRestoresMaximized(0, 0));
    EXPECT_FALSE(dragRestoresMaximized(-3, 0));
    EXPECT_TRUE(dragRestoresMaximized(1, 0));
}

TEST(WindowStateGeometry, RolledDownHeight)
{
    EXPECT_EQ(rolledDownHeight(300, 0, 25), 300);
    EXPECT_EQ(rolledDownHeight(300, 150, 25), 175);
    EXPECT_EQ(rolledDownHeight(300, INT_MAX, 25), INT_MAX);
}

TEST(WindowStateGeometry, InsetsSaturate)
{
    const FrameInsets border { 5, 6, 7, 8 };
    const tk::Rect form { 100, 100, 300, 200 };
    EXPECT_EQ(outsetBy(form, border), (tk::Rect { 95, 94, 307, 208 }));
    EXPECT_EQ(insetBy(outsetBy(form, border), border), form);
    const FrameInsets extreme { INT_MIN, INT_MIN, INT_MIN, INT_MIN };
    const tk::Rect whole { INT_MIN, INT_MIN, INT_MAX, INT_MAX };
    EXPECT_EQ(insetBy(whole, extreme), whole);
    EXPECT_EQ(outsetBy(whole, border), whole);
}

} // namespace
} // namespace skin
