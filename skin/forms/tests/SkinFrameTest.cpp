// The skinned frame's geometry and pictures against the frame test skin and small frames made
// here: the layout at a new size, where objects go, the caption row, the hit test through the
// mask, the size limits, the layered border's image sizes and the frame's strips.

#include "skin/data/SkinData.h"
#include "skin/forms/controller/SkinFrame.h"
#include "skin/forms/controller/SkinFramePicture.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/NinePart.h"

#include "FrameTestSkin.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace skin {
namespace {

namespace fs = test::frameskin;

class FrameSkin : public ::testing::Test {
protected:
    void SetUp() override { fs::loadFrameTestSkin(store); }
    SkinFrameLayout layoutAt(int width, int height) const { return skinFrameLayout(store.frame, fs::picture, { width, height }); }

    SkinData store;
};

SkinFrameObject button(StdCommand command, int size = 14)
{
    SkinFrameObject object;
    object.frame.command = command;
    object.kind = SkinObjectKind::Button;
    object.skinRect = { 0, 0, size, size };
    return object;
}

SkinFrameObject captionObject(const tk::Rect& skinRect)
{
    SkinFrameObject object;
    object.frame.inPicture = false;
    object.kind = SkinObjectKind::Caption;
    object.skinRect = skinRect;
    return object;
}

TEST_F(FrameSkin, LayoutMovesWhatLiesRightAndBelowWithTheSize)
{
    const SkinFrameLayout l = layoutAt(200, 100);
    EXPECT_EQ(l.dx, 136);
    EXPECT_EQ(l.dy, 52);
    EXPECT_EQ(l.leftTop, (tk::Point { 12, 28 }));
    EXPECT_EQ(l.rightTop, (tk::Point { 188, 28 }));
    EXPECT_EQ(l.leftBottom, (tk::Point { 12, 92 }));
    EXPECT_EQ(l.rightBottom, (tk::Point { 188, 92 }));
    EXPECT_EQ(l.client, (tk::Rect { 4, 24, 196, 96 }));
    EXPECT_EQ(l.caption, (tk::Rect { 4, 4, 196, 20 }));
    EXPECT_EQ(l.maskRectArea, (tk::Rect { 4, 3, 197, 97 }));
    EXPECT_EQ(l.hitRightBottom, (tk::Point { 193, 93 }));
    EXPECT_TRUE(l.buttons.isEmpty());
    EXPECT_FALSE(l.buttonsInLeft);
}

TEST(SkinFrameLayout, ButtonsRectangleFollowsTheSideOfThePictureItStartsIn)
{
    struct Case {
        tk::Rect buttons;
        tk::Rect placed;
        bool inLeft;
    } cases[] = {
        { { 40, 0, 60, 10 }, { 140, 0, 160, 10 }, false },
        { { 10, 0, 30, 10 }, { 10, 0, 30, 10 }, true },
        // Starting at the middle itself it neither moves nor puts the buttons at the left.
        { { 32, 0, 40, 10 }, { 32, 0, 40, 10 }, false },
    };
    for (const Case& c : cases) {
        FormFrame frame;
        frame.buttonsRect = c.buttons;
        const SkinFrameLayout l = skinFrameLayout(frame, { 64, 48 }, { 164, 48 });
        EXPECT_EQ(l.buttons, c.placed) << c.buttons;
        EXPECT_EQ(l.buttonsInLeft, c.inLeft) << c.buttons;
    }
}

TEST(SkinFrameLayout, ObjectRectanglesFollowTheirCorners)
{
    FormFrame frame;
    frame.leftTopPoint = { 12, 28 };
    frame.rightTopPoint = { 52, 28 };
    frame.leftBottomPoint = { 12, 40 };
    frame.rightBottomPoint = { 52, 40 };
    const tk::Size picture { 64, 48 };
    const SkinFrameLayout l = skinFrameLayout(frame, picture, { 164, 98 });
    struct Case {
        tk::Rect skin;
        tk::Rect placed;
    } cases[] = {
        { { 2, 2, 10, 10 }, { 2, 2, 10, 10 } },         // top-left corner: stays
        { { 54, 2, 62, 10 }, { 154, 2, 162, 10 } },     // top-right corner: moves right
        { { 2, 42, 10, 46 }, { 2, 92, 10, 96 } },       // bottom-left: moves down
        { { 54, 42, 62, 46 }, { 154, 92, 162, 96 } },   // bottom-right: both
        { { 4, 4, 60, 20 }, { 4, 4, 160, 20 } },        // top-left to top-right: wider
        { { 2, 10, 10, 44 }, { 2, 10, 10, 94 } },       // top-left to bottom-left: higher
        { { 4, 42, 60, 46 }, { 4, 92, 160, 96 } },      // bottom-left to bottom-right: wider, down
        { { 4, 4, 60, 46 }, { 4, 4, 160, 96 } },        // top-left to bottom-right: both
        { { 54, 10, 62, 44 }, { 154, 10, 162, 94 } },   // top-right to bottom-right: right, higher
        { { 20, 30, 40, 35 }, { 20, 30, 40, 35 } },     // in the middle: stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(skinObjectRect(c.skin, frame, picture, l), c.placed) << c.skin;
}

TEST_F(FrameSkin, ButtonsStandInTheCaptionRowAndTheCaptionEndsWhereTheyBegin)
{
    const SkinFrameLayout l = layoutAt(200, 100);
    std::vector<SkinFrameObject> objects { button(StdCommand::Minimize), captionObject(fs::caption),
        button(StdCommand::Close), button(StdCommand::Default, 10), button(StdCommand::Maximize) };
    SkinFrameObject hidden = button(StdCommand::RollUp);
    hidden.frame.visible = false;
    objects.push_back(hidden);
    arrangeSkinObjects(objects, store.frame, fs::picture, l);
    // Close, maximize and minimize from the right end leftwards, two pixels apart, then the
    // skin's own button; the hidden roll-up button leaves no gap.
    EXPECT_EQ(objects[2].frame.rect, (tk::Rect { 182, 4, 196, 18 }));
    EXPECT_EQ(objects[4].frame.rect, (tk::Rect { 166, 4, 180, 18 }));
    EXPECT_EQ(objects[0].frame.rect, (tk::Rect { 150, 4, 164, 18 }));
    EXPECT_EQ(objects[3].frame.rect, (tk::Rect { 138, 4, 148, 14 }));
    EXPECT_EQ(objects[1].frame.rect, (tk::Rect { 4, 4, 138, 20 }));
}

TEST_F(FrameSkin, SystemMenuButtonStandsAtTheCaptionsOtherEnd)
{
    const SkinFrameLayout l = layoutAt(200, 100);
    std::vector<SkinFrameObject> objects { captionObject(fs::caption), button(StdCommand::Close),
        button(StdCommand::SysMenu, 10) };
    arrangeSkinObjects(objects, store.frame, fs::picture, l);
    // Centred in the caption's 16 rows; the caption's text begins after it.
    EXPECT_EQ(objects[2].frame.rect, (tk::Rect { 4, 7, 14, 17 }));
    EXPECT_EQ(objects[0].frame.rect, (tk::Rect { 14, 4, 182, 20 }));
    // With the form's icon it takes the icon's size.
    const tk::Size icon { 12, 12 };
    arrangeSkinObjects(objects, store.frame, fs::picture, l, &icon);
    EXPECT_EQ(objects[2].frame.rect, (tk::Rect { 4, 6, 16, 18 }));

    // Buttons at the left: placed rightwards, the system-menu button last.
    FormFrame left = store.frame;
    left.buttonsInLeft = true;
    const SkinFrameLayout leftLayout = skinFrameLayout(left, fs::picture, { 200, 100 });
    arrangeSkinObjects(objects, left, fs::picture, leftLayout);
    EXPECT_EQ(objects[1].frame.rect, (tk::Rect { 4, 4, 18, 18 }));
    EXPECT_EQ(objects[2].frame.rect, (tk::Rect { 20, 4, 30, 14 }));
    EXPECT_EQ(objects[0].frame.rect, (tk::Rect { 34, 4, 196, 20 }));
}

TEST_F(FrameSkin, HitTestAnswersBordersCaptionObjectsAndClient)
{
    const SkinFrameLayout l = layoutAt(200, 100);
    const tk::Rect captionArea { 4, 4, 138, 20 };
    SkinHitTestInput input;
    input.width = 200;
    input.height = 100;
    input.borderWidth = fs::borderWidth;
    input.inCaptionArea = [&](tk::Point p) { return captionArea.contains(p); };
    struct Case {
        tk::Point point;
        int sizable;
        int fixed;
    } cases[] = {
        { { 1, 1 }, hit::TopLeft, hit::Object },
        { { 198, 2 }, hit::TopRight, hit::Object },
        { { 1, 98 }, hit::BottomLeft, hit::Object },
        { { 198, 98 }, hit::BottomRight, hit::Object },
        { { 100, 1 }, hit::Top, hit::Object },
        { { 100, 98 }, hit::Bottom, hit::Object },
        { { 1, 50 }, hit::Left, hit::Object },
        { { 198, 50 }, hit::Right, hit::Object },
        { { 10, 10 }, hit::Caption, hit::Caption },
        { { 150, 10 }, hit::Object, hit::Object },
        { { 100, 22 }, hit::Object, hit::Object },
        { { 100, 50 }, hit::Client, hit::Client },
    };
    for (const Case& c : cases) {
        input.canSize = true;
        EXPECT_EQ(skinHitTest(c.point, l, input), c.sizable) << c.point;
        input.canSize = false;
        EXPECT_EQ(skinHitTest(c.point, l, input), c.fixed) << c.point;
    }
    // A hot object holds the pointer outside the caption and the client area; a rolled-up
    // frame is caption and objects only.
    input.canSize = true;
    input.activeObject = true;
    EXPECT_EQ(skinHitTest({ 1, 50 }, l, input), hit::Object);
    EXPECT_EQ(skinHitTest({ 10, 10 }, l, input), hit::Caption);
    input.activeObject = false;
    input.folded = true;
    EXPECT_EQ(skinHitTest({ 1, 50 }, l, input), hit::Object);
    EXPECT_EQ(skinHitTest({ 10, 10 }, l, input), hit::Caption);
}

// A 20 x 20 mask, black but for its column 2: the window's shape has a notch of transparent
// pixels one column in from its left edge.
struct NotchedMask {
    NotchedMask()
    {
        mask.setSize(20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                mask.setPixel(x, y, x == 2 ? 0xFFFFFFFF : 0xFF000000);
        frame.leftTopPoint = { 8, 8 };
        frame.rightTopPoint = { 12, 8 };
        frame.leftBottomPoint = { 8, 12 };
        frame.rightBottomPoint = { 12, 12 };
        frame.clientRect = { 8, 8, 12, 12 };
        frame.maskRectArea = { 8, 8, 12, 12 };
        frame.hitTestLeftTopPoint = { 1, 1 };
        frame.hitTestRightTopPoint = { 18, 1 };
        frame.hitTestLeftBottomPoint = { 1, 18 };
        frame.hitTestRightBottomPoint = { 18, 18 };
        layout = skinFrameLayout(frame, { 20, 20 }, { 20, 20 });
        const SkinCut cut { frame.leftTopPoint, frame.rightTopPoint, frame.leftBottomPoint, frame.rightBottomPoint,
            frame.maskRectArea };
        createMaskBorderImages({ left, top, right, bottom }, mask, cut, cut, 20);
    }
    MaskStrips strips() const { return { &top, &left, &right, &bottom }; }

    Bitmap mask;
    Bitmap top;
    Bitmap left;
    Bitmap right;
    Bitmap bottom;
    FormFrame frame;
    SkinFrameLayout layout;
};

TEST(SkinFrameMask, PointsLieInTheShapeOnBlackPixelsOfTheirStrip)
{
    const NotchedMask m;
    struct Case {
        tk::Point point;
        bool inside;
    } cases[] = {
        { { 10, 10 }, true },  // the mask rectangle
        { { 2, 10 }, false },  // the notch, in the left strip
        { { 3, 10 }, true },
        { { 2, 3 }, false },   // the notch, in the top strip
        { { 15, 10 }, true },  // the right strip
        { { 10, 15 }, true },  // the bottom strip
        { { -1, 10 }, false }, // off every strip
        { { 10, 25 }, false },
        { { std::numeric_limits<int>::min(), std::numeric_limits<int>::max() }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(pointInSkinMask(c.point, m.layout, m.strips()), c.inside) << c.point;
}

TEST(SkinFrameMask, BorderHitOnlyWhereAPointBorderWidthAwayLeavesTheShape)
{
    const NotchedMask m;
    SkinHitTestInput input;
    input.width = 20;
    input.height = 20;
    input.borderWidth = 3;
    input.inMask = [&](tk::Point p) { return pointInSkinMask(p, m.layout, m.strips()); };
    // Three pixels left of (5, 10) lies the notch: the sizing edge; from (6, 10) every point
    // three pixels away is in the shape.
    EXPECT_EQ(skinHitTest({ 5, 10 }, m.layout, input), hit::Left);
    EXPECT_EQ(skinHitTest({ 6, 10 }, m.layout, input), hit::Object);
    // Without the mask both are inside the window.
    input.inMask = nullptr;
    EXPECT_EQ(skinHitTest({ 5, 10 }, m.layout, input), hit::Object);
}

TEST(SkinFrameLimits, SizesFollowTheSkinAndTheFormsLimits)
{
    const SkinSizeInput skin { { 64, 48 }, { 4, 24, 60, 44 }, 0, 0, true };
    const FrameState normal;
    FrameState rolledUp;
    rolledUp.rolledUp = true;
    struct Case {
        SizeLimits limits;
        int formMinWidth;
        int formMinHeight;
        const FrameState* state;
        tk::Size minimum;
    } cases[] = {
        { {}, 0, 0, &normal, { 64, 28 } },
        { { .minClientWidth = 100, .minClientHeight = 50 }, 0, 0, &normal, { 108, 78 } },
        { { .minWidth = 80 }, 0, 0, &normal, { 80, 28 } },
        { { .minWidth = 50 }, 70, 0, &normal, { 70, 28 } },
        { { .minWidth = 50 }, 30, 0, &normal, { 50, 28 } },
        { {}, 0, 40, &normal, { 64, 40 } },
        { { .minHeight = 60 }, 0, 40, &normal, { 64, 60 } },
        { { .minHeight = 60 }, 0, 0, &rolledUp, { 64, 28 } },
        { { .minClientHeight = 50 }, 0, 0, &rolledUp, { 64, 28 } },
    };
    for (const Case& c : cases) {
        SkinSizeInput input = skin;
        input.formMinWidth = c.formMinWidth;
        input.formMinHeight = c.formMinHeight;
        EXPECT_EQ(skinMinimumSize(c.limits, *c.state, input), c.minimum)
            << c.limits.minWidth << " " << c.limits.minHeight << " " << c.formMinWidth << " " << c.formMinHeight;
    }
    const tk::Size monitor { 1024, 768 };
    EXPECT_EQ(skinMaximumSize({ .maxClientWidth = 200, .maxClientHeight = 100 }, normal, skin, monitor),
        (tk::Size { 208, 128 }));
    EXPECT_EQ(skinMaximumSize({ .maxWidth = 300 }, normal, skin, monitor), (tk::Size { 300, 768 }));
    SkinSizeInput notSkinnable = skin;
    notSkinnable.skinnableForm = false;
    EXPECT_EQ(skinMaximumSize({ .maxClientWidth = 200 }, normal, notSkinnable, monitor), (tk::Size { 1024, 768 }));
    // A client rectangle larger than the picture gives no negative size.
    const SkinSizeInput hostile { { 64, 48 }, { -100000, -100000, 100000, 100000 }, 0, 0, true };
    const tk::Size minimum = skinMinimumSize({ .minClientWidth = 5, .minClientHeight = 5 }, normal, hostile);
    EXPECT_GE(minimum.width, 0);
    EXPECT_GE(minimum.height, 0);
}

TEST_F(FrameSkin, DamagedCutGivesNoStripsAndNoShape)
{
    const tk::Size size { 100, 60 };
    SkinFrameLayout layout = layoutAt(size.width, size.height);
    EXPECT_TRUE(skinCutFits(store.frame, store.frame.clientRect, fs::picture, layout, layout.client, size));
    EXPECT_TRUE(skinCutFits(store.frame, store.frame.maskRectArea, fs::picture, layout, layout.maskRectArea, size));
    // A client rectangle beyond the picture, points crossing out of the form, a form smaller
    // than its borders.
    FormFrame beyond = store.frame;
    beyond.clientRect = { 4, 24, 600, 44 };
    EXPECT_FALSE(skinCutFits(beyond, beyond.clientRect, fs::picture, layout, layout.client, size));
    FormFrame crossing = store.frame;
    crossing.rightTopPoint = { -52, 28 };
    EXPECT_FALSE(skinCutFits(crossing, crossing.clientRect, fs::picture,
        skinFrameLayout(crossing, fs::picture, size), layout.client, size));
    const SkinFrameLayout tiny = layoutAt(20, 10);
    EXPECT_FALSE(skinCutFits(store.frame, store.frame.clientRect, fs::picture, tiny, tiny.client, { 20, 10 }));

    // Strips painted for a sound cut are dropped when the cut no longer fits.
    SkinFrameImages images;
    paintSkinFrameImages(images, store, layout, size, true, {});
    EXPECT_FALSE(images.top.empty());
    store.frame.clientRect = beyond.clientRect;
    layout = layoutAt(size.width, size.height);
    paintSkinFrameImages(images, store, layout, size, true, {});
    EXPECT_TRUE(images.top.empty() && images.left.empty() && images.right.empty() && images.bottom.empty());
}

TEST(LayeredBorderSizes, BandsNeverTurnNegative)
{
    const tk::Size source { 100, 80 };
    const tk::Rect client { 8, 25, 92, 60 };
    const auto sizes = [&](int width, int height) {
        return layeredBorderSizes(source, { 10, 20 }, { 90, 25 }, { 10, 60 }, { 90, 55 }, client, width, height);
    };
    const LayeredBorderSizes roomy = sizes(300, 200);
    EXPECT_EQ(roomy.top, (tk::Size { 300, 25 }));
    EXPECT_EQ(roomy.bottom, (tk::Size { 300, 25 }));
    EXPECT_EQ(roomy.bottomCut, 0);
    EXPECT_EQ(roomy.left, (tk::Size { 8, 150 }));
    EXPECT_EQ(roomy.right, (tk::Size { 8, 150 }));
    // Both bands do not fit: the bottom one loses its top rows, the sides have none.
    const LayeredBorderSizes tight = sizes(300, 40);
    EXPECT_EQ(tight.bottom, (tk::Size { 300, 15 }));
    EXPECT_EQ(tight.bottomCut, 10);
    EXPECT_EQ(tight.left, (tk::Size {}));
    // Lower than the top band: an empty bottom band rather than a negative one.
    for (const int height : { 10, 0, -5 }) {
        const LayeredBorderSizes low = sizes(300, height);
        EXPECT_EQ(low.bottom.height, 0) << height;
        EXPECT_EQ(low.left, (tk::Size {})) << height;
        EXPECT_GE(low.top.width, 0);
    }
}

TEST_F(FrameSkin, StripsCopyTheCornersStretchTheTopAndTileTheSides)
{
    const tk::Size size { 100, 60 };
    SkinFrameImages images;
    paintSkinFrameImages(images, store, layoutAt(size.width, size.height), size, true, {});
    Bitmap window;
    window.setSize(size.width, size.height);
    window.clear(0);
    composeSkinFrame(window, images, size);
    const auto rgb = [&](int x, int y) { return window.pixel(x, y) & 0xFFFFFF; };
    const auto source = [](int x, int y) { return fs::framePixel(x, y) & 0xFFFFFF; };
    // The corners as they are.
    EXPECT_EQ(rgb(0, 0), source(0, 0));
    EXPECT_EQ(rgb(11, 23), source(11, 23));
    EXPECT_EQ(rgb(99, 0), source(63, 0));
    EXPECT_EQ(rgb(99, 59), source(63, 47));
    EXPECT_EQ(rgb(0, 59), source(0, 47));
    // The left side's middle rows (28 to 40 of the picture) repeat from the strip's top, 12
    // rows each time; the 4 rows above and below them keep their place at the strip's ends.
    EXPECT_EQ(rgb(0, 24), source(0, 24));
    EXPECT_EQ(rgb(0, 28), source(0, 32));
    EXPECT_EQ(rgb(0, 36), source(0, 28));
    EXPECT_EQ(rgb(0, 40), source(0, 32));
    EXPECT_EQ(rgb(0, 52), source(0, 40));
    // The top band's middle is stretched: its blue tells the top band, its red grows.
    EXPECT_EQ(blueOf(rgb(50, 10)), 200);
    EXPECT_LT(redOf(rgb(30, 10)), redOf(rgb(70, 10)));
    // The client area is left to the form.
    EXPECT_EQ(rgb(50, 40), 0u);

    // Inactive, the skin turns the frame grey.
    paintSkinFrameImages(images, store, layoutAt(size.width, size.height), size, false, {});
    composeSkinFrame(window, images, size);
    EXPECT_EQ(redOf(rgb(50, 10)), greenOf(rgb(50, 10)));
    EXPECT_EQ(greenOf(rgb(50, 10)), blueOf(rgb(50, 10)));
}

} // namespace
} // namespace skin
