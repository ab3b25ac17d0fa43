/*
 * Pins down the pixel arithmetic of an MDI tab bar with hand-computed rectangles, without a window
 * or any drawing. The layout tests start from layoutMdiTabs, which turns a frame, and optionally a
 * drag, into tab rectangles, an add button, a hidden count and a drag limit. Its tabs then feed
 * the hit test, the drop index and, together with that index, the drop marker, so those
 * expectations rest on the layout's numbers. Background tiling and the split of one tab into text,
 * icon and close button are checked separately, from plain numbers.
 */
#include "skin/forms/mdi/MdiTabsLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace skin {
namespace {

// Hidden tabs stay in the list with their empty rectangles, so positions still match tab indexes.
std::vector<tk::Rect> rectsOf(const MdiTabsLayout& layout)
{
    std::vector<tk::Rect> rects;
    for (const MdiTabPlace& place : layout.tabs)
        rects.push_back(place.rect);
    return rects;
}

struct LayoutCase {
    const char* name;
    MdiTabsFrame frame;
    std::vector<tk::Rect> tabs;
    tk::Rect addButton;
    int hiddenCount;
    // Furthest right edge a dragged tab may reach: 150 for a plain 150-pixel bar, 131 once the add
    // button takes its 19 pixels, 0 without tabs.
    int dragLimit;
};

TEST(MdiTabsLayout, PlacesTabsAfterTheListButton)
{
    // Tabs share what remains after the 15-pixel list button: (150 - 15) / 3 = 45. With the add
    // button, 116 / 3 gives 38 and the last tab takes 40. In the minimum-width case 285 / 5 = 57
    // is raised to 60, and a fifth tab would end at 315, past the limit of 285.
    const LayoutCase cases[] = {
        { "three 45-pixel tabs fill the default bar", { 150, 21, 3 },
            { { 15, 0, 60, 21 }, { 60, 0, 105, 21 }, { 105, 0, 150, 21 } }, { 152, 2, 166, 16 }, 0, 150 },
        { "the add button takes 19 pixels and the last tab the remainder", { 150, 21, 3, true },
            { { 15, 0, 53, 21 }, { 53, 0, 91, 21 }, { 91, 0, 131, 21 } }, { 133, 2, 147, 16 }, 0, 131 },
        { "tabs of the default width leave the rest of a wide bar free", { 600, 21, 2, true },
            { { 15, 0, 115, 21 }, { 115, 0, 215, 21 } }, { 217, 2, 231, 16 }, 0, 581 },
        { "the minimum width hides the tabs that do not fit", { 300, 21, 5, false, MdiTabKind::Tab, 0, 100, 60 },
            { { 15, 0, 75, 21 }, { 75, 0, 135, 21 }, { 135, 0, 195, 21 }, { 195, 0, 255, 21 }, {} },
            { 257, 2, 271, 16 }, 1, 285 },
        { "tabs stand on the skin's frame strip", { 150, 25, 1, false, MdiTabKind::Tab, 4 },
            { { 15, 0, 115, 21 } }, { 117, 4, 131, 18 }, 0, 150 },
        { "buttons take the full height", { 150, 25, 1, false, MdiTabKind::Button, 4 },
            { { 15, 0, 115, 25 } }, { 117, 4, 131, 18 }, 0, 150 },
        { "no tabs leave the add button at the left", { 150, 21, 0, true }, {}, { 2, 2, 16, 16 }, 0, 0 },
        { "a bar narrower than the list button gets empty tabs inside it", { 10, 21, 2 },
            { { 10, 0, 10, 21 }, { 10, 0, 10, 21 } }, { 12, 2, 26, 16 }, 0, 10 },
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MdiTabsLayout layout = layoutMdiTabs(c.frame);
        EXPECT_EQ(rectsOf(layout), c.tabs);
        EXPECT_EQ(layout.addButton, c.addButton);
        EXPECT_EQ(layout.hiddenCount, c.hiddenCount);
        EXPECT_EQ(layout.dragLimit, c.dragLimit);
        const auto shown = std::count_if(layout.tabs.begin(), layout.tabs.end(), [](const MdiTabPlace& p) { return p.visible; });
        // Each tab is either visible or counted as hidden, so the two must add up to the frame's
        // count.
        EXPECT_EQ(shown + layout.hiddenCount, c.frame.tabCount);
    }
}

TEST(MdiTabsLayout, DraggedTabStaysBetweenZeroAndTheDragLimit)
{
    const MdiTabsFrame frame { 150, 21, 3 };
    EXPECT_EQ(layoutMdiTabs(frame, { 0, true, 20 }).tabs[0].rect, (tk::Rect { 35, 0, 80, 21 }));
    // 15 - 40 would be -25; the tab stops at 0, so it may cover the list button.
    EXPECT_EQ(layoutMdiTabs(frame, { 0, true, -40 }).tabs[0].rect, (tk::Rect { 0, 0, 45, 21 }));
    // The limit holds the right edge, so a 45-pixel tab stops with its left at 150 - 45 = 105.
    EXPECT_EQ(layoutMdiTabs(frame, { 1, true, 200 }).tabs[1].rect, (tk::Rect { 105, 0, 150, 21 }));
    // Pressed but not yet moved, the tab stays where it is.
    EXPECT_EQ(layoutMdiTabs(frame, { 0, false, 20 }).tabs[0].rect, (tk::Rect { 15, 0, 60, 21 }));
    // With hidden tabs the limit is the hidden-tabs list button.
    const MdiTabsFrame narrow { 300, 21, 5, false, MdiTabKind::Tab, 0, 100, 60 };
    EXPECT_EQ(layoutMdiTabs(narrow, { 3, true, 100 }).tabs[3].rect, (tk::Rect { 225, 0, 285, 21 }));
}

TEST(MdiTabsLayout, FindsTheTabUnderAPointWithAllEdgesIncluded)
{
    const MdiTabsLayout layout = layoutMdiTabs({ 300, 21, 5, false, MdiTabKind::Tab, 0, 100, 60 });
    EXPECT_EQ(mdiTabIndexAt(layout.tabs, { 15, 0 }), 0);
    EXPECT_EQ(mdiTabIndexAt(layout.tabs, { 75, 21 }), 0) << "a shared edge belongs to the first tab";
    EXPECT_EQ(mdiTabIndexAt(layout.tabs, { 76, 10 }), 1);
    EXPECT_EQ(mdiTabIndexAt(layout.tabs, { 14, 10 }), -1);
    EXPECT_EQ(mdiTabIndexAt(layout.tabs, { 256, 10 }), -1);
    // Edges count as inside, so an empty rectangle at the origin would contain this point if
    // hidden tabs were not passed over.
    EXPECT_EQ(mdiTabIndexAt(layout.tabs, { 0, 0 }), -1) << "the hidden tab's empty rectangle is never hit";
}

TEST(MdiTabsLayout, DropTargetIsTheTabWhoseMiddleTheDraggedTabPassed)
{
    const MdiTabsFrame frame { 195, 21, 4 }; // tabs 15..60, 60..105, 105..150, 150..195
    struct Case {
        int index;
        int dx;
        int target;
        int markerX;
    };
    // Going right, the marker is the target's right edge; going left, its left edge. The middle
    // must be strictly passed: by 67 the right edge is at 127, equal to the third tab's truncated
    // middle, and the target stays 1.
    const Case cases[] = {
        { 0, 45, 1, 105 }, // its right edge at 105 passed the second tab's middle (82)
        { 0, 80, 2, 150 }, // past the middle of the third tab (127)
        { 0, 67, 1, 105 },
        { 0, 200, 3, 195 },
        { 3, -46, 2, 105 },
        { 3, -150, 0, 15 },
        { 1, 0, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.index << " by " << c.dx);
        // The layout already holds the dragged tab at its moved place. Adding dx again would put a
        // 45-pixel drag's right edge at 150 and pick the third tab.
        const MdiTabsLayout layout = layoutMdiTabs(frame, { c.index, true, c.dx });
        const int target = mdiTabDropIndex(layout.tabs, c.index, c.dx);
        EXPECT_EQ(target, c.target);
        if (c.target >= 0)
            EXPECT_EQ(mdiTabDropMarkerX(layout.tabs, target, c.dx), c.markerX);
    }
    EXPECT_EQ(mdiTabDropIndex({}, 0, 10), -1);
}

TEST(MdiTabsLayout, BackgroundTilesCoverTheBarOrAreSkipped)
{
    std::vector<tk::Rect> tiles;
    const auto collect = [&](const tk::Rect& r) { tiles.push_back(r); };
    // The last tile runs to 120, past the bar's 100 pixels; tiles are not cut to the width.
    forEachMdiTabsBackgroundTile(100, 40, 20, collect);
    EXPECT_EQ(tiles, (std::vector<tk::Rect> { { 0, 0, 40, 20 }, { 40, 0, 80, 20 }, { 80, 0, 120, 20 } }));
    for (const auto& [width, tileWidth, height] : { std::tuple { 100, 0, 20 }, { 100, -3, 20 }, { 100, 40, 0 } }) {
        // The collector only appends, so tiles from the previous call must go first.
        tiles.clear();
        forEachMdiTabsBackgroundTile(width, tileWidth, height, collect);
        EXPECT_TRUE(tiles.empty()) << tileWidth << " x " << height;
    }
}

TEST(MdiTabsLayout, TextAndCloseButtonAreasOfEachLook)
{
    const MdiTabMetrics close { true, 14, 6, 7 };
    const MdiTabMetrics plain { false, 14, 6, 7 };
    // The close button's area takes 19 pixels, its 14 plus 5, leaving the text to end at 45 - 19 =
    // 26.
    EXPECT_EQ(mdiTabAreas(MdiTabLook::Default, 45, 21, close).text, (tk::Rect { 2, 0, 26, 21 }));
    EXPECT_EQ(mdiTabAreas(MdiTabLook::Default, 45, 21, close).closeButton, (tk::Rect { 26, 0, 45, 21 }));
    EXPECT_EQ(mdiTabAreas(MdiTabLook::Default, 45, 21, plain).text, (tk::Rect { 2, 0, 43, 21 }));
    EXPECT_TRUE(mdiTabAreas(MdiTabLook::Default, 45, 21, plain).closeButton.isEmpty());
    EXPECT_EQ(mdiTabAreas(MdiTabLook::ThreePart, 45, 21, close).text, (tk::Rect { 2, 1, 26, 21 }));
    // The 6 and 7 of the metrics serve as side margins here, giving 6 to 45 - 7 = 38; with a close
    // button the text starts at 2 instead.
    EXPECT_EQ(mdiTabAreas(MdiTabLook::ThreePart, 45, 21, plain).text, (tk::Rect { 6, 1, 38, 21 }));
    EXPECT_EQ(mdiTabAreas(MdiTabLook::Resize, 45, 21, plain).text, (tk::Rect { 2, 1, 43, 21 }));
    // A tab narrower than its close button keeps a text area of no width, never a negative one.
    EXPECT_EQ(mdiTabAreas(MdiTabLook::Default, 10, 21, close).text, (tk::Rect { 2, 0, 2, 21 }));

    // The text keeps the given rectangle's height, while the close area spans the full 21 pixels.
    const MdiTabAreas button = mdiButtonTabAreas({ 4, 3, 96, 18 }, 21, close);
    EXPECT_EQ(button.text, (tk::Rect { 4, 3, 79, 18 }));
    EXPECT_EQ(button.closeButton, (tk::Rect { 79, 0, 96, 21 }));

    // The image keeps the area's left edge and is centred vertically: (21 - 14) / 2 truncates to
    // 3.
    EXPECT_EQ(mdiCloseButtonRect({ 26, 0, 45, 21 }, { 14, 14 }), (tk::Rect { 26, 3, 40, 17 }));
    EXPECT_EQ(mdiCloseButtonRect({ 26, 1, 45, 21 }, { 9, 8 }), (tk::Rect { 26, 7, 35, 15 }));

    // A 16-pixel icon gets a 20-pixel area, while a 32-pixel one takes exactly 32, so its text
    // starts at 34.
    EXPECT_EQ(splitMdiTabIcon({ 2, 0, 80, 21 }, 16).icon, (tk::Rect { 2, 0, 22, 21 }));
    EXPECT_EQ(splitMdiTabIcon({ 2, 0, 80, 21 }, 32).text, (tk::Rect { 34, 0, 80, 21 }));
    // The icon area is not narrowed to fit: the text collapses to no width at 22, beyond the
    // original right edge of 10.
    EXPECT_EQ(splitMdiTabIcon({ 2, 0, 10, 21 }, 16).text, (tk::Rect { 22, 0, 22, 21 }));
}

} // namespace
} // namespace skin
