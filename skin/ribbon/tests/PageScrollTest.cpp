#include "skin/ribbon/PageAxis.h"
#include "skin/ribbon/PageScroll.h"

#include <gtest/gtest.h>

namespace {

using skin::PageAxis;
using skin::PageScroll;

// A page 300 pixels long along its axis (300 wide, or 300 high) whose child ends at 500
// along it, the child's far edge kept as the page moves it. The other dimension is chosen
// different so that a mix-up of the axes shows.
struct ScrolledPage {
    PageAxis axis;
    PageScroll scroll;
    int width = skin::alongAxis(axis, 300, 120);
    int height = skin::alongAxis(axis, 120, 300);
    int childEnd = 500;
    int stepSize = 0;

    explicit ScrolledPage(PageAxis pageAxis) : axis(pageAxis) {}
    int size() const { return skin::alongAxis(axis, width, height); }
    void resize(int newSize)
    {
        scroll.resized(size(), newSize);
        (axis == PageAxis::Horizontal ? width : height) = newSize;
    }
    void update() { childEnd -= scroll.update(childEnd, size()); }
    bool click(bool forward)
    {
        const int move = scroll.step(forward, stepSize, size());
        childEnd -= move;
        update();
        return move != 0;
    }
};

class PageScrollAlongAxis : public testing::TestWithParam<PageAxis> {};

TEST_P(PageScrollAlongAxis, ContentBeyondThePageScrollsByClientSizesAndClamps)
{
    ScrolledPage page(GetParam());
    page.update();
    EXPECT_TRUE(page.scroll.buttonsVisible());
    EXPECT_EQ(page.scroll.clientSize(page.size()), 276);
    EXPECT_EQ(page.scroll.max(), 499);
    EXPECT_EQ(page.scroll.page(), 276);
    EXPECT_FALSE(page.scroll.backEnabled());
    EXPECT_TRUE(page.scroll.forwardEnabled());

    EXPECT_TRUE(page.click(true));
    EXPECT_EQ(page.scroll.position(), 224); // max - page + 1, not 276
    EXPECT_EQ(page.childEnd, 276);
    EXPECT_FALSE(page.scroll.forwardEnabled());
    EXPECT_TRUE(page.scroll.backEnabled());
    EXPECT_FALSE(page.click(true)) << "a step at the end moves nothing";
    EXPECT_EQ(page.scroll.position(), 224);

    EXPECT_TRUE(page.click(false));
    EXPECT_EQ(page.scroll.position(), 0);
    EXPECT_EQ(page.childEnd, 500);
    EXPECT_FALSE(page.click(false));
}

TEST_P(PageScrollAlongAxis, ScrollOffsetSetsTheStep)
{
    ScrolledPage page(GetParam());
    page.stepSize = 40;
    page.update();
    page.click(true);
    page.click(true);
    EXPECT_EQ(page.scroll.position(), 80);
    EXPECT_EQ(page.childEnd, 420);
}

TEST_P(PageScrollAlongAxis, GrowingSlidesBackByTheGrowthAndFittingRestoresOrigin)
{
    ScrolledPage page(GetParam());
    page.update();
    page.click(true);
    ASSERT_EQ(page.scroll.position(), 224);

    page.resize(350);
    page.update();
    EXPECT_EQ(page.scroll.position(), 174);
    EXPECT_EQ(page.childEnd, 326);
    EXPECT_TRUE(page.scroll.buttonsVisible());

    page.resize(600);
    page.update();
    EXPECT_EQ(page.scroll.position(), 0);
    EXPECT_EQ(page.childEnd, 500);
    EXPECT_FALSE(page.scroll.buttonsVisible());
    EXPECT_EQ(page.scroll.max(), 0);
    // A later step from the origin moves nothing and remembers no stale position.
    EXPECT_EQ(page.scroll.step(true, 0, 600), 0);
}

INSTANTIATE_TEST_SUITE_P(Axes, PageScrollAlongAxis, testing::Values(PageAxis::Horizontal, PageAxis::Vertical),
    [](const testing::TestParamInfo<PageAxis>& info) {
        return info.param == PageAxis::Horizontal ? "Horizontal" : "Vertical";
    });

TEST(PageScroll, NoChildrenNeverScroll)
{
    PageScroll scroll;
    EXPECT_EQ(scroll.update(0, 100), 0);
    EXPECT_FALSE(scroll.buttonsVisible());
    EXPECT_EQ(scroll.step(true, 0, 100), 0);
}

// The geometry of a page 300 wide and 200 high with its buttons showing, scrolled to 50 with
// content 499 long, along either axis.
TEST(PageAxis, ButtonsClientAreaAlignmentAndHitsFollowTheAxis)
{
    struct Case {
        PageAxis axis;
        tk::Rect back, forward;
        tk::Rect client;
        tk::Rect align;
        // Client points before, within and beyond the client area along the axis.
        tk::Point beforeClient, inClient, beyondClient;
    };
    const Case cases[] = {
        { PageAxis::Horizontal, { 0, 0, 12, 200 }, { 288, 0, 300, 200 }, { 12, 0, 288, 200 }, { -50, 0, 449, 176 },
            { -1, 100 }, { 275, 500 }, { 276, -5 } },
        { PageAxis::Vertical, { 0, 0, 300, 12 }, { 0, 188, 300, 200 }, { 0, 12, 300, 188 }, { 0, -50, 276, 449 },
            { 100, -1 }, { 500, 175 }, { -5, 176 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis == PageAxis::Horizontal ? "horizontal" : "vertical");
        const auto buttons = skin::pageScrollButtonRects(c.axis, 300, 200);
        EXPECT_EQ(buttons[0], c.back);
        EXPECT_EQ(buttons[1], c.forward);
        EXPECT_EQ(skin::pageClientArea(c.axis, { 0, 0, 300, 200 }, true), c.client);
        EXPECT_EQ(skin::pageClientArea(c.axis, { 0, 0, 300, 200 }, false), (tk::Rect { 0, 0, 300, 200 }));
        // A 276 x 176 client area aligns its children over the whole content along the axis.
        EXPECT_EQ(skin::pageAlignArea(c.axis, { 0, 0, 276, 176 }, 50, 499), c.align);
        const int clientWidth = c.client.width();
        const int clientHeight = c.client.height();
        EXPECT_EQ(skin::pageScrollButtonAt(c.axis, c.beforeClient.x, c.beforeClient.y, clientWidth, clientHeight), 0);
        EXPECT_EQ(skin::pageScrollButtonAt(c.axis, c.inClient.x, c.inClient.y, clientWidth, clientHeight), -1);
        EXPECT_EQ(skin::pageScrollButtonAt(c.axis, c.beyondClient.x, c.beyondClient.y, clientWidth, clientHeight), 1);
    }
}

} // namespace
