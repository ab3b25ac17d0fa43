/*
 * Pins down the rules behind button and check box states by calling free functions with plain
 * values, so no window, message or timer takes part. The animation tests play the timer's part:
 * each tick's result is fed back as the next tick's input until the tick reports a stop. The
 * remaining tests mostly run tables of inputs against expected faces, glyph numbers, check states
 * and rectangles.
 */
#include "skin/controls/ButtonState.h"

#include "skin/graphics/EffectBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using skin::FaceState;
using skin::ButtonLook;
using skin::CheckState;

TEST(ButtonState, AMorphRunTakesFiveStepsAndNeverLeavesZeroToOne)
{
    double factor = 0;
    std::vector<double> steps;
    for (;;) {
        const skin::MorphTick tick = skin::morphTick(factor, true);
        factor = tick.factor;
        // The stop comes on a tick of its own: the fifth tick reaches 1, the sixth leaves it there
        // and reports the stop. Breaking before the push keeps that sixth tick out of the count.
        if (tick.stop)
            break;
        steps.push_back(factor);
    }
    // Fatal on purpose, since front() and back() below are undefined on an empty vector.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_NEAR(steps.front(), 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(steps.back(), 1.0);
    EXPECT_DOUBLE_EQ(factor, 1.0);

    // Back to the normal look, ending exactly at 0; from anywhere outside 0..1 the next
    // factor is inside it again.
    int back = 0;
    // Starts from the 1.0 the first run left behind. The same factor is passed twice per round,
    // once to test for the stop and once to step, which works because the result depends only on
    // the arguments.
    while (!skin::morphTick(factor, false).stop) {
        factor = skin::morphTick(factor, false).factor;
        ++back;
    }
    EXPECT_EQ(back, 5);
    EXPECT_DOUBLE_EQ(factor, 0.0);
    for (double outside : { -0.3, -1e-12, 1.0000001, 7.0 })
        for (bool active : { true, false }) {
            const double next = skin::morphTick(outside, active).factor;
            EXPECT_GE(next, 0.0) << outside;
            EXPECT_LE(next, 1.0) << outside;
        }
    // Floating steps that land just short of 1 still finish at exactly 1.
    EXPECT_DOUBLE_EQ(skin::morphTick(0.8000000001, true).factor, 1.0);
}

// A factor outside 0..1 blends as the nearest end: never past the incoming picture, never
// away from it.
TEST(ButtonState, MorphBlendsClampTheirFactor)
{
    skin::EffectBitmap incoming(4, 1);
    for (int x = 0; x < 4; ++x)
        incoming.setPixel(x, 0, 0xC08040);
    // morphImages writes its result into the first bitmap, so each call builds a fresh one; a
    // reused bitmap would carry one blend into the next.
    const auto blended = [&](double factor, skin::MorphKind kind) {
        skin::EffectBitmap current(4, 1);
        for (int x = 0; x < 4; ++x)
            current.setPixel(x, 0, 0x204060);
        skin::morphImages(current, incoming, factor, kind);
        std::vector<std::uint32_t> pixels;
        for (int x = 0; x < 4; ++x)
            pixels.push_back(current.pixel(x, 0));
        return pixels;
    };
    for (skin::MorphKind kind : { skin::MorphKind::Default, skin::MorphKind::Gradient, skin::MorphKind::LeftSlide,
             skin::MorphKind::Push }) {
        EXPECT_EQ(blended(1.8, kind), blended(1.0, kind)) << int(kind);
        EXPECT_EQ(blended(-0.2, kind), blended(0.0, kind)) << int(kind);
    }
    // The comparisons above would also hold if both sides were wrong alike, so one end is tied to
    // a known colour: at 0 the current picture stays as it was.
    EXPECT_EQ(blended(-0.2, skin::MorphKind::Default), (std::vector<std::uint32_t>(4, 0x204060)));
}

TEST(ButtonState, AnimationFramesLieSideBySideOrStackedAndNeedACountOfAtLeastOne)
{
    const tk::Rect look { 0, 0, 20, 10 };
    struct Case {
        tk::Rect strip;
        int count;
        int frame;
        tk::Rect expected;
    };
    // Frames count from 1 and take their size from the look, 20 x 10. In the 80 x 10 strip frame 4
    // starts at 3 * 20 = 60; the 20 x 30 strip is stacked, so frame 2 of 3 covers y 10 to 20. In
    // the last row 22 pixels shared by 40 frames leave less than one pixel each, which counts as
    // no frame.
    const Case cases[] = {
        { { 0, 20, 80, 30 }, 4, 1, { 0, 20, 20, 30 } },
        { { 0, 20, 80, 30 }, 4, 4, { 60, 20, 80, 30 } },
        { { 5, 0, 25, 30 }, 3, 2, { 5, 10, 25, 20 } },
        // No frames to draw: the plain look shows.
        { { 0, 20, 80, 30 }, 0, 1, {} },
        { { 0, 20, 80, 30 }, -1, 1, {} },
        { { 0, 20, 80, 30 }, 4, 0, {} },
        { { 0, 20, 80, 30 }, 4, 5, {} },
        { { 0, 20, 22, 30 }, 40, 1, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::animationFrameRect(c.strip, look, c.count, c.frame), c.expected)
            << c.count << " frame " << c.frame;
}

TEST(ButtonState, FrameAnimationRunsThroughEveryFrameAndStops)
{
    std::vector<int> forward;
    int frame = 1;
    for (;;) {
        const skin::FrameTick tick = skin::frameTick(frame, 3, true);
        frame = tick.frame;
        // Unlike the morph test, the stopping tick is recorded too. It lands one past the last
        // frame, 4 of 3 here and 0 on the way back, and animationFrameRect gives an empty
        // rectangle for such numbers.
        forward.push_back(frame);
        if (tick.stop)
            break;
    }
    EXPECT_EQ(forward, (std::vector<int> { 2, 3, 4 }));
    std::vector<int> backward;
    frame = 3;
    for (;;) {
        const skin::FrameTick tick = skin::frameTick(frame, 3, false);
        frame = tick.frame;
        backward.push_back(frame);
        if (tick.stop)
            break;
    }
    EXPECT_EQ(backward, (std::vector<int> { 2, 1, 0 }));
    for (int count : { 0, -1 })
        EXPECT_TRUE(skin::frameTick(1, count, true).stop) << count;
}

TEST(ButtonState, FaceAndGlyphFollowTheState)
{
    struct Case {
        ButtonLook look;
        bool skinned;
        FaceState face;
    };
    // Being down is not enough for the Down face: it also takes the mouse over the button, a
    // group, or the focus without a held mouse button. The downState flag counts only when the
    // second column, skinned, is true.
    const Case cases[] = {
        { {}, false, FaceState::Normal },
        { { .mouseIn = true }, false, FaceState::Active },
        { { .focused = true }, false, FaceState::Active },
        { { .down = true, .mouseIn = true }, false, FaceState::Down },
        { { .down = true, .grouped = true }, false, FaceState::Down },
        { { .down = true, .focused = true }, false, FaceState::Down },
        // Held and dragged off while focused: the face is up until the mouse comes back.
        { { .down = true, .focused = true, .mouseDown = true }, false, FaceState::Active },
        { { .down = true }, false, FaceState::Normal },
        { { .downState = true }, true, FaceState::Down },
        { { .downState = true }, false, FaceState::Normal },
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::faceState(c.look, c.skinned), c.face);

    // The last argument is the number of glyphs available. A state whose glyph is beyond it falls
    // back to the first: glyph 3 with only 2 available gives 1.
    EXPECT_EQ(skin::glyphNumber(true, true, true, 3), 3);
    EXPECT_EQ(skin::glyphNumber(true, true, true, 2), 1);
    EXPECT_EQ(skin::glyphNumber(false, true, true, 4), 4);
    EXPECT_EQ(skin::glyphNumber(false, true, true, 3), 1);
    EXPECT_EQ(skin::glyphNumber(false, false, false, 2), 2);
    EXPECT_EQ(skin::glyphNumber(false, false, false, 1), 1);
}

TEST(CheckState, ClicksCycleAndARadioButtonNeverUnchecksItself)
{
    // Each click starts from the state the previous one returned; three clicks are enough to go
    // once round the longest cycle.
    const auto run = [](CheckState state, bool allowGrayed, bool radio) {
        std::vector<CheckState> states;
        for (int i = 0; i < 3; ++i)
            states.push_back(state = skin::clickedState(state, allowGrayed, radio));
        return states;
    };
    EXPECT_EQ(run(CheckState::Unchecked, true, false),
        (std::vector { CheckState::Grayed, CheckState::Checked, CheckState::Unchecked }));
    EXPECT_EQ(run(CheckState::Unchecked, false, false),
        (std::vector { CheckState::Checked, CheckState::Unchecked, CheckState::Checked }));
    // For a radio button allowGrayed has no effect: the first click goes straight to Checked.
    EXPECT_EQ(run(CheckState::Unchecked, true, true),
        (std::vector { CheckState::Checked, CheckState::Checked, CheckState::Checked }));

    // Grayed already counts as not checked, so asking for false leaves it alone; only Checked
    // drops to Unchecked.
    EXPECT_EQ(skin::stateForChecked(CheckState::Grayed, false), CheckState::Grayed);
    EXPECT_EQ(skin::stateForChecked(CheckState::Grayed, true), CheckState::Checked);
    EXPECT_EQ(skin::stateForChecked(CheckState::Checked, false), CheckState::Unchecked);

    // The default height of 25 puts the box at (3, 5).
    EXPECT_EQ(skin::checkBoxRect(25), (tk::Rect { 3, 5, 17, 19 }));
}

} // namespace
