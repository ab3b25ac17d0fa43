#include "skin/ribbon/PageScroll.h"

#include <gtest/gtest.h>

namespace {

using skin::PageScroll;

// A page 300 pixels wide whose child ends at 500, the child's right edge kept as the page
// moves it.
struct ScrolledPage {
    PageScroll scroll;
    int width = 300;
    int childRight = 500;
    int stepSize = 0;

    void update() { childRight -= scroll.update(childRight, width); }
    bool click(bool right)
    {
        const int move = scroll.step(right, stepSize, width);
        childRight -= move;
        update();
        return move != 0;
    }
};

TEST(PageScroll, ContentBeyondThePageScrollsByClientWidthsAndClamps)
{
    ScrolledPage page;
    page.update();
    EXPECT_TRUE(page.scroll.buttonsVisible());
    EXPECT_EQ(page.scroll.clientWidth(300), 276);
    EXPECT_EQ(page.scroll.max(), 499);
    EXPECT_EQ(page.scroll.page(), 276);
    EXPECT_FALSE(page.scroll.leftEnabled());
    EXPECT_TRUE(page.scroll.rightEnabled());

    EXPECT_TRUE(page.click(true));
    EXPECT_EQ(page.scroll.position(), 224); // max - page + 1, not 276
    EXPECT_EQ(page.childRight, 276);
    EXPECT_FALSE(page.scroll.rightEnabled());
    EXPECT_TRUE(page.scroll.leftEnabled());
    EXPECT_FALSE(page.click(true)) << "a step at the end moves nothing";
    EXPECT_EQ(page.scroll.position(), 224);

    EXPECT_TRUE(page.click(false));
    EXPECT_EQ(page.scroll.position(), 0);
    EXPECT_EQ(page.childRight, 500);
    EXPECT_FALSE(page.click(false));
}

TEST(PageScroll, ScrollOffsetSetsTheStep)
{
    ScrolledPage page;
    page.stepSize = 40;
    page.update();
    page.click(true);
    page.click(true);
    EXPECT_EQ(page.scroll.position(), 80);
    EXPECT_EQ(page.childRight, 420);
}

TEST(PageScroll, WideningSlidesBackByTheGrowthAndFittingRestoresOrigin)
{
    ScrolledPage page;
    page.update();
    page.click(true);
    ASSERT_EQ(page.scroll.position(), 224);

    page.scroll.resized(300, 350);
    page.width = 350;
    page.update();
    EXPECT_EQ(page.scroll.position(), 174);
    EXPECT_EQ(page.childRight, 326);
    EXPECT_TRUE(page.scroll.buttonsVisible());

    page.scroll.resized(350, 600);
    page.width = 600;
    page.update();
    EXPECT_EQ(page.scroll.position(), 0);
    EXPECT_EQ(page.childRight, 500);
    EXPECT_FALSE(page.scroll.buttonsVisible());
    EXPECT_EQ(page.scroll.max(), 0);
    // A later step from the origin moves nothing and remembers no stale position.
    EXPECT_EQ(page.scroll.step(true, 0, 600), 0);
}

TEST(PageScroll, NoChildrenNeverScroll)
{
    PageScroll scroll;
    EXPECT_EQ(scroll.update(0, 100), 0);
    EXPECT_FALSE(scroll.buttonsVisible());
    EXPECT_EQ(scroll.step(true, 0, 100), 0);
}

} // namespace
