// The skin's frame around a page, drawn into bitmaps natively: its sides where the section's
// client rectangle puts them, and pages too large for any bitmap drawing nothing.

#include "skin/ribbon/PageFrame.h"

#include "skin/controls/SectionImage.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/Bitmap.h"
#include "skin/ribbon/AppMenuSkin.h"

#include "AppMenuTestSkin.h"

#include <gtest/gtest.h>

#include <climits>

namespace skin {
namespace {

using namespace test::appmenuskin;

// An opaque grey that no piece of the test skin uses, so a pixel still holding it was not drawn
// on.
constexpr Color untouched = 0xFF777777;

class PageFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        const TestAppMenuSkin made = makeAppMenuTestSkin(store);
        skin = *appMenuSkinOf(&store, made.section);
        target.setSize(120, 90);
        target.clear(untouched);
    }
    PageFrame frameAround(const tk::Rect& page) const
    {
        return PageFrame(*skin.picture, geometryOf(skin.section), stretchOf(skin.section), page);
    }
    // The skin's colours are written without alpha, so it is masked off here; comparisons with
    // untouched put it back.
    Color at(int x, int y) const { return target.pixel(x, y) & 0xFFFFFF; }

    SkinData store;
    AppMenuSkin skin;
    Bitmap target;
};

TEST_F(PageFrameTest, SidesLieAroundThePageAsTheClientRectangleSays)
{
    const PageFrame frame = frameAround({ 20, 25, 100, 70 });
    // The section's client rectangle lies 4 pixels inside its 16 x 16 frame, so each side is 4
    // thick: left 20 - 4 = 16, bottom 70 + 4 = 74, exclusive.
    EXPECT_EQ(frame.rect(), (tk::Rect { 16, 21, 104, 74 }));
    frame.drawOnto(target);
    // The corners belong to the top and bottom sides, so the left side runs only from y = 25 to
    // 69.
    EXPECT_EQ(at(16, 21), frameTop);
    EXPECT_EQ(at(103, 24), frameTop);
    EXPECT_EQ(at(16, 40), frameLeft);
    EXPECT_EQ(at(19, 69), frameLeft);
    EXPECT_EQ(at(100, 40), frameRight);
    EXPECT_EQ(at(50, 70), frameBottom);
    EXPECT_EQ(at(103, 73), frameBottom);
    // The page itself and everything outside the frame stay as they were.
    EXPECT_EQ(at(20, 25) | 0xFF000000, untouched);
    EXPECT_EQ(at(60, 50) | 0xFF000000, untouched);
    EXPECT_EQ(at(15, 40) | 0xFF000000, untouched);
    EXPECT_EQ(at(50, 74) | 0xFF000000, untouched);
}

TEST_F(PageFrameTest, PagesTooLargeForABitmapDrawNothing)
{
    // The first page's width, INT_MAX - INT_MIN, does not fit an int; the others are too long in
    // one direction each.
    for (const tk::Rect& page : { tk::Rect { INT_MIN, INT_MIN, INT_MAX, INT_MAX }, tk::Rect { 0, 0, 1 << 20, 40 },
             tk::Rect { 0, 0, 40, 1 << 20 } }) {
        const PageFrame frame = frameAround(page);
        EXPECT_TRUE(frame.top().empty()) << page;
        frame.drawOnto(target);
    }
    // Compares whole pixels, alpha included, and stops at the first difference.
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            ASSERT_EQ(target.pixel(x, y), untouched) << x << ", " << y;
}

} // namespace
} // namespace skin
