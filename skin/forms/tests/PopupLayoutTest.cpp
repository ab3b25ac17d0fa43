/*
 * Pins the popup level's arithmetic to numbers worked out by hand: its size, the area left for
 * items, the scroll positions, the walk of the arrow keys and the place on the screen. Size and
 * placement are plain functions, checked with tables of named cases. The items layout is an object
 * that keeps its scroll position from call to call, so the order of calls within a test matters
 * and a fresh layout is made where a walk must start from the top. Most scrolling cases use an
 * area 80 high, which less two bands of 10 leaves room for three items of 20.
 */
#include "skin/forms/menus/PopupLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace skin {
namespace {

using Item = PopupItemsLayout::Item;

// Builds the layout's items from bare heights. An index past the end of the selectable list counts
// as selectable, so tests that don't care about the keys leave the list out.
std::vector<Item> items(std::vector<int> heights, std::vector<bool> selectable = {})
{
    std::vector<Item> result;
    for (size_t i = 0; i < heights.size(); ++i)
        result.push_back({ heights[i], i < selectable.size() ? bool(selectable[i]) : true });
    return result;
}

// A skin's popup window: a 100 x 60 picture whose items area leaves 5 pixels at the left and
// the top, 7 at the right and 9 at the bottom; its item text starts 20 pixels in and ends 12
// before the item picture's right edge.
PopupFrame skinnedFrame()
{
    return { true, { 100, 60 }, { 5, 5, 93, 51 }, 20, 12 };
}

TEST(PopupLayout, SizesTheLevelForItsItems)
{
    // A request lists the frame, text width, glyph width, item heights, standard item height, item
    // limit (0 for none), the merged flag and the work area's height. In the skinned rows the
    // width is the 90 of text, glyph and arrow columns (50 + 2 + 19 + 19), plus 20 and 12 around
    // the item text, plus the picture's 5 and 7: 134. The heights are 2 x 18 + 5 + 9 = 50, and 20
    // more with the bands: 70.
    struct Case {
        const char* what;
        PopupSizeRequest request;
        PopupSize size;
    } cases[] = {
        { "default look: text + 2, glyph column 19, 19 for the arrow, 10 of frame; items + 4",
            { {}, 50, 19, { 20, 4, 20 }, 20, 0, false, 768 }, { 100, 48, false, false } },
        { "merged items of two menus are 2 pixels taller",
            { {}, 50, 19, { 20, 4, 20 }, 20, 0, true, 768 }, { 100, 50, false, false } },
        { "an image list widens the glyph column",
            { {}, 50, 21, { 20 }, 20, 0, false, 768 }, { 102, 24, false, false } },
        { "three of five items: 3 x 20 + 24, scrolling by the limit",
            { {}, 50, 19, { 20, 20, 20, 20, 20 }, 20, 3, false, 768 }, { 100, 84, true, true } },
        { "the limit is not reached", { {}, 50, 19, { 20, 20, 20 }, 20, 3, false, 768 }, { 100, 64, false, false } },
        { "taller than the work area: as tall as it, scrolling",
            { {}, 50, 19, std::vector<int>(50, 20), 20, 0, false, 600 }, { 100, 600, true, false } },
        { "skinned: the picture's margins around the items",
            { skinnedFrame(), 50, 19, { 18, 18 }, 18, 0, false, 768 }, { 134, 50, false, false } },
        { "skinned with the limit: two scroll bands of 10",
            { skinnedFrame(), 50, 19, { 18, 18, 18 }, 18, 2, false, 768 }, { 134, 70, true, true } },
        { "a hostile skin cannot make a negative window",
            { { true, { 1, 1 }, { 0, 0, 5000, 5000 }, -900, 0 }, 0, 19, { -40 }, -5, 0, false, 768 },
            { 0, 0, false, false } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PopupSize size = popupSize(c.request);
        EXPECT_EQ(size.width, c.size.width);
        EXPECT_EQ(size.height, c.size.height);
        EXPECT_EQ(size.scroll, c.size.scroll);
        EXPECT_EQ(size.limited, c.size.limited);
    }
    // The default frame takes 2 pixels on each side. The skinned one keeps the picture's margins
    // at any size: 134 - 7 = 127 and 70 - 9 = 61.
    EXPECT_EQ(popupItemsArea({}, { 100, 84 }), (tk::Rect { 2, 2, 98, 82 }));
    EXPECT_EQ(popupItemsArea(skinnedFrame(), { 134, 70 }), (tk::Rect { 5, 5, 127, 61 }));
}

TEST(PopupLayout, LaysOutTheVisibleItemsAndScrolls)
{
    // The 84-pixel level of five items, three shown between the scroll bands.
    PopupItemsLayout layout(items({ 20, 20, 20, 20, 20 }), { 2, 2, 98, 82 }, true);
    // The first item starts below the upper band, at 2 + 10.
    EXPECT_EQ(layout.itemRect(0), (tk::Rect { 2, 12, 98, 32 }));
    EXPECT_EQ(layout.visibleCount(), 3);
    EXPECT_FALSE(layout.shown(3));
    EXPECT_EQ(layout.upBand(), (tk::Rect { 2, 2, 98, 12 }));
    EXPECT_EQ(layout.downBand(), (tk::Rect { 2, 72, 98, 82 }));
    // An item's bottom edge is not part of it: item 0 covers 12 to 31, so y = 32 already hits item
    // 1. At 75 the point is in the lower band, where there is no item.
    EXPECT_EQ(layout.itemAt({ 10, 31 }), 0);
    EXPECT_EQ(layout.itemAt({ 10, 32 }), 1);
    EXPECT_EQ(layout.itemAt({ 10, 75 }), -1);
    EXPECT_FALSE(layout.canScrollUp());

    // Each call moves the start by one item, so after two the level shows items 2, 3 and 4.
    EXPECT_TRUE(layout.scrollDown(false));
    EXPECT_TRUE(layout.scrollDown(false));
    EXPECT_EQ(layout.visibleStart(), 2);
    EXPECT_TRUE(layout.shown(4));
    EXPECT_FALSE(layout.shown(1));
    EXPECT_FALSE(layout.scrollDown(false)) << "the last item shows";
    EXPECT_TRUE(layout.scrollDown(true)) << "cycling goes back to the top";
    EXPECT_EQ(layout.visibleStart(), 0);
    EXPECT_TRUE(layout.scrollUp(true)) << "and from the top to the last page";
    EXPECT_EQ(layout.visibleStart(), 2);

    PopupItemsLayout plain(items({ 20, 4, 20 }), { 2, 2, 98, 46 }, false);
    // Without scrolling there are no bands, and the third item starts right after the first two: 2
    // + 20 + 4 = 26.
    EXPECT_EQ(plain.itemRect(2), (tk::Rect { 2, 26, 98, 46 }));
    EXPECT_EQ(plain.visibleCount(), 3);
}

TEST(PopupLayout, LastPageShowsTheLastItem)
{
    // The start is found from the room between the bands. In the separator row the area is 64
    // high, which leaves 44, and the last three items take exactly that: 20 + 20 + 4, so the page
    // starts at item 3. The row that starts low in a skin has the same 80 as the first and the
    // same answer, as only the height counts.
    struct Case {
        const char* what;
        std::vector<int> heights;
        tk::Rect area;
        int start;
    } cases[] = {
        { "even heights", { 20, 20, 20, 20, 20 }, { 2, 2, 98, 82 }, 2 },
        { "the items area starts low in a skin", { 20, 20, 20, 20, 20 }, { 5, 40, 98, 120 }, 2 },
        { "a separator fits beside the last items", { 20, 20, 20, 4, 20, 20 }, { 2, 2, 98, 66 }, 3 },
        { "an item taller than the area has a page of its own", { 20, 200 }, { 2, 2, 98, 82 }, 1 },
        { "everything fits", { 20, 20 }, { 2, 2, 98, 82 }, 0 },
        { "no items", {}, { 2, 2, 98, 82 }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PopupItemsLayout layout(items(c.heights), c.area, true);
        EXPECT_EQ(layout.lastPageStart(), c.start);
        // The 20 is the two scroll bands. The item of 200 is left out, as it cannot show whole in
        // the 60 that remain.
        if (layout.count() > 0 && c.heights.back() <= c.area.height() - 20) {
            layout.scrollUp(true);
            EXPECT_TRUE(layout.shown(layout.count() - 1));
        }
    }
}

TEST(PopupLayout, ArrowKeysWalkTheSelectableItems)
{
    // Five items of 20 in the 84-pixel level; the third is a separator or disabled.
    const auto level = [] { return PopupItemsLayout(items({ 20, 20, 20, 20, 20 }, { true, true, false, true, true }), { 2, 2, 98, 82 }, true); };

    // The calls take the active index and return the new one; the caller keeps it, while the
    // layout keeps only the scroll position.
    PopupItemsLayout down = level();
    EXPECT_EQ(down.nextSelectable(-1, false), 0);
    EXPECT_EQ(down.nextSelectable(1, false), 3) << "the separator is skipped";
    EXPECT_EQ(down.visibleStart(), 1) << "skipping the separator, the last shown item, scrolled by one";
    EXPECT_TRUE(down.shown(3));
    EXPECT_EQ(down.nextSelectable(4, false), 0) << "from the last item Down goes to the first";
    EXPECT_EQ(down.visibleStart(), 0);

    PopupItemsLayout up = level();
    EXPECT_EQ(up.previousSelectable(0, false), 4) << "Up on the first item jumps to the last page";
    EXPECT_EQ(up.visibleStart(), 2);
    // Going up from item 3 passes the unselectable item 2 and reaches 1, which lay above the page
    // that started at 2, so the level has to scroll back for it.
    EXPECT_EQ(up.previousSelectable(3, false), 1);
    EXPECT_TRUE(up.shown(1));

    PopupItemsLayout mouse = level();
    EXPECT_EQ(mouse.nextSelectable(1, true), 3);
    EXPECT_TRUE(mouse.shown(3)) << "while the mouse scrolls, the keys still show the item they reach";

    PopupItemsLayout rest(items({ 20, 20, 20 }, { true, false, false }), { 2, 2, 98, 66 }, false);
    EXPECT_EQ(rest.nextSelectable(0, false), 0) << "no selectable item below: the active one stays";
    EXPECT_EQ(rest.previousSelectable(0, false), 0);
    // With -1 as the active index and nothing to select, the walk must end and give -1 back.
    PopupItemsLayout none(items({ 20, 20 }, { false, false }), { 2, 2, 98, 46 }, false);
    EXPECT_EQ(none.nextSelectable(-1, false), -1) << "all disabled: nothing becomes active";
    EXPECT_EQ(none.previousSelectable(-1, false), -1);
}

TEST(PopupLayout, PlacesTheLevelInTheWorkArea)
{
    const tk::Rect workArea { 0, 0, 800, 600 };
    // A request lists the anchor, the level's size, the work area, the top of the items within the
    // level (2 unless given), and flags for a level as tall as the work area, a submenu and
    // opening upwards.
    struct Case {
        const char* what;
        PopupPlacementRequest request;
        tk::Point at;
    } cases[] = {
        { "below a point", { { 100, 100, 100, 100 }, { 120, 84 }, workArea }, { 100, 100 } },
        { "near the lower edge in the lower half: above the point", { { 100, 560, 100, 560 }, { 120, 84 }, workArea },
            { 100, 476 } },
        { "near the right edge: moved in", { { 760, 100, 760, 100 }, { 120, 84 }, workArea }, { 680, 100 } },
        { "upper half of a short work area: up to its bottom and beside the point",
            { { 100, 50, 100, 50 }, { 120, 84 }, { 0, 0, 800, 120 } }, { 101, 36 } },
        { "above a button", { { 100, 300, 180, 320 }, { 120, 84 }, workArea, 2, false, false, true }, { 100, 216 } },
        { "above a button at the top: below it", { { 100, 40, 180, 60 }, { 120, 84 }, workArea, 2, false, false, true },
            { 100, 60 } },
        { "a submenu level with its parent item", { { 100, 200, 220, 220 }, { 120, 84 }, workArea, 12, false, true },
            { 221, 188 } },
        { "a submenu near the right edge opens to the left",
            { { 600, 200, 720, 220 }, { 120, 84 }, workArea, 12, false, true }, { 479, 188 } },
        { "a submenu near the bottom in the lower half ends at its parent's bottom",
            { { 100, 560, 220, 580 }, { 120, 84 }, workArea, 12, false, true }, { 221, 508 } },
        { "as tall as the work area: at its top, beside the anchor",
            { { 100, 300, 100, 300 }, { 120, 600 }, workArea, 2, true }, { 101, 0 } },
        { "no room on either side: held in the work area",
            { { 300, 200, 700, 220 }, { 350, 84 }, workArea, 12, false, true }, { 0, 188 } },
        { "a second monitor's work area", { { 1700, 100, 1700, 100 }, { 120, 84 }, { 1280, 0, 2560, 1000 } },
            { 1700, 100 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A submenu stands 1 pixel beside its parent, its first item level with it: x = 220 + 1, y
        // = 200 - 12 = 188. Near the right edge 721 + 120 passes 800, so it goes left: 600 - 1 -
        // 120 = 479. Near the bottom its last item ends with the parent: 580 + 12 - 84 = 508. With
        // no room on the left either, 300 - 1 - 350 = -51 is held at 0.
        EXPECT_EQ(placePopup(c.request), c.at);
    }
}

} // namespace
} // namespace skin
