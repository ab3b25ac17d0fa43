#include "skin/ribbon/RibbonTabLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using skin::RibbonQuickButtonRequest;
using skin::RibbonTabRequest;
using skin::RibbonTabRowFrame;

// A ribbon 400 wide with the default 54-pixel application button.
RibbonTabRowFrame defaultFrame(int width = 400)
{
    RibbonTabRowFrame frame;
    frame.width = width;
    frame.leftOffset = 57;
    return frame;
}

std::vector<RibbonTabRequest> pagedTabs(std::initializer_list<int> captionWidths)
{
    std::vector<RibbonTabRequest> tabs;
    for (int width : captionWidths)
        tabs.push_back({ true, true, width });
    return tabs;
}

std::vector<int> widthsOf(const skin::RibbonTabRow& row)
{
    std::vector<int> widths;
    for (const skin::RibbonTabPlace& place : row.tabs)
        widths.push_back(place.width);
    return widths;
}

TEST(RibbonTabLayout, TabsThatFitTakeTheirCaptionsAndThirtyPixelsSideBySide)
{
    const auto row = skin::layoutRibbonTabRow(defaultFrame(), {}, pagedTabs({ 60, 80, 40 }));
    EXPECT_FALSE(row.showDivider);
    EXPECT_EQ(row.rightOffset, 5);
    ASSERT_EQ(row.tabs.size(), 3u);
    EXPECT_EQ(row.tabs[0].rect, (tk::Rect { 57, 1, 147, 24 }));
    EXPECT_EQ(row.tabs[1].rect, (tk::Rect { 147, 1, 257, 24 }));
    EXPECT_EQ(row.tabs[2].rect, (tk::Rect { 257, 1, 327, 24 }));
    EXPECT_EQ(widthsOf(row), (std::vector<int> { 90, 110, 70 }));
}

TEST(RibbonTabLayout, NarrowingSharesTheAvailableWidthInProportionButNoTabGoesBelowFifteen)
{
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
        const auto row = skin::layoutRibbonTabRow(defaultFrame(c.ribbonWidth), {}, pagedTabs(c.captions));
        EXPECT_EQ(widthsOf(row), c.widths);
        EXPECT_EQ(row.showDivider, c.divided);
        int x = 57;
        for (const skin::RibbonTabPlace& place : row.tabs) {
            EXPECT_EQ(place.rect, (tk::Rect { x, 1, x + place.width, 24 }));
            x += place.width;
        }
    }
}

TEST(RibbonTabLayout, HiddenTabsAndTabsWithoutPagesTakeNoWidthAndNeverDivideByZero)
{
    const std::vector<RibbonTabRequest> tabs { { true, true, 20 }, { false, true, 500 }, { true, false, 900 },
        { true, true, 10 } };
    const auto row = skin::layoutRibbonTabRow(defaultFrame(), {}, tabs);
    EXPECT_FALSE(row.showDivider);
    EXPECT_EQ(widthsOf(row), (std::vector<int> { 50, 0, 0, 40 }));
    EXPECT_EQ(row.tabs[1].rect, tk::Rect {});
    EXPECT_EQ(row.tabs[2].rect, (tk::Rect { 107, 1, 107, 24 }));
    EXPECT_EQ(row.tabs[3].rect, (tk::Rect { 107, 1, 147, 24 }));

    // The same narrowed: the tab without a page gets the minimum.
    const auto narrow = skin::layoutRibbonTabRow(defaultFrame(120), {}, tabs);
    EXPECT_TRUE(narrow.showDivider);
    EXPECT_EQ(widthsOf(narrow), (std::vector<int> { 32, 0, 15, 25 }));

    // Visible tabs none of which has a page, on a ribbon too narrow for anything.
    const std::vector<RibbonTabRequest> pageless { { true, false, 0 }, { true, false, 0 } };
    const auto empty = skin::layoutRibbonTabRow(defaultFrame(10), {}, pageless);
    EXPECT_FALSE(empty.showDivider);
    EXPECT_EQ(widthsOf(empty), (std::vector<int> { 0, 0 }));
}

TEST(RibbonTabLayout, SkinnedAndModernRowsTakeTheSkinTabHeightAndStartThreePixelsLeft)
{
    const tk::Rect skinTab { 10, 40, 70, 60 };
    EXPECT_EQ(skin::ribbonTabsHeight(nullptr), 24);
    EXPECT_EQ(skin::ribbonTabsHeight(&skinTab), 21);
    RibbonTabRowFrame frame = defaultFrame(200);
    frame.skinTabRect = &skinTab;
    frame.modernSkin = true;
    // Available 200 - 57 - 5 - 3 = 135 of 140: Trunc(135 x 70 / 140) = 67.
    const auto row = skin::layoutRibbonTabRow(frame, {}, pagedTabs({ 40, 40 }));
    EXPECT_TRUE(row.showDivider);
    EXPECT_EQ(row.tabs[0].rect, (tk::Rect { 54, 1, 121, 21 }));
    EXPECT_EQ(row.tabs[1].rect, (tk::Rect { 121, 1, 188, 21 }));
}

TEST(RibbonTabLayout, QuickButtonsPackFromTheRightWithPopupAndCaptionRoom)
{
    RibbonTabRowFrame frame = defaultFrame();
    frame.quickButtonImages = true;
    frame.imageWidth = 16;
    const std::vector<RibbonQuickButtonRequest> buttons { { true, false, false, 0 }, { true, true, false, 0 },
        { true, false, true, 40 }, { false, false, false, 0 }, { true, false, true, 0 } };
    const auto row = skin::layoutRibbonTabRow(frame, buttons, pagedTabs({ 10 }));
    // Height 22 and a base of 16 + 6; a caption adds its width and 6, a popup arrow 8.
    EXPECT_EQ(row.quickButtons[4], (tk::Rect { 370, 1, 398, 23 }));
    EXPECT_EQ(row.quickButtons[3], tk::Rect {});
    EXPECT_EQ(row.quickButtons[2], (tk::Rect { 302, 1, 370, 23 }));
    EXPECT_EQ(row.quickButtons[1], (tk::Rect { 272, 1, 302, 23 }));
    EXPECT_EQ(row.quickButtons[0], (tk::Rect { 250, 1, 272, 23 }));
    EXPECT_EQ(row.rightOffset, 152);

    // Small images: every button is at least as wide as it is high.
    frame.imageWidth = 4;
    EXPECT_EQ(skin::layoutRibbonTabRow(frame, buttons, {}).quickButtons[0].width(), 22);

    // Without an image list the buttons take no place.
    frame.quickButtonImages = false;
    const auto plain = skin::layoutRibbonTabRow(frame, buttons, {});
    EXPECT_EQ(plain.rightOffset, 5);
    EXPECT_EQ(plain.quickButtons[0], tk::Rect {});
}

TEST(RibbonTabLayout, MdiButtonsSitLeftOfTheQuickButtonsCloseFirst)
{
    RibbonTabRowFrame frame = defaultFrame();
    frame.mdiButtonCount = 3;
    const auto alone = skin::layoutRibbonTabRow(frame, {}, {});
    EXPECT_EQ(alone.mdiButtons,
        (std::vector<tk::Rect> { { 373, 1, 395, 23 }, { 351, 1, 373, 23 }, { 329, 1, 351, 23 } }));
    EXPECT_EQ(alone.rightOffset, 73);

    frame.quickButtonImages = true;
    frame.imageWidth = 16;
    frame.mdiButtonSize = { 16, 14 };
    const std::vector<RibbonQuickButtonRequest> one { {} };
    const auto row = skin::layoutRibbonTabRow(frame, one, {});
    EXPECT_EQ(row.quickButtons[0], (tk::Rect { 376, 1, 398, 23 }));
    // The quick buttons keep 2 pixels to their left free.
    EXPECT_EQ(row.mdiButtons[0], (tk::Rect { 358, 1, 374, 15 }));
    EXPECT_EQ(row.mdiButtons[2], (tk::Rect { 326, 1, 342, 15 }));
    EXPECT_EQ(row.rightOffset, 76);
}

TEST(RibbonTabLayout, HostileSizesGiveOrderedRectanglesWithoutWrapping)
{
    const tk::Rect tallTab { 0, INT_MIN, 10, INT_MAX };
    const tk::Rect upsideDown { 0, 50, 10, 20 };
    EXPECT_EQ(skin::ribbonTabsHeight(&tallTab), INT_MAX);
    RibbonTabRowFrame frame;
    frame.width = INT_MAX;
    frame.leftOffset = INT_MAX;
    frame.skinTabRect = &upsideDown;
    frame.quickButtonImages = true;
    frame.imageWidth = INT_MAX;
    frame.mdiButtonCount = 2;
    frame.mdiButtonSize = { INT_MAX, INT_MIN };
    const std::vector<RibbonQuickButtonRequest> buttons { { true, true, true, INT_MAX }, { true, true, true, -5 } };
    const auto row = skin::layoutRibbonTabRow(frame, buttons, pagedTabs({ INT_MAX, INT_MAX, 0 }));
    for (const tk::Rect& r : row.quickButtons)
        EXPECT_TRUE(r.left <= r.right && r.top <= r.bottom) << r;
    for (const tk::Rect& r : row.mdiButtons)
        EXPECT_TRUE(r.left <= r.right && r.top == r.bottom) << r;
    EXPECT_EQ(row.rightOffset, INT_MAX);
    EXPECT_TRUE(row.showDivider);
    for (const skin::RibbonTabPlace& place : row.tabs) {
        EXPECT_EQ(place.width, 15);
        EXPECT_EQ(place.rect, (tk::Rect { INT_MAX, 1, INT_MAX, 1 }));
    }
}

} // namespace
