#pragma once
// The state arithmetic of the skinned push button and the check and radio boxes: which face
// a button shows, which glyph of its strip, the morph between the normal and the active look,
// the frames of an animation strip, the click repetition, and the state a check box takes on
// a click. Portable, so that it is tested without windows.

#include "skin/data/IniValues.h"
#include "toolkit/base/Rect.h"

namespace skin {

class EffectBitmap;

// The morph factor moves by this much on each 20 ms tick: five steps from one look to the other.
inline constexpr double morphStepSize = 0.2;
inline constexpr int morphInterval = 20;

struct MorphTick {
    double factor;
    bool repaint;
    bool stop;
};

// Blends `from` towards `to` by factor (clamped to 0..1) with the transition of kind.
void morphImages(EffectBitmap& from, const EffectBitmap& to, double factor, MorphKind kind);

// One tick of the morph towards the active look (active) or back to the normal one. The factor
// always stays within 0..1, so the tick after the last step never blends past either look.
MorphTick morphTick(double factor, bool active);

// The rectangle of frame (1-based) of an animation strip: side by side when the strip is wider
// than one look (skinRect), else one below the other. Empty when there is no frame to show: a
// frame count below 1, a frame outside 1..count, or a strip too small for its frames.
tk::Rect animationFrameRect(const tk::Rect& strip, const tk::Rect& skinRect, int frameCount, int frame);

struct FrameTick {
    int frame;
    bool repaint;
    bool stop;
};

// One tick of a frame animation running forward (towards the active look) or backward.
FrameTick frameTick(int frame, int frameCount, bool forward);

enum class FaceState { Normal, Active, Down };

struct ButtonLook {
    bool down = false;      // the button is down
    bool grouped = false;   // its group index is not 0
    bool mouseIn = false;   // active: hovered, or highlighted as the default button
    bool focused = false;   // has the focus and may take it
    bool mouseDown = false; // the left button is held on it
    bool downState = false; // forced down (skin look only)
};

// The face a button shows: down while forced down (in the skin look), or down and grouped,
// hovered, or focused without the mouse held; otherwise active when focused or hovered.
FaceState faceState(const ButtonLook& look, bool skinned);

// The image of a glyph strip (1-based) for the state: 3 down and active, 4 active, 1 enabled,
// 2 disabled, each only when the strip has that many images.
int glyphNumber(bool down, bool active, bool enabled, int numGlyphs);

// Click repetition while a button is held: the first repeat after 500 ms, then every interval.
inline constexpr int firstRepeatDelay = 500;

// The glyph-strip count a button accepts.
inline constexpr int minGlyphs = 1;
inline constexpr int maxGlyphs = 4;

enum class CheckState { Unchecked, Checked, Grayed };

// The state a click gives: with allowGrayed a check box cycles unchecked, grayed, checked; a
// radio button becomes checked and never unchecks itself; a check box otherwise toggles.
CheckState clickedState(CheckState state, bool allowGrayed, bool radio);

// The state that setting Checked gives: unchecking a grayed box keeps it grayed.
CheckState stateForChecked(CheckState state, bool checked);

// The 14 x 14 box of the default looks for a control of the given height, and the points
// where its check mark (8 x 8) and radio dot (6 x 6) start.
tk::Rect checkBoxRect(int height);
tk::Point checkMarkOrigin(int height);
tk::Point radioDotOrigin(int height);

} // namespace skin
