#include "skin/forms/menubar/MenuBarLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace skin {
namespace {

// A skin's bar: a 200 x 24 picture whose items start 10 pixels in, 3 down, and end 12 before
// its right edge and 3 above its bottom.
MenuBarGeometry skinnedBar(bool useSkinSize = true)
{
    return { true, { 0, 0, 200, 24 }, { 10, 3, 188, 21 }, useSkinSize };
}

TEST(MenuBarLayout, ItemsRectangleFollowsTheBarAndTheSkin)
{
    struct Case {
        const char* what;
        MenuBarGeometry geometry;
        tk::Size bar;
        tk::Rect items;
    } cases[] = {
        { "the default 22-pixel bar keeps 2 pixels all round", {}, { 300, 22 }, { 2, 2, 298, 20 } },
        { "skinned: the skin's margins, its right one kept from the bar's right end", skinnedBar(), { 500, 24 },
            { 10, 3, 488, 21 } },
        { "skinned without the skin's size: the bottom margin follows the bar", skinnedBar(false), { 500, 40 },
            { 10, 3, 488, 37 } },
        { "a hostile skin cannot overflow the right end", { true, { 0, 0, 1, 1 }, { 0, 0, INT_MAX, 1 } },
            { INT_MAX, 1 }, { 0, 0, INT_MAX, 1 } },
        { "nor reach above or below the bar", { true, { 0, 0, 200, 24 }, { 10, INT_MIN, 188, INT_MAX } }, { 500, 24 },
            { 10, 0, 488, 24 } },
        { "nor below it without the skin's size", { true, { 0, 0, 200, 24 }, { 10, -5, 188, INT_MAX }, false },
            { 500, 40 }, { 10, 0, 488, 40 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(menuBarItemsRect(c.geometry, c.bar), c.items) << c.what;
}

TEST(MenuBarLayout, MdiButtonsTakeTheEndsOfTheItemsRectangle)
{
    // The default bar: 18 x 18 squares, 2 pixels apart; the items begin 2 pixels right of the
    // system-menu button.
    tk::Rect items { 2, 2, 298, 20 };
    const MenuBarButtonRects defaults = placeMenuBarButtons(items, {}, { 300, 22 });
    EXPECT_EQ(defaults[0], (tk::Rect { 2, 2, 20, 20 }));
    EXPECT_EQ(defaults[1], (tk::Rect { 280, 2, 298, 20 }));
    EXPECT_EQ(defaults[2], (tk::Rect { 260, 2, 278, 20 }));
    EXPECT_EQ(defaults[3], (tk::Rect { 240, 2, 258, 20 }));
    EXPECT_EQ(items, (tk::Rect { 22, 2, 238, 20 }));

    // Skinned buttons keep their picture's size, centred vertically with the halves truncated.
    tk::Rect skinned { 10, 3, 488, 22 };
    const MenuBarButtonRects sized
        = placeMenuBarButtons(skinned, { { { 16, 14 }, { 15, 13 }, { 15, 13 }, { 15, 13 } } }, { 500, 24 });
    EXPECT_EQ(sized[0], (tk::Rect { 10, 5, 26, 19 }));
    EXPECT_EQ(sized[1], (tk::Rect { 473, 6, 488, 19 }));
    EXPECT_EQ(sized[3], (tk::Rect { 439, 6, 454, 19 }));
    EXPECT_EQ(skinned, (tk::Rect { 28, 3, 437, 22 }));

    // A hostile skin's sizes are cut to the bar: a button is drawn through an image of its size.
    tk::Rect hostile { 10, 3, 488, 22 };
    const MenuBarButtonRects cut = placeMenuBarButtons(
        hostile, { { { INT_MAX, INT_MAX }, { 100000, 8 }, { 8, 100000 }, { INT_MAX, 1 } } }, { 500, 24 });
    EXPECT_EQ(cut[0], (tk::Rect { 10, 0, 510, 24 }));
    EXPECT_EQ(cut[1], (tk::Rect { -12, 8, 488, 16 }));
    EXPECT_EQ(cut[2], (tk::Rect { -22, 0, -14, 24 }));
    for (const tk::Rect& button : cut)
        EXPECT_TRUE(button.width() <= 500 && button.height() <= 24) << button.width() << " x " << button.height();
}

TEST(MenuBarLayout, ItemWidthsInBothLooks)
{
    const MenuBarItemLook plain;
    EXPECT_EQ(menuBarItemWidth(plain, 40, 0), 52);
    EXPECT_EQ(menuBarItemWidth(plain, 40, 16), 73);
    // A 60-pixel item picture whose text rectangle is 40 wide: 20 of margins + caption + 2.
    const MenuBarItemLook skinned { true, { 60, 18 }, 40, true };
    EXPECT_EQ(menuBarItemWidth(skinned, 40, 0), 62);
    EXPECT_EQ(menuBarItemWidth(skinned, 40, 16), 83);
    EXPECT_EQ(menuBarItemWidth({ true, { 0, 18 }, INT_MAX, true }, 0, 0), 0) << "never negative";
}

std::vector<MenuBarItemRequest> captions(std::vector<int> widths)
{
    std::vector<MenuBarItemRequest> requests;
    for (int width : widths)
        requests.push_back({ width, 0, true, {} });
    return requests;
}

TEST(MenuBarLayout, ItemsThatDoNotFitHideBehindTheMarker)
{
    const tk::Rect items { 2, 2, 100, 20 };
    struct Case {
        const char* what;
        std::vector<int> captions;
        bool scrollMenu;
        std::vector<bool> shown;
        bool scroll;
    } cases[] = {
        { "all fit", { 20, 20 }, true, { true, true }, false },
        // 2..34, 34..66, 66..98: the last ends within 5 pixels of the right end.
        { "with the marker the last 5 pixels are the marker's", { 20, 20, 20 }, true, { true, true, false }, true },
        { "without the marker items reach the right end", { 20, 20, 20 }, false, { true, true, true }, false },
        { "every item after a hidden one hides too", { 20, 80, 1 }, false, { true, false, false }, true },
    };
    for (const Case& c : cases) {
        const MenuBarLayout layout = layoutMenuBarItems(items, {}, captions(c.captions), c.scrollMenu);
        ASSERT_EQ(layout.items.size(), c.shown.size()) << c.what;
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(layout.items[i].shown, c.shown[i]) << c.what << ", item " << i;
        EXPECT_EQ(layout.scroll, c.scroll) << c.what;
    }
    EXPECT_EQ(menuBarScrollMarker(items), (tk::Rect { 95, 2, 100, 20 }));
}

TEST(MenuBarLayout, ItemRectanglesFollowEachOther)
{
    const MenuBarLayout plain = layoutMenuBarItems({ 2, 2, 298, 20 }, {}, captions({ 40, 30 }), true);
    EXPECT_EQ(plain.items[0].rect, (tk::Rect { 2, 2, 54, 20 }));
    EXPECT_EQ(plain.items[1].rect, (tk::Rect { 54, 2, 96, 20 }));

    // Skinned with the skin's size the items are as tall as the picture, whatever the bar.
    const MenuBarItemLook look { true, { 60, 18 }, 40, true };
    const MenuBarLayout skinned = layoutMenuBarItems({ 10, 3, 300, 40 }, look, captions({ 10 }), true);
    EXPECT_EQ(skinned.items[0].rect, (tk::Rect { 10, 3, 42, 21 }));

    // An item that cannot be drawn keeps its old rectangle, shows nothing and the next one
    // starts at its old right edge.
    std::vector<MenuBarItemRequest> requests = captions({ 10, 10 });
    requests[0] = { 10, 0, false, { 50, 3, 70, 21 } };
    const MenuBarLayout kept = layoutMenuBarItems({ 10, 3, 300, 21 }, look, requests, true);
    EXPECT_EQ(kept.items[0].rect, (tk::Rect { 50, 3, 70, 21 }));
    EXPECT_FALSE(kept.items[0].shown);
    EXPECT_EQ(kept.items[1].rect.left, 70);
    EXPECT_FALSE(kept.scroll);
}

TEST(MenuBarLayout, AnimationFrames)
{
    const tk::Rect skin { 0, 0, 40, 20 };
    struct Case {
        const char* what;
        tk::Rect strip;
        int count;
        int frame;
        tk::Rect rect;
    } cases[] = {
        { "a strip taller than the picture is stacked", { 0, 20, 40, 80 }, 3, 2, { 0, 40, 40, 60 } },
        { "otherwise side by side", { 0, 20, 160, 40 }, 4, 4, { 120, 20, 160, 40 } },
        { "a frame count of 0 is no animation", { 0, 20, 160, 40 }, 0, 1, {} },
        { "a negative frame count is no animation", { 0, 20, 160, 40 }, -3, 1, {} },
        { "frame 0 shows no frame", { 0, 20, 160, 40 }, 4, 0, {} },
        { "past the last frame", { 0, 20, 160, 40 }, 4, 5, {} },
        { "more frames than pixels", { 0, 20, 3, 40 }, 4, 1, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(menuBarFrameRect(c.strip, skin, c.count, c.frame), c.rect) << c.what;
}

} // namespace
} // namespace skin
