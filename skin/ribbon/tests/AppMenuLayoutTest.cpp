/*
 * Checks the application menu's layout arithmetic on plain values, without a window: metrics, item
 * flags and a scroll offset go in, and the resulting rectangles, column height and scroll position
 * are compared with worked pixel numbers. The tests share nothing but three constant items, so
 * their order does not matter. The scrolling test chains the functions: the column height sets the
 * bar's range, the layout gives the item's scrolled rectangle, and both go to appMenuScrollToItem.
 */
#include "skin/ribbon/AppMenuLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using skin::AppMenuLayoutItem;
using skin::AppMenuMetrics;
using skin::AppMenuScrollTarget;
using skin::ScrollRange;
using tk::Rect;

// The two flags are visible, then hasPage.
constexpr AppMenuLayoutItem command { true, false };
constexpr AppMenuLayoutItem pageItem { true, true };
constexpr AppMenuLayoutItem hidden { false, false };

// Commands are 28 high and inset 8 on both sides of the 100-pixel column; page items are 35 high
// and fill its width. The first command runs from 7 to 35, the page item from 35 + 8 = 43 to 78,
// and the next command from 78 + 8 = 86 to 114.
TEST(AppMenuLayout, DefaultLookInsetsCommandsAndSetsPageItemsOffByEightPixels)
{
    const std::vector<AppMenuLayoutItem> items { command, pageItem, command };
    const auto layout = skin::layoutAppMenu({}, items, 0);
    EXPECT_EQ(layout.itemRects, (std::vector<Rect> { { 8, 7, 92, 35 }, { 0, 43, 100, 78 }, { 8, 86, 92, 114 } }));
    EXPECT_TRUE(layout.backButtonRect.isEmpty());
    EXPECT_EQ(skin::appMenuItemsHeight({}, items), 114);

    // Scrolled, the column moves up as one; hidden items take no room and keep no rectangle.
    const std::vector<AppMenuLayoutItem> withHidden { command, hidden, pageItem, command };
    const auto scrolled = skin::layoutAppMenu({}, withHidden, 20);
    EXPECT_EQ(scrolled.itemRects,
        (std::vector<Rect> { { 8, -13, 92, 15 }, {}, { 0, 23, 100, 58 }, { 8, 66, 92, 94 } }));
}

TEST(AppMenuLayout, AFirstItemWithAPageStartsAtThirty)
{
    // The hidden entry does not count as the first item: the page item behind it still gets the
    // start at 30 instead of 7.
    const std::vector<AppMenuLayoutItem> items { hidden, pageItem, pageItem };
    const auto layout = skin::layoutAppMenu({ .itemWidth = 150 }, items, 0);
    EXPECT_EQ(layout.itemRects[1], (Rect { 0, 30, 150, 65 }));
    EXPECT_EQ(layout.itemRects[2], (Rect { 0, 73, 150, 108 }));
    // The last item having a page leaves 25 pixels below the column.
    EXPECT_EQ(skin::appMenuItemsHeight({ .itemWidth = 150 }, items), 30 + 2 * 43 + 25);
    // The last entry is hidden and takes no row, yet its page flag still adds the 25 pixels at the
    // end.
    EXPECT_EQ(skin::appMenuItemsHeight({}, { pageItem, command, { false, true } }), 30 + 43 + 28 + 25);
}

TEST(AppMenuLayout, ASkinsBackButtonPushesTheItemsDownAndAlikeItemsTakeNoGaps)
{
    const AppMenuMetrics skinned { .itemWidth = 120, .itemHeight = 30, .pageItemHeight = 30, .sameItemLook = true,
        .backButton = tk::Size { 40, 20 }, .backButtonTop = 0 };
    const std::vector<AppMenuLayoutItem> items { command, pageItem, command };
    // The items start 12 pixels below the button's height, at 20 + 12 = 32. With one look for both
    // kinds, commands lose their side inset too.
    const auto layout = skin::layoutAppMenu(skinned, items, 0);
    EXPECT_EQ(layout.backButtonRect, (Rect { 23, 0, 63, 20 }));
    EXPECT_EQ(layout.itemRects, (std::vector<Rect> { { 0, 32, 120, 62 }, { 0, 62, 120, 92 }, { 0, 92, 120, 122 } }));
    EXPECT_EQ(skin::appMenuItemsHeight(skinned, items), 122);
}

TEST(AppMenuLayout, HostileSkinHeightsStayWithinTheIntRange)
{
    const AppMenuMetrics huge { .itemHeight = INT_MAX, .pageItemHeight = INT_MAX, .backButton = tk::Size { INT_MAX, INT_MAX } };
    const std::vector<AppMenuLayoutItem> items { command, pageItem, command };
    // Taking INT_MIN off a coordinate would overflow an int, so the edges have to saturate.
    const auto layout = skin::layoutAppMenu(huge, items, INT_MIN);
    for (const Rect& rect : layout.itemRects) {
        EXPECT_LE(rect.left, rect.right);
        EXPECT_LE(rect.top, rect.bottom);
    }
    EXPECT_EQ(layout.itemRects[2].bottom, INT_MAX);
    // The height stops one short of INT_MAX because the scroll range's maximum is height + 1.
    EXPECT_EQ(skin::appMenuItemsHeight(huge, items), INT_MAX - 1);

    // Inverted heights take no room.
    const AppMenuMetrics inverted { .itemHeight = -40, .pageItemHeight = -5 };
    const auto flat = skin::layoutAppMenu(inverted, items, 0);
    EXPECT_EQ(flat.itemRects, (std::vector<Rect> { { 8, 7, 92, 7 }, { 0, 15, 100, 15 }, { 8, 23, 92, 23 } }));
}

TEST(AppMenuLayout, ThePageLiesRightOfTheColumnTwentyFivePixelsInside)
{
    EXPECT_EQ(skin::appMenuPageRect(400, 300, 100, 0), (Rect { 100, 25, 375, 275 }));
    EXPECT_EQ(skin::appMenuPageRect(400, 300, 120, 6), (Rect { 126, 25, 375, 275 }));
    // The left edge saturates, and the right edge must not fall left of it although the width is
    // negative.
    const Rect extreme = skin::appMenuPageRect(INT_MIN, INT_MAX, INT_MAX, INT_MAX);
    EXPECT_EQ(extreme.left, INT_MAX);
    EXPECT_LE(extreme.left, extreme.right);
}

// Twenty commands in a 200-pixel menu: the column needs 7 + 20 x 28 = 567 pixels, the bar runs
// 0 .. 568 with a page of 200, so its last position is 369.
struct ScrollCase {
    const char* what;
    // Scroll position before the call; it also shifts the item's rectangle.
    int offset;
    int index;
    bool hasPage;
    int expected;
};

TEST(AppMenuLayout, ScrollingToAnItemBringsItIntoView)
{
    std::vector<AppMenuLayoutItem> items(20, command);
    const int height = skin::appMenuItemsHeight({}, items);
    ASSERT_EQ(height, 567);
    const ScrollCase cases[] = {
        { "the last item goes to the end", 0, 19, false, 369 },
        { "an item below the view ends at the bottom edge", 0, 7, false, 231 - 200 },
        { "an item above the view starts at the top edge", 100, 2, false, 63 },
        { "an item in view stays where it is", 40, 5, false, 40 },
        { "the first item goes to the start", 5, 0, false, 0 },
        { "the first item goes to the start from far below", 300, 0, false, 0 },
        { "a page item keeps thirty pixels from the top", 110, 4, true, 127 - 30 },
        { "a page item keeps thirty pixels from the bottom", 0, 6, true, 211 - 170 },
    };
    for (const ScrollCase& c : cases) {
        // Clears the page flag that the previous case may have set.
        items.assign(20, command);
        items[std::size_t(c.index)].hasPage = c.hasPage;
        // Page items get the command height of 28, so only their 8-pixel gap moves them: item 4
        // starts at 7 + 4 x 28 + 8 = 127.
        const auto layout = skin::layoutAppMenu({ .pageItemHeight = 28 }, items, c.offset);
        const ScrollRange range { 0, height + 1, c.offset, 200 };
        const AppMenuScrollTarget target { layout.itemRects[std::size_t(c.index)], c.index == 0, c.index == 19, c.hasPage };
        EXPECT_EQ(skin::appMenuScrollToItem(range, c.offset, 200, target), c.expected) << c.what;
    }
}

} // namespace
