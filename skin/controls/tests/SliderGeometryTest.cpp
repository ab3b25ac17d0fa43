/*
 * Checks the slider's arithmetic without a window: layout, conversion between values and pixel
 * offsets, ticks, jumps, hit testing and the pieces of the ruler. A range gives the limits, the
 * increment and whether movement is smooth; a track gives the orientation, the control's height,
 * the thumb's travel and the thumb's height. Offsets are measured from the control's edge, so the
 * thumb travels from the 6 px margin to 6 plus the travel. Most tests share one slider and use
 * numbers that can be worked out by hand, and others push the same functions to empty, negative
 * and extreme input.
 */
#include "skin/controls/SliderGeometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using skin::JumpMode;
using skin::SliderOrientation;
using skin::SliderRange;
using skin::SliderTrack;

// The application's slider: 218 x 25, 0 .. 255, the default 10 x 15 two-state thumb and the
// 10 x 7 ruler image.
skin::SliderLayoutInput applicationSlider()
{
    skin::SliderLayoutInput in;
    in.width = 218;
    in.height = 25;
    // The ruler's length is the width less a 6 px margin at both ends: 218 - 12 = 206.
    in.ruler = { skin::defaultRulerLength(SliderOrientation::Horizontal, 218, 25), 7 };
    in.horizontalThumb = { 10, 15 };
    in.verticalThumb = { 31, 7 };
    // Both states lie side by side in the thumb image, so a 10 px image gives a thumb 5 px wide.
    in.states = 2;
    in.numThumbStates = 2;
    return in;
}

const SliderRange applicationRange { 0, 255, 10, true };
// The travel is the ruler's length less one thumb width: 206 - 5 = 201.
const SliderTrack applicationTrack { SliderOrientation::Horizontal, 25, 201, 15 };

TEST(SliderGeometry, TheApplicationsSliderLaysOutRulerThumbAndTicks)
{
    const skin::SliderLayoutInput in = applicationSlider();
    EXPECT_EQ(in.ruler.width, 206);
    const skin::SliderLayout layout = skin::layoutSlider(in);
    // The 7 px ruler is centred on the 15 px thumb: 6 + (15 - 7) / 2 = 10. The tick area starts 1
    // px under the thumb's bottom edge at 21 and ends 1 px above the control's.
    EXPECT_EQ(layout.rulerOrigin, (tk::Point { 6, 10 }));
    EXPECT_EQ(layout.thumb, (tk::Rect { 6, 6, 11, 21 }));
    EXPECT_EQ(layout.pointsRect, (tk::Rect { 6, 22, 212, 24 }));

    EXPECT_EQ(skin::valueToOffset(applicationRange, applicationTrack, 0), 6);
    EXPECT_EQ(skin::valueToOffset(applicationRange, applicationTrack, 255), 207);
    EXPECT_EQ(skin::offsetToValue(applicationRange, applicationTrack, 207), 255);
    // Offsets beyond either end of the travel are clamped to the limits of the range.
    EXPECT_EQ(skin::offsetToValue(applicationRange, applicationTrack, 400), 255);
    EXPECT_EQ(skin::offsetToValue(applicationRange, applicationTrack, -50), 0);

    const std::vector<skin::SliderTick> ticks = skin::sliderTicks(applicationRange, applicationTrack, 10);
    // The multiples 0 to 250 make 26 ticks, and the maximum, which is off the grid, adds one more.
    ASSERT_EQ(ticks.size(), 27u);
    EXPECT_EQ(ticks[1].value, 10);
    EXPECT_EQ(ticks[25].value, 250);
    EXPECT_EQ(ticks.back().value, 255);
    EXPECT_TRUE(ticks.front().extreme && ticks.back().extreme);
    EXPECT_FALSE(ticks[1].extreme);
    EXPECT_EQ(ticks.back().offset, 207);
}

TEST(SliderGeometry, TicksThinOutUntilTheyStandFourPixelsApart)
{
    // 100 ticks of 1 on 201 px would stand 2 px apart: every second one is kept.
    const std::vector<skin::SliderTick> ticks = skin::sliderTicks({ 0, 100, 1, true }, applicationTrack, 1);
    ASSERT_EQ(ticks.size(), 51u);
    EXPECT_EQ(ticks[1].value, 2);
    // A huge range is thinned without counting up one multiple at a time, and a ruler with
    // no length keeps only its ends.
    const SliderRange huge { std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1, true };
    // 201 px hold about 50 gaps of 4 px, which with both ends bounds the count however wide the
    // range is.
    EXPECT_LE(skin::sliderTicks(huge, applicationTrack, 1).size(), 52u);
    EXPECT_LE(skin::sliderTicks(huge, { SliderOrientation::Horizontal, 25, 0, 15 }, 1).size(), 2u);
    // A tick step of 0 yields no ticks at all, not even the two ends.
    EXPECT_TRUE(skin::sliderTicks(applicationRange, applicationTrack, 0).empty());
}

TEST(SliderGeometry, JumpsStepOnTheGridOfTheIncrement)
{
    struct Case {
        int from;
        JumpMode mode;
        int expected;
    };
    // The results fit rounding to the nearest multiple, halves to the even one, before stepping:
    // 25 counts as 20, so Prior gives 10 and Next 30, while 35 counts as 40, so Prior gives 30.
    // Targets off the range are clamped: 250 goes to 255 and 5 to 0.
    const Case cases[] = {
        { 25, JumpMode::Next, 30 }, { 25, JumpMode::Prior, 10 }, { 35, JumpMode::Prior, 30 }, { 250, JumpMode::Next, 255 },
        { 5, JumpMode::Prior, 0 }, { 100, JumpMode::Home, 0 }, { 100, JumpMode::End, 255 }, { 42, JumpMode::None, 42 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::jumpTarget(applicationRange, c.from, c.mode), c.expected) << c.from;

    // The extremes of int neither overflow nor leave the range.
    const SliderRange wide { std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1'000'000'000, true };
    EXPECT_EQ(skin::jumpTarget(wide, std::numeric_limits<int>::max() - 5, JumpMode::Next), wide.maxValue);
    EXPECT_EQ(skin::jumpTarget(wide, std::numeric_limits<int>::min() + 5, JumpMode::Prior), wide.minValue);
}

TEST(SliderGeometry, ZeroSpansAndShortRulersNeverDivideByZero)
{
    // With minimum equal to maximum there is no span to divide by: the thumb stays at the margin
    // and any offset tried gives the single value.
    const SliderRange empty { 40, 40, 10, true };
    EXPECT_EQ(skin::valueToOffset(empty, applicationTrack, 40), 6);
    EXPECT_EQ(skin::offsetToValue(empty, applicationTrack, 100), 40);
    // A ruler shorter than the thumb leaves a negative travel, which acts like none: the thumb
    // stays at 6 and the value is the minimum.
    const SliderTrack noTravel { SliderOrientation::Horizontal, 25, -3, 15 };
    EXPECT_EQ(skin::offsetToValue(applicationRange, noTravel, 100), 0);
    EXPECT_EQ(skin::valueToOffset(applicationRange, noTravel, 255), 6);
    EXPECT_EQ(skin::snapThumbOffset(applicationRange, noTravel, 100), 6);
    // The span of this range is 2^32 - 1, which doesn't fit in an int, yet both ends must still
    // convert exactly.
    const SliderRange wide { std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 10, true };
    EXPECT_EQ(skin::offsetToValue(wide, applicationTrack, 207), wide.maxValue);
    EXPECT_EQ(skin::offsetToValue(wide, applicationTrack, 6), wide.minValue);
    EXPECT_EQ(skin::valueToOffset(wide, applicationTrack, wide.maxValue), 207);
}

TEST(SliderGeometry, WithoutSmoothMovementADragSnapsToTheIncrement)
{
    const SliderRange stepped { 0, 255, 10, false };
    // The sweep starts before the margin and runs past the last offset, 207, so clamped offsets
    // are covered too. The maximum is allowed although 255 is no multiple of 10.
    for (int offset = 0; offset < 220; ++offset) {
        const int value = skin::offsetToValue(stepped, applicationTrack, offset);
        EXPECT_TRUE(value % 10 == 0 || value == 255) << offset << " gives " << value;
        const int snapped = skin::snapThumbOffset(stepped, applicationTrack, offset);
        EXPECT_EQ(snapped, skin::valueToOffset(stepped, applicationTrack, value)) << offset;
    }
}

TEST(SliderGeometry, VerticalSlidersGrowUpwards)
{
    // The ruler is 150 - 12 = 138 px long, and less the thumb's 7 px it leaves a travel of 131.
    // The maximum therefore sits at 6 and the minimum at 6 + 131 = 137.
    const SliderTrack track { SliderOrientation::Vertical, 150, 131, 7 };
    EXPECT_EQ(skin::valueToOffset(applicationRange, track, 255), 6);
    EXPECT_EQ(skin::valueToOffset(applicationRange, track, 0), 150 - 6 - 7);
    EXPECT_EQ(skin::offsetToValue(applicationRange, track, 6), 255);
    // A point above a vertical thumb asks for a larger value, while one left of a horizontal thumb
    // asks for a smaller one. A point on the thumb is no jump.
    EXPECT_EQ(skin::hitKind(SliderOrientation::Vertical, { 6, 50, 21, 57 }, { 10, 20 }), JumpMode::Next);
    EXPECT_EQ(skin::hitKind(SliderOrientation::Vertical, { 6, 50, 21, 57 }, { 10, 80 }), JumpMode::Prior);
    EXPECT_EQ(skin::hitKind(SliderOrientation::Horizontal, { 50, 6, 55, 21 }, { 20, 10 }), JumpMode::Prior);
    EXPECT_EQ(skin::hitKind(SliderOrientation::Horizontal, { 50, 6, 55, 21 }, { 52, 10 }), JumpMode::None);

    skin::SliderLayoutInput in = applicationSlider();
    in.orientation = SliderOrientation::Vertical;
    in.width = 40;
    in.height = 150;
    in.ruler = { 7, skin::defaultRulerLength(SliderOrientation::Vertical, 40, 150) };
    const skin::SliderLayout layout = skin::layoutSlider(in);
    // The 31 px image holds two states, and the division drops the odd pixel: 15 px wide, from 6
    // to 21.
    EXPECT_EQ(layout.thumb, (tk::Rect { 6, 6, 21, 13 }));
    EXPECT_EQ(layout.rulerOrigin, (tk::Point { 10, 6 }));
    EXPECT_EQ(layout.pointsRect, (tk::Rect { 22, 6, 39, 144 }));
    // Under 12 px the ruler has no length rather than a negative one.
    EXPECT_EQ(skin::defaultRulerLength(SliderOrientation::Vertical, 40, 9), 0);
}

TEST(SliderGeometry, EdgeSizesMustLeaveAMiddleInTheRulerImage)
{
    struct Case {
        int edge;
        int imageLength;
        bool accepted;
    };
    // An edge is accepted if it isn't negative and two of them leave at least one pixel: 3 + 3
    // fits in 7, but 5 + 5 uses up all of 10.
    const Case cases[] = { { 5, 10, false }, { 4, 10, true }, { 0, 10, true }, { -1, 10, false }, { 3, 7, true },
        { 4, 7, false } };
    for (const Case& c : cases)
        EXPECT_EQ(skin::edgeSizeAccepted(c.edge, c.imageLength), c.accepted) << c.edge << " of " << c.imageLength;
}

TEST(SliderGeometry, TheDefaultRulerTilesTheMiddleAndKeepsBothEnds)
{
    const std::vector<skin::RulerPiece> pieces = skin::defaultRulerPieces(206, 10, 2);
    // The first piece joins the left edge to one 6 px middle, 32 middles follow from 8 to 200, and
    // the last piece takes the image's final 6 px: 1 + 32 + 1 = 34.
    ASSERT_EQ(pieces.size(), 34u);
    EXPECT_EQ(pieces.front(), (skin::RulerPiece { 0, 0, 8 }));
    EXPECT_EQ(pieces[1], (skin::RulerPiece { 8, 2, 6 }));
    EXPECT_EQ(pieces[32], (skin::RulerPiece { 194, 2, 6 }));
    EXPECT_EQ(pieces.back(), (skin::RulerPiece { 200, 4, 6 }));
    // The pieces must follow each other without gap or overlap, so each one starts where the
    // lengths before it end.
    int covered = 0;
    for (const skin::RulerPiece& piece : pieces) {
        EXPECT_EQ(piece.destination, covered);
        covered += piece.length;
    }
    EXPECT_EQ(covered, 206);

    // An image with no middle part is copied once; nothing reaches past ruler or image.
    EXPECT_EQ(skin::defaultRulerPieces(206, 4, 2), (std::vector<skin::RulerPiece> { { 0, 0, 4 } }));
    EXPECT_EQ(skin::defaultRulerPieces(3, 10, 2), (std::vector<skin::RulerPiece> { { 0, 0, 3 } }));
    EXPECT_TRUE(skin::defaultRulerPieces(0, 10, 2).empty());
    EXPECT_TRUE(skin::defaultRulerPieces(206, 0, 2).empty());
}

} // namespace
