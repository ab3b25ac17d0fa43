// The layered border's geometry and images against the layered frame test skin: where the
// frame lies for a form, its opacity for a translucent form, how far its sizing areas reach,
// which area a point of each window is over, the guarded sizing steps, and the four images
// cut from the picture, kept between steps where a new size leaves them as they were.

#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/border/LayeredBorderGeometry.h"
#include "skin/forms/border/LayeredBorderImages.h"
#include "skin/graphics/Bitmap.h"

#include "LayeredFrameTestSkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace skin {
namespace {

namespace ls = test::layerskin;
using Hit = LayeredBorderHit;
using Side = LayeredBorderSide;

class LayeredSkin : public ::testing::Test {
protected:
    void SetUp() override { ls::loadLayeredFrameTestSkin(store); }
    const LayerFrameData& frame() const { return store.layerFrame; }
    const Bitmap& source() const { return *store.layerFrame.sourceBitmap(); }
    // The picture's pixel with its colours lowered to its alpha, as the images show it.
    Color shownPixel(int x, int y) const
    {
        const Color p = source().pixel(x, y);
        const Color alpha = p >> 24;
        Color result = p & 0xFF000000;
        for (const int shift : { 0, 8, 16 })
            result |= std::min((p >> shift) & 0xFF, alpha) << shift;
        return result;
    }

    SkinData store;
};

TEST_F(LayeredSkin, FrameSurroundsTheFormByThePicturesBorders)
{
    ASSERT_NE(store.layerFrame.sourceBitmap(), nullptr);
    const tk::Rect form = tk::Rect::sized(100, 100, 400, 300);
    EXPECT_EQ(layeredFrameRect(frame(), ls::picture, form, false), tk::Rect::sized(90, 70, 420, 340));
    // A collapsed full border is the roll-up height and the picture's borders high.
    EXPECT_EQ(layeredFrameRect(frame(), ls::picture, form, true), tk::Rect::sized(90, 70, 420, 24 + 40));
    store.layerFrame.leftOffset = 3;
    store.layerFrame.topOffset = -2;
    store.layerFrame.widthOffset = 5;
    store.layerFrame.heightOffset = 7;
    EXPECT_EQ(layeredFrameRect(frame(), ls::picture, form, false), tk::Rect::sized(93, 68, 425, 347));
    // A form narrower than nothing gives an empty frame, never a negative one.
    store.layerFrame.widthOffset = -1000;
    EXPECT_EQ(layeredFrameRect(frame(), ls::picture, form, false).width(), 0);
}

TEST_F(LayeredSkin, FormAlphaScalesBothLooks)
{
    struct Case {
        int formAlpha;
        LayeredBorderAlpha expected;
    };
    for (const Case& c : std::vector<Case> { { 128, { 128, 100 } }, { 255, { 255, 200 } }, { 0, { 0, 0 } },
             { 1, { 1, 1 } }, { 300, { 255, 200 } }, { -4, { 0, 0 } } }) {
        const LayeredBorderAlpha alpha = layeredBorderAlpha(frame(), c.formAlpha);
        EXPECT_EQ(alpha.active, c.expected.active) << c.formAlpha;
        EXPECT_EQ(alpha.inactive, c.expected.inactive) << c.formAlpha;
    }
    store.layerFrame.alphaBlendValue = 1000;
    EXPECT_EQ(layeredBorderAlpha(frame(), 255).active, 255);
}

TEST_F(LayeredSkin, MetricsComeFromTheBorderOrTheHitTestRectangle)
{
    const LayeredBorderMetrics m = layeredBorderMetrics(frame());
    EXPECT_EQ((std::vector<int> { m.leftSize, m.topSize, m.rightSize, m.bottomSize }), (std::vector<int> { 8, 8, 8, 8 }));
    EXPECT_EQ(m.hitLeftSize, 8);
    EXPECT_EQ(m.hitBottomSize, 8);
    EXPECT_EQ(m.hitTopLeft, (tk::Size { 10, 10 }));
    EXPECT_EQ(m.hitTopRight, (tk::Size { 10, 10 }));
    EXPECT_EQ(m.hitBottomLeft, (tk::Size { 10, 10 }));
    EXPECT_EQ(m.hitBottomRight, (tk::Size { 10, 10 }));

    // Without a border rectangle nothing shows beyond the form, yet the hit-test rectangle
    // still gives sizing areas.
    store.layerFrame.borderRect = {};
    store.layerFrame.hitTestRect = { 6, 26, 94, 74 };
    const LayeredBorderMetrics hitOnly = layeredBorderMetrics(frame());
    EXPECT_EQ(hitOnly.leftSize, 0);
    EXPECT_EQ(hitOnly.hitLeftSize, 4);
    EXPECT_EQ(hitOnly.hitTopLeft, (tk::Size { 6, 6 }));
    // With neither, no sizing areas; the corners keep what they were.
    store.layerFrame.hitTestRect = {};
    const LayeredBorderMetrics none = layeredBorderMetrics(frame(), m);
    EXPECT_EQ(none.hitLeftSize, 0);
    EXPECT_EQ(none.hitTopLeft, m.hitTopLeft);
}

TEST_F(LayeredSkin, HitTestFindsCornersEdgesAndTheCaption)
{
    const LayeredBorderMetrics m = layeredBorderMetrics(frame());
    const tk::Rect form = tk::Rect::sized(100, 100, 400, 300);
    const tk::Rect frameRect = layeredFrameRect(frame(), ls::picture, form, false);
    // The windows as the border places them: the top band 30 rows, the bottom 10.
    const tk::Rect top = tk::Rect::sized(frameRect.left, frameRect.top, frameRect.width(), 30);
    const tk::Rect bottom = tk::Rect::sized(frameRect.left, frameRect.bottom - 10, frameRect.width(), 10);
    const tk::Rect left = tk::Rect::sized(frameRect.left, frameRect.top + 30, 10, frameRect.height() - 40);
    const tk::Rect right = tk::Rect::sized(frameRect.right - 10, frameRect.top + 30, 10, frameRect.height() - 40);
    struct Case {
        Side side;
        tk::Point cursor;
        Hit expected;
    };
    // The sizing areas reach 8 pixels beyond the form: from 92 to 508 across, 92 to 408 down;
    // the corners are 10 x 10; the top strip is 4 rows high; the caption band (rows 96 to 99 of
    // the screen, below the top strip) is no sizing area.
    const std::vector<Case> cases {
        { Side::Top, { 93, 93 }, Hit::TopLeft },
        { Side::Top, { 300, 93 }, Hit::Top },
        { Side::Top, { 300, 97 }, Hit::None },
        { Side::Top, { 506, 93 }, Hit::TopRight },
        { Side::Top, { 90, 93 }, Hit::None },
        { Side::Bottom, { 93, 406 }, Hit::BottomLeft },
        { Side::Bottom, { 300, 406 }, Hit::Bottom },
        { Side::Bottom, { 506, 406 }, Hit::BottomRight },
        { Side::Bottom, { 300, 409 }, Hit::None },
        { Side::Left, { 92, 200 }, Hit::Left },
        { Side::Left, { 91, 200 }, Hit::None },
        { Side::Right, { 508, 200 }, Hit::Right },
        { Side::Right, { 509, 200 }, Hit::None },
    };
    for (const Case& c : cases) {
        LayeredHitInput input;
        input.side = c.side;
        input.form = form;
        input.window = c.side == Side::Top ? top : c.side == Side::Bottom ? bottom : c.side == Side::Left ? left : right;
        input.cursor = c.cursor;
        EXPECT_EQ(layeredBorderHitTest(frame(), m, input), c.expected) << int(c.side) << " " << c.cursor;
        input.canSize = false;
        EXPECT_EQ(layeredBorderHitTest(frame(), m, input), Hit::None);
    }
}

TEST_F(LayeredSkin, SizingStepsAreGuardedOutwardsAndClamped)
{
    const LayeredBorderMetrics m = layeredBorderMetrics(frame());
    const tk::Rect form = tk::Rect::sized(100, 100, 400, 300);
    struct Case {
        const char* what;
        Hit hit;
        tk::Point delta;
        tk::Point cursor;
        bool taken;
        tk::Rect bounds;
    };
    // The left strip's inner edge lies at 100 - 8 + 4 = 96, the right one's at 504, the top
    // one's at 96, the bottom one's at 404.
    const std::vector<Case> cases {
        { "left outwards", Hit::Left, { -10, 0 }, { 85, 200 }, true, tk::Rect::sized(90, 100, 410, 300) },
        { "left outwards, cursor inside the strip", Hit::Left, { -10, 0 }, { 97, 200 }, false, {} },
        { "left inwards, not guarded", Hit::Left, { 10, 0 }, { 150, 200 }, true, tk::Rect::sized(110, 100, 390, 300) },
        { "left inwards past the minimum", Hit::Left, { 300, 0 }, { 400, 200 }, false, {} },
        { "no movement", Hit::Left, { 0, 5 }, { 85, 200 }, false, {} },
        { "right outwards", Hit::Right, { 10, 0 }, { 510, 200 }, true, tk::Rect::sized(100, 100, 410, 300) },
        { "right outwards inside the strip", Hit::Right, { 10, 0 }, { 503, 200 }, false, {} },
        { "right beyond the maximum clamps", Hit::Right, { 500, 0 }, { 1000, 200 }, true,
            tk::Rect::sized(100, 100, 600, 300) },
        { "top outwards", Hit::Top, { 0, -5 }, { 300, 90 }, true, tk::Rect::sized(100, 95, 400, 305) },
        { "top past the maximum would move the bottom", Hit::Top, { 0, -200 }, { 300, 50 }, false, {} },
        { "bottom outwards", Hit::Bottom, { 0, 5 }, { 300, 410 }, true, tk::Rect::sized(100, 100, 400, 305) },
        { "corner with one axis guarded", Hit::BottomRight, { 10, 10 }, { 503, 410 }, true,
            tk::Rect::sized(100, 100, 400, 310) },
        { "corner with both guarded", Hit::BottomRight, { 10, 10 }, { 503, 403 }, false, {} },
        { "top-left both ways", Hit::TopLeft, { -4, -6 }, { 90, 90 }, true, tk::Rect::sized(96, 94, 404, 306) },
        { "caption is no sizing", Hit::Caption, { 10, 10 }, { 0, 0 }, false, {} },
    };
    for (const Case& c : cases) {
        LayeredSizingInput input;
        input.hit = c.hit;
        input.form = form;
        input.delta = c.delta;
        input.cursor = c.cursor;
        input.minimum = { 200, 100 };
        input.maximum = { 600, 400 };
        input.stripSize = ls::hitTestSize;
        const LayeredSizingStep step = layeredSizingStep(m, input);
        EXPECT_EQ(step.taken, c.taken) << c.what;
        if (c.taken)
            EXPECT_EQ(step.bounds, c.bounds) << c.what;
    }
}

TEST_F(LayeredSkin, ImagesKeepTheEndsAndStretchOrTileTheMiddles)
{
    LayeredBorderImages images;
    images.build(frame(), source(), 420, 340);
    EXPECT_EQ(images.partSize(Side::Top), (tk::Size { 420, 30 }));
    EXPECT_EQ(images.partSize(Side::Bottom), (tk::Size { 420, 10 }));
    EXPECT_EQ(images.partSize(Side::Left), (tk::Size { 10, 300 }));
    EXPECT_EQ(images.partSize(Side::Right), (tk::Size { 10, 300 }));
    const auto at = [&](Side side, int x, int y) { return images.part(side)->pixel(x, y); };
    const auto from = [&](int x, int y) { return shownPixel(x, y); };
    // Ends copied as they are, at both ends of the bands.
    EXPECT_EQ(at(Side::Top, 0, 0), from(0, 0));
    EXPECT_EQ(at(Side::Top, 19, 29), from(19, 29));
    EXPECT_EQ(at(Side::Top, 419, 5), from(99, 5));
    EXPECT_EQ(at(Side::Top, 340, 5), from(80, 5));
    EXPECT_EQ(at(Side::Bottom, 0, 9), from(0, 79));
    EXPECT_EQ(at(Side::Bottom, 419, 0), from(99, 70));
    // The middle (60 columns) stretched over 380: column 20 + k * 60 / 380.
    EXPECT_EQ(at(Side::Top, 20 + 190, 3), from(20 + 29, 3));
    // The sides tile the picture's 40 middle rows down.
    EXPECT_EQ(at(Side::Left, 4, 0), from(4, 30));
    EXPECT_EQ(at(Side::Left, 4, 45), from(4, 35));
    EXPECT_EQ(at(Side::Right, 9, 299), from(99, 30 + 299 % 40));
    // Colours never exceed their alpha, so the windows take valid premultiplied pixels.
    for (Side side : { Side::Top, Side::Bottom, Side::Left, Side::Right }) {
        const Bitmap& image = *images.part(side);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const Color p = image.pixel(x, y);
                const Color alpha = p >> 24;
                ASSERT_TRUE(((p >> 16) & 0xFF) <= alpha && ((p >> 8) & 0xFF) <= alpha && (p & 0xFF) <= alpha);
            }
        }
    }
    // Stretched sides: the band's first and last rows at the side's ends.
    store.layerFrame.fullStretch = true;
    images.build(frame(), source(), 420, 340);
    EXPECT_EQ(at(Side::Left, 4, 0), from(4, 30));
    EXPECT_EQ(at(Side::Left, 4, 299), from(4, 69));
}

TEST_F(LayeredSkin, LowFramesCutTheBottomBandAndLeaveNoSides)
{
    LayeredBorderImages images;
    images.build(frame(), source(), 200, 35);
    EXPECT_EQ(images.partSize(Side::Bottom), (tk::Size { 200, 5 }));
    // The bottom band loses its top rows: its last row is still the picture's last.
    EXPECT_EQ(images.part(Side::Bottom)->pixel(5, 4), shownPixel(5, 79));
    EXPECT_EQ(images.part(Side::Bottom)->pixel(5, 0), shownPixel(5, 75));
    EXPECT_EQ(images.part(Side::Left), nullptr);
    EXPECT_EQ(images.part(Side::Right), nullptr);
    for (const int height : { 30, 10, 0, -8 }) {
        images.build(frame(), source(), 200, height);
        EXPECT_EQ(images.part(Side::Bottom), nullptr) << height;
        EXPECT_EQ(images.part(Side::Left), nullptr) << height;
    }
}

TEST_F(LayeredSkin, PictureWithoutMiddleRowsLeavesTheSidesClear)
{
    // Top and bottom bands meet: the sides have no rows to tile from, and are not tiled.
    store.layerFrame.leftBottomPoint = { 20, 30 };
    store.layerFrame.rightBottomPoint = { 80, 30 };
    LayeredBorderImages images;
    images.build(frame(), source(), 420, 340);
    ASSERT_NE(images.part(Side::Left), nullptr);
    EXPECT_EQ(images.partSize(Side::Top).height + images.partSize(Side::Bottom).height, 80);
    EXPECT_EQ(images.part(Side::Left)->pixel(5, 100), 0u);
}

TEST_F(LayeredSkin, ResizingKeepsThePartsANewSizeLeavesAlone)
{
    LayeredBorderImages images;
    images.build(frame(), source(), 420, 340);
    EXPECT_EQ(images.partsMade(), 4);
    const Bitmap* left = images.part(Side::Left);
    images.build(frame(), source(), 420, 340);
    EXPECT_EQ(images.partsMade(), 0);
    // Wider: the bands only; higher: the sides only.
    images.build(frame(), source(), 430, 340);
    EXPECT_EQ(images.partsMade(), 2);
    EXPECT_EQ(images.part(Side::Left), left);
    images.build(frame(), source(), 430, 350);
    EXPECT_EQ(images.partsMade(), 2);
    EXPECT_EQ(images.partSize(Side::Left).height, 310);
    // Another source (the inactive look) makes everything again, and the images follow it.
    Bitmap other;
    other.setSize(100, 80);
    other.clear(0x80404040);
    images.build(frame(), other, 430, 350);
    EXPECT_EQ(images.partsMade(), 4);
    EXPECT_EQ(images.part(Side::Top)->pixel(200, 10), 0x80404040u);
    images.invalidateTop();
    images.build(frame(), other, 430, 350);
    EXPECT_EQ(images.partsMade(), 1);
}

} // namespace
} // namespace skin
