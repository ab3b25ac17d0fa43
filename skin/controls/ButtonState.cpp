/*
 * Computes, with no window at hand, what the skinned buttons and check boxes show next. Apart from
 * morphImages, which hands the blend to the bitmap it changes, the functions work on plain values
 * and keep no state: the caller stores the factor or frame that morphTick or frameTick returns,
 * passes it in again on the next tick, and ends its timer when stop is set. The frame from
 * frameTick is meant for animationFrameRect, which answers an empty rectangle for a frame past
 * either end.
 */
#include "skin/controls/ButtonState.h"

#include "skin/graphics/EffectBitmap.h"

#include <algorithm>

namespace skin {

namespace {

// Sums of steps drift by rounding: a factor within a hair of either end is that end.
double snapped(double factor)
{
    // Five steps of 0.2 down from 1.0 leave a tiny positive remainder instead of 0, which would
    // cost one more step before morphTick sees the end.
    constexpr double hair = 1e-9;
    return factor < hair ? 0.0 : factor > 1.0 - hair ? 1.0 : factor;
}

} // namespace

void morphImages(EffectBitmap& from, const EffectBitmap& to, double factor, MorphKind kind)
{
    factor = std::clamp(factor, 0.0, 1.0);
    switch (kind) {
    case MorphKind::Default: from.morph(to, factor); break;
    case MorphKind::Gradient: from.morphGradient(to, factor); break;
    case MorphKind::LeftGradient: from.morphLeftGradient(to, factor); break;
    case MorphKind::RightGradient: from.morphRightGradient(to, factor); break;
    case MorphKind::LeftSlide: from.morphLeftSlide(to, factor); break;
    case MorphKind::RightSlide: from.morphRightSlide(to, factor); break;
    case MorphKind::Push: from.morphPush(to, factor); break;
    }
}

MorphTick morphTick(double factor, bool active)
{
    factor = std::clamp(factor, 0.0, 1.0);
    if (active && factor < 1.0)
        return { snapped(factor + morphStepSize), true, false };
    if (!active && factor > 0.0)
        return { snapped(factor - morphStepSize), true, false };
    // The step that reaches an end does not stop yet; the tick after it does. From 0 towards
    // active the factors are 0.2, 0.4, 0.6, 0.8 and 1.0, then 1.0 again with stop set.
    return { active ? 1.0 : 0.0, true, true };
}

tk::Rect animationFrameRect(const tk::Rect& strip, const tk::Rect& skinRect, int frameCount, int frame)
{
    if (frameCount < 1 || frame < 1 || frame > frameCount)
        return {};
    if (strip.width() > skinRect.width()) {
        // Integer division drops the remainder: a strip 103 wide with 4 frames gives frames of 25,
        // and the last 3 columns are never shown.
        const int w = strip.width() / frameCount;
        if (w <= 0)
            return {};
        return { strip.left + w * (frame - 1), strip.top, strip.left + w * frame, strip.bottom };
    }
    const int h = strip.height() / frameCount;
    if (h <= 0)
        return {};
    return { strip.left, strip.top + h * (frame - 1), strip.right, strip.top + h * frame };
}

FrameTick frameTick(int frame, int frameCount, bool forward)
{
    if (frameCount < 1)
        return { 0, false, true };
    if (forward) {
        // The last frame still advances: with 4 frames, 4 becomes 5 with repaint and stop both
        // set, and 5 has no rectangle.
        if (frame <= frameCount) {
            ++frame;
            return { frame, true, frame > frameCount };
        }
        return { 0, false, true };
    }
    if (frame >= 0) {
        --frame;
        return { frame, true, frame <= 0 };
    }
    return { 0, false, true };
}

FaceState faceState(const ButtonLook& look, bool skinned)
{
    if (skinned && look.downState)
        return FaceState::Down;
    // Dragging the held mouse off an ungrouped, focused button lifts it: mouseIn is false and
    // mouseDown true, so the face falls through to Active.
    if (look.down && (look.grouped || look.mouseIn || (look.focused && !look.mouseDown)))
        return FaceState::Down;
    if (look.focused || look.mouseIn)
        return FaceState::Active;
    return FaceState::Normal;
}

int glyphNumber(bool down, bool active, bool enabled, int numGlyphs)
{
    if (down && active && numGlyphs > 2)
        return 3;
    if (active && numGlyphs > 3)
        return 4;
    // A strip of one image has no disabled picture, so image 1 serves there too.
    if (enabled || numGlyphs < 2)
        return 1;
    return 2;
}

CheckState clickedState(CheckState state, bool allowGrayed, bool radio)
{
    if (radio)
        return CheckState::Checked;
    if (allowGrayed && state == CheckState::Unchecked)
        return CheckState::Grayed;
    // Grayed goes to Checked here, whether or not allowGrayed is set.
    return state == CheckState::Checked ? CheckState::Unchecked : CheckState::Checked;
}

CheckState stateForChecked(CheckState state, bool checked)
{
    if (checked)
        return CheckState::Checked;
    return state == CheckState::Grayed ? CheckState::Grayed : CheckState::Unchecked;
}

// For a height of 20 the box spans 3 to 17 both ways, and the radio dot starts at 7, 7.
tk::Rect checkBoxRect(int height) { return { 3, height / 2 - 7, 17, height / 2 + 7 }; }
tk::Point checkMarkOrigin(int height) { return { 7, height / 2 - 4 }; }
tk::Point radioDotOrigin(int height) { return { 7, height / 2 - 3 }; }

} // namespace skin
