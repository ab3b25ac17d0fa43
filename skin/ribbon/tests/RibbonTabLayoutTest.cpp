/*
 * Checks how the ribbon's top row divides one width among tabs, quick buttons and MDI buttons.
 * Each test fills a RibbonRowInput, passes it to layoutRibbonRow and compares the returned
 * rectangles with numbers worked out by hand. Buttons claim room from the right edge, reported as
 * rightOffset, while tabs run from the left. Tabs too wide for the room between are narrowed,
 * which showDivider reports. Where a skin matters, ribbonRowHeights turns its tab rectangle into
 * the two heights that the input needs first.
 */
#include "skin/ribbon/RibbonTabLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

namespace {

using skin::layoutRibbonRow;
using skin::RibbonButtonInput;
using skin::RibbonRowInput;
using skin::RibbonTabInput;
using tk::Rect;

// A ribbon with the default 54-pixel application button and tabs with pages.
RibbonRowInput rowOf(int width, std::initializer_list<int> captionWidths = {})
{
    RibbonRowInput input { .width = width };
    for (int caption : captionWidths)
        input.tabs.push_back({ .hasPage = true, .captionWidth = caption });
    return input;
}

// A hidden tab yields 0, because its rectangle is a default one. There is one entry per tab, so
// indices match the input.
std::vector<int> widthsOf(const skin::RibbonRowLayout& layout)
{
    std::vector<int> widths;
    for (const Rect& tab : layout.tabs)
        widths.push_back(tab.width());
    return widths;
}

TEST(RibbonTabLayout, TabsThatFitTakeTheirCaptionsAndThirtyPixelsSideBySide)
{
    const auto layout = layoutRibbonRow(rowOf(400, { 60, 80, 40 }));
    EXPECT_FALSE(layout.showDivider);
    EXPECT_EQ(layout.rightOffset, 5);
    // With 30 added the captions give 90, 110 and 70: 57 + 90 = 147, 147 + 110 = 257, 257 + 70 =
    // 327.
    EXPECT_EQ(layout.tabs, (std::vector<Rect> { { 57, 1, 147, 24 }, { 147, 1, 257, 24 }, { 257, 1, 327, 24 } }));
}

TEST(RibbonTabLayout, NarrowingSharesTheAvailableWidthInProportionButNoTabGoesBelowFifteen)
{
    // The array behind captions lives as long as the braced cases array it is written in. A Case
    // built through a constructor, or copied out of this scope, would be left with a dangling
    // list.
    struct Case {
        const char* name;
        int ribbonWidth;
        std::initializer_list<int> captions;
        std::vector<int> widths;
        bool divided;
    };
    const Case cases[] = {
        // Available 400 - 57 - 5 = 338 holds exactly 338.
        { "exact fit", 400, { 100, 100, 48 }, { 130, 130, 78 }, false },
        // Available 238 of 340: Trunc(238 x 130 / 340) = 91, Trunc(238 x 80 / 340) = 56.
        { "proportional", 300, { 100, 100, 50 }, { 91, 91, 56 }, true },
        // Available 38 of 390: 12 each, raised to the minimum.
        { "minimum", 100, { 100, 100, 100 }, { 15, 15, 15 }, true },
        // No room at all: the shares are negative.
        { "no room", 40, { 10, 500 }, { 15, 15 }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = layoutRibbonRow(rowOf(c.ribbonWidth, c.captions));
        EXPECT_EQ(widthsOf(layout), c.widths);
        EXPECT_EQ(layout.showDivider, c.divided);
        // Each tab must start where the one before ended, even past the available room: three tabs
        // at the minimum take 45 pixels of 38.
        int x = 57;
        for (const Rect& tab : layout.tabs) {
            EXPECT_EQ(tab, (Rect { x, 1, x + tab.width(), 24 }));
            x = tab.right;
        }
    }
}

TEST(RibbonTabLayout, HiddenTabsAndTabsWithoutPagesTakeNoWidthAndNeverDivideByZero)
{
    RibbonRowInput input = rowOf(400);
    // Only the first and last captions count: 50 + 40 = 90. The hidden tab gets a default
    // rectangle, while the tab without a page keeps its place as an empty one at x = 107.
    input.tabs = { { .hasPage = true, .captionWidth = 20 }, { .visible = false, .hasPage = true, .captionWidth = 500 },
        { .captionWidth = 900 }, { .hasPage = true, .captionWidth = 10 } };
    const auto layout = layoutRibbonRow(input);
    EXPECT_FALSE(layout.showDivider);
    EXPECT_EQ(layout.tabs, (std::vector<Rect> { { 57, 1, 107, 24 }, {}, { 107, 1, 107, 24 }, { 107, 1, 147, 24 } }));

    // The same narrowed: available 58 of 90, and the tab without a page gets the minimum.
    input.width = 120;
    const auto narrow = layoutRibbonRow(input);
    EXPECT_TRUE(narrow.showDivider);
    // 58 x 50 / 90 gives 32 and 58 x 40 / 90 gives 25. With the 15 the widths add up to 72, more
    // than the 58 available.
    EXPECT_EQ(widthsOf(narrow), (std::vector<int> { 32, 0, 15, 25 }));

    // Visible tabs none of which has a page, on a ribbon too narrow for anything.
    RibbonRowInput pageless = rowOf(10);
    // The wanted total is 0 while the available width is 10 - 57 - 5 = -52. A proportional share
    // would divide by that total, so these tabs keep width 0 instead of the minimum.
    pageless.tabs = { {}, {} };
    const auto empty = layoutRibbonRow(pageless);
    EXPECT_FALSE(empty.showDivider);
    EXPECT_EQ(widthsOf(empty), (std::vector<int> { 0, 0 }));
}

TEST(RibbonTabLayout, SkinnedAndModernRowsTakeTheSkinTabHeightAndStartThreePixelsLeft)
{
    // This tab is 20 pixels high; the row is one more, for the pixel above the tabs.
    const Rect skinTab { 10, 40, 70, 60 };
    EXPECT_EQ(skin::ribbonRowHeights(nullptr).tabsHeight, 24);
    EXPECT_EQ(skin::ribbonRowHeights(nullptr).tabHeight, 23);
    const skin::RibbonRowHeights heights = skin::ribbonRowHeights(&skinTab);
    EXPECT_EQ(heights.tabsHeight, 21);
    RibbonRowInput input = rowOf(200, { 40, 40 });
    input.tabsHeight = heights.tabsHeight;
    input.tabHeight = heights.tabHeight;
    input.modernSkin = true;
    // Available 200 - 57 - 5 - 3 = 135 of 140: Trunc(135 x 70 / 140) = 67.
    const auto layout = layoutRibbonRow(input);
    EXPECT_TRUE(layout.showDivider);
    EXPECT_EQ(layout.tabs, (std::vector<Rect> { { 54, 1, 121, 21 }, { 121, 1, 188, 21 } }));
}

TEST(RibbonTabLayout, QuickButtonsPackFromTheRightWithPopupAndCaptionRoom)
{
    RibbonRowInput input { .width = 400, .hasImageList = true, .imageWidth = 16 };
    // From the right end at 398: 22 + 0 + 6 = 28 starts at 370, the hidden button is skipped, 22 +
    // 40 + 6 = 68 starts at 302, 22 + 8 = 30 at 272 and 22 at 250. An empty caption still costs
    // its 6.
    input.quickButtons = { {}, { .hasPopup = true }, { .captionWidth = 40, .hasCaption = true }, { .visible = false },
        { .hasCaption = true } };
    const auto layout = layoutRibbonRow(input);
    // Height 22 and a base of 16 + 6; a caption adds its width and 6, a popup arrow 8.
    EXPECT_EQ(layout.quickButtons, (std::vector<Rect> { { 250, 1, 272, 23 }, { 272, 1, 302, 23 },
                                        { 302, 1, 370, 23 }, {}, { 370, 1, 398, 23 } }));
    // 400 - 250 = 150, and 2 pixels kept free.
    EXPECT_EQ(layout.rightOffset, 152);

    // Small images: every button is at least as wide as it is high.
    input.imageWidth = 4;
    // 4 + 6 = 10 is raised to the height of 22.
    EXPECT_EQ(layoutRibbonRow(input).quickButtons[0].width(), 22);

    // Without an image list the buttons take no place.
    input.hasImageList = false;
    const auto plain = layoutRibbonRow(input);
    EXPECT_EQ(plain.rightOffset, 5);
    EXPECT_EQ(plain.quickButtons[0], Rect {});
}

TEST(RibbonTabLayout, MdiButtonsSitLeftOfTheQuickButtonsCloseFirst)
{
    RibbonRowInput input { .width = 400, .mdiButtonCount = 3 };
    const auto alone = layoutRibbonRow(input);
    // Index 0 is the rightmost button and ends at 400 - 5 = 395; without a given size each is 22 x
    // 22.
    EXPECT_EQ(alone.mdiButtons, (std::vector<Rect> { { 373, 1, 395, 23 }, { 351, 1, 373, 23 }, { 329, 1, 351, 23 } }));
    EXPECT_EQ(alone.rightOffset, 73);

    input.hasImageList = true;
    input.imageWidth = 16;
    input.quickButtons = { {} };
    input.mdiButtonSize = { 16, 14 };
    const auto layout = layoutRibbonRow(input);
    EXPECT_EQ(layout.quickButtons[0], (Rect { 376, 1, 398, 23 }));
    // The quick buttons keep 2 pixels to their left free.
    EXPECT_EQ(layout.mdiButtons, (std::vector<Rect> { { 358, 1, 374, 15 }, { 342, 1, 358, 15 }, { 326, 1, 342, 15 } }));
    // The quick button alone makes the offset 400 - 376 + 2 = 26, so the first MDI button ends at
    // 374. Three of 16 reach 326, and 400 - 326 + 2 = 76.
    EXPECT_EQ(layout.rightOffset, 76);
}

// Signed overflow is undefined in C++, so sums and differences have to stop at the limits of int.
TEST(RibbonTabLayout, HostileSizesGiveOrderedRectanglesWithoutWrapping)
{
    const Rect tallTab { 0, INT_MIN, 10, INT_MAX };
    EXPECT_EQ(skin::ribbonRowHeights(&tallTab).tabsHeight, INT_MAX);
    // The height is -30; rectangles made from it must come out empty, not with the bottom above
    // the top.
    const Rect upsideDown { 0, 50, 10, 20 };
    const skin::RibbonRowHeights heights = skin::ribbonRowHeights(&upsideDown);
    RibbonRowInput input = rowOf(INT_MAX, { INT_MAX, INT_MAX, 0 });
    input.tabsHeight = heights.tabsHeight;
    input.tabHeight = heights.tabHeight;
    input.leftOffset = INT_MAX;
    input.hasImageList = true;
    input.imageWidth = INT_MAX;
    input.quickButtons = { { .hasPopup = true, .captionWidth = INT_MAX, .hasCaption = true },
        { .hasPopup = true, .captionWidth = -5, .hasCaption = true } };
    input.mdiButtonCount = 2;
    input.mdiButtonSize = { INT_MAX, INT_MIN };
    const auto layout = layoutRibbonRow(input);
    for (const Rect& r : layout.quickButtons)
        EXPECT_TRUE(r.left <= r.right && r.top == r.bottom) << r;
    for (const Rect& r : layout.mdiButtons)
        EXPECT_TRUE(r.left <= r.right && r.top == r.bottom) << r;
    EXPECT_EQ(layout.rightOffset, INT_MAX);
    EXPECT_TRUE(layout.showDivider);
    // The row already starts at INT_MAX, so even the minimum width of 15 cannot be added and each
    // tab collapses there.
    EXPECT_EQ(layout.tabs, std::vector<Rect>(3, Rect { INT_MAX, 1, INT_MAX, 1 }));
}

} // namespace
