// What decides the application menu's look without drawing: which items are highlighted in
// either look, where captions start, and the menu's skin held within its picture whatever
// the skin says.

#include "skin/ribbon/AppMenuItemLook.h"
#include "skin/ribbon/AppMenuSkin.h"

#include "skin/data/SkinData.h"
#include "skin/graphics/Bitmap.h"

#include "AppMenuTestSkin.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace skin {
namespace {

using namespace test::appmenuskin;

// One item state with the answer expected in each look. The text in what also becomes the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct HighlightCase {
    std::string what;
    AppMenuItemState item;
    // The shown page's rectangle, or an empty one when no page is shown.
    tk::Rect activePage;
    bool defaultLook;
    bool skinLook;
};

// With this page, the skinned look highlights page items that lie between y 30 and y 170, five
// pixels inside its top and bottom edges.
const tk::Rect shownPage { 100, 25, 300, 175 };

class AppMenuHighlight : public testing::TestWithParam<HighlightCase> {};

// Both looks judge the same item, but only the skinned one is given the page's rectangle, so the
// default look cannot depend on where the item lies.
TEST_P(AppMenuHighlight, FollowsTheItemsStateAndPlace)
{
    const HighlightCase& c = GetParam();
    EXPECT_EQ(appMenuDefaultHighlighted(c.item), c.defaultLook);
    EXPECT_EQ(appMenuSkinHighlighted(c.item, c.activePage), c.skinLook);
}

// The band cases sit one pixel apart on either side of each limit. A page item from 30 to 65 is
// highlighted and one from 29 to 64 is not; one ending at 170 is highlighted and one ending at 171
// is not. In the last case the page ends at INT_MIN + 2, where taking five off would wrap round to
// a large positive end and wrongly highlight the item.
INSTANTIATE_TEST_SUITE_P(Items, AppMenuHighlight,
    testing::Values(
        HighlightCase { "plainCommand", { .rect = { 8, 7, 92, 35 } }, shownPage, false, false },
        HighlightCase { "hoveredCommand", { .rect = { 8, 7, 92, 35 }, .hovered = true }, shownPage, true, true },
        HighlightCase { "selectedCommand", { .rect = { 8, 7, 92, 35 }, .selected = true }, shownPage, true, true },
        // The skinned look does not highlight a selected item that is disabled.
        HighlightCase { "selectedDisabledCommand", { .rect = { 8, 7, 92, 35 }, .selected = true, .enabled = false },
            shownPage, true, false },
        // A command is highlighted wherever it lies.
        HighlightCase { "hoveredCommandHigh", { .rect = { 8, -20, 92, 8 }, .hovered = true }, shownPage, true, true },
        HighlightCase { "pageItemShown", { .rect = { 0, 43, 100, 78 }, .hasPage = true, .pageShown = true },
            shownPage, true, true },
        HighlightCase { "pageItemAtTop30", { .rect = { 0, 30, 100, 65 }, .hasPage = true, .hovered = true }, shownPage,
            true, true },
        HighlightCase { "pageItemAboveTop30", { .rect = { 0, 29, 100, 64 }, .hasPage = true, .pageShown = true },
            shownPage, true, false },
        HighlightCase { "pageItemAtBandsEnd", { .rect = { 0, 135, 100, 170 }, .hasPage = true, .selected = true },
            shownPage, true, true },
        HighlightCase { "pageItemBelowBand", { .rect = { 0, 136, 100, 171 }, .hasPage = true, .selected = true },
            shownPage, true, false },
        // With no page shown there is no band to leave.
        HighlightCase { "pageItemLowNoPage", { .rect = { 0, 500, 100, 535 }, .hasPage = true, .hovered = true }, {},
            true, true },
        // A page at the end of the int range: the band's end is taken without overflow.
        HighlightCase { "pageAtIntMin", { .rect = { 0, 40, 100, 75 }, .hasPage = true, .hovered = true },
            { 0, INT_MIN, 10, INT_MIN + 2 }, true, false }),
    [](const auto& info) { return info.param.what; });

// By default a page item's caption starts at 20 and a command's at 10. The skinned look keeps
// these while the two kinds differ, whether or not there are item images. Once they look alike, a
// command moves to 20 as well, and images push both kinds to 23.
TEST(AppMenuTextInset, CaptionsStartByKindAndLook)
{
    EXPECT_EQ(appMenuDefaultTextInset(true), 20);
    EXPECT_EQ(appMenuDefaultTextInset(false), 10);
    // hasPage, sameItemLook, hasItemImages -> inset
    EXPECT_EQ(appMenuSkinTextInset(false, false, false), 10);
    EXPECT_EQ(appMenuSkinTextInset(false, false, true), 10);
    EXPECT_EQ(appMenuSkinTextInset(true, false, true), 20);
    EXPECT_EQ(appMenuSkinTextInset(false, true, false), 20);
    EXPECT_EQ(appMenuSkinTextInset(false, true, true), 23);
    EXPECT_EQ(appMenuSkinTextInset(true, true, true), 23);
}

// Builds the invented skin in a new store for each test, so a test may edit made.section in place
// without affecting the others.
class AppMenuSkinOf : public testing::Test {
protected:
    void SetUp() override { made = makeAppMenuTestSkin(store); }

    SkinData store;
    TestAppMenuSkin made;
};

TEST_F(AppMenuSkinOf, TakesTheSectionWithItsPictures)
{
    const auto skin = appMenuSkinOf(&store, made.section);
    ASSERT_TRUE(skin);
    // Pointer comparisons: the skin refers to the store's own pictures, not to copies of them.
    EXPECT_EQ(skin->picture, store.pictureAt(made.pictureIndex));
    EXPECT_EQ(skin->background, store.pictureAt(made.backgroundIndex));
    EXPECT_EQ(skin->pageBackground, store.pictureAt(made.pageBackgroundIndex));
    EXPECT_EQ(skin->section.pageItemActiveRect, pageItemShownLook);
    // Whether the items look alike follows from the section's rectangles: the answer turns true
    // once pageItemRect equals itemRect.
    EXPECT_FALSE(skin->sameItemLook());
    made.section->pageItemRect = made.section->itemRect;
    EXPECT_TRUE(appMenuSkinOf(&store, made.section)->sameItemLook());
}

TEST_F(AppMenuSkinOf, GivesNoneWithoutStoreSectionOfItsKindOrPicture)
{
    EXPECT_FALSE(appMenuSkinOf(nullptr, made.section));
    EXPECT_FALSE(appMenuSkinOf(&store, nullptr));
    // This section has the right name and a valid picture number, so only its type can be the
    // reason for getting no skin.
    TabControlData otherKind("appmenu");
    otherKind.pictureIndex = made.pictureIndex;
    EXPECT_FALSE(appMenuSkinOf(&store, &otherKind));
    // The main picture is required: a number below zero or past the store's pictures gives no skin
    // at all, without reading out of bounds.
    for (int index : { -1, -7, 3, 1000, INT_MAX, INT_MIN }) {
        made.section->pictureIndex = index;
        EXPECT_FALSE(appMenuSkinOf(&store, made.section)) << index;
    }
}

// Unlike the main picture, the backgrounds are optional: a bad number leaves a null pointer and
// the skin is still given, so code that draws them has to test for null.
TEST_F(AppMenuSkinOf, BackgroundNumbersThatNameNoPictureGiveNoBackground)
{
    for (int index : { -1, -2, 3, 99, INT_MAX, INT_MIN }) {
        made.section->bgPictureIndex = index;
        made.section->bgPagePictureIndex = index;
        const auto skin = appMenuSkinOf(&store, made.section);
        ASSERT_TRUE(skin) << index;
        EXPECT_EQ(skin->background, nullptr) << index;
        EXPECT_EQ(skin->pageBackground, nullptr) << index;
    }
}

// The values are far outside the picture, some at the ends of the int range, so that the size
// arithmetic of later drawing could overflow if they were passed on unchanged. Each kind has its
// own rule: rectangles are cut to the picture, points are moved to its nearest edge, and offsets
// are held between 0 and its width.
TEST_F(AppMenuSkinOf, HoldsHostileRectanglesPointsAndOffsetsWithinThePicture)
{
    AppMenuControlData& s = *made.section;
    const tk::Rect everywhere { INT_MIN, INT_MIN, INT_MAX, INT_MAX };
    // The test skin's picture is 64 wide and 80 high, which gives the limits below.
    const tk::Rect picture { 0, 0, 64, 80 };
    s.skinRect = everywhere;
    s.clientRect = { -50, -50, 1 << 30, 1 << 30 };
    s.leftTopPoint = { INT_MIN, INT_MIN };
    s.rightBottomPoint = { INT_MAX, INT_MAX };
    s.itemRect = everywhere;
    s.pageItemRect = { 10, INT_MIN, 20, INT_MAX };
    // Lies wholly outside the picture, so nothing is left after cutting and the result is empty.
    s.pageItemActiveRect = { 100, 100, 200, 200 };
    s.backButtonRect = { -10, -10, 4, 1 << 30 };
    s.topLineRect = s.gripperRect = s.captionRect = s.backButtonActiveRect = everywhere;
    s.itemOffset1 = INT_MAX;
    s.itemOffset2 = INT_MIN;
    s.topLineOffset1 = -3;
    s.pageItemOffset2 = 1 << 20;

    const AppMenuControlData held = appMenuSkinOf(&store, &s)->section;
    EXPECT_EQ(held.skinRect, picture);
    EXPECT_EQ(held.clientRect, (tk::Rect { 0, 0, 64, 80 }));
    EXPECT_EQ(held.leftTopPoint, (tk::Point { 0, 0 }));
    // A point may lie on the far edge itself, one past the last pixel, just as a rectangle's right
    // and bottom do.
    EXPECT_EQ(held.rightBottomPoint, (tk::Point { 64, 80 }));
    EXPECT_EQ(held.itemRect, picture);
    // Only the edges that stick out are moved: left 10 and right 20 stay, while top and bottom
    // become 0 and 80.
    EXPECT_EQ(held.pageItemRect, (tk::Rect { 10, 0, 20, 80 }));
    EXPECT_TRUE(held.pageItemActiveRect.isEmpty());
    EXPECT_EQ(held.backButtonRect, (tk::Rect { 0, 0, 4, 80 }));
    for (const tk::Rect& rect : { held.topLineRect, held.gripperRect, held.captionRect, held.backButtonActiveRect })
        EXPECT_EQ(rect, picture);
    // The upper limit is the width of 64, not the height of 80: INT_MAX and 1 << 20 both become
    // 64, while INT_MIN and -3 become 0.
    EXPECT_EQ(held.itemOffset1, 64);
    EXPECT_EQ(held.itemOffset2, 0);
    EXPECT_EQ(held.topLineOffset1, 0);
    EXPECT_EQ(held.pageItemOffset2, 64);
}

} // namespace
} // namespace skin
