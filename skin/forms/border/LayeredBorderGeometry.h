#pragma once
// The geometry of a layered border: a 32-bit frame picture with per-pixel alpha drawn around
// a form in four layered windows (above, below, left and right of it). Portable: where the
// frame lies for a form, how far it and its sizing areas reach beyond the form, its opacity
// for a translucent form, which sizing area or caption a point of a border window is over,
// and the sizing step a mouse drag asks for, guarded so that an edge dragged outwards moves
// only while the cursor stays beyond that side's sizing strip.
//
// Every value comes from a skin file and may be anything: the arithmetic saturates and sizes
// never turn negative.

#include "toolkit/base/Rect.h"

namespace skin {

struct LayerFrameData;

// How far the visible frame and its sizing areas reach beyond the form on each side, and the
// sizes of the four corner sizing areas.
struct LayeredBorderMetrics {
    int leftSize = 0;
    int topSize = 0;
    int rightSize = 0;
    int bottomSize = 0;
    int hitLeftSize = 0;
    int hitTopSize = 0;
    int hitRightSize = 0;
    int hitBottomSize = 0;
    tk::Size hitTopLeft;
    tk::Size hitTopRight;
    tk::Size hitBottomLeft;
    tk::Size hitBottomRight;
};

// The metrics of a frame description: the visible sizes from its border rectangle, the
// sizing sizes from the border rectangle or, without one, the hit-test rectangle. Without
// either, the sizes are 0 and the corner sizes keep those of `previous`.
LayeredBorderMetrics layeredBorderMetrics(const LayerFrameData& frame, const LayeredBorderMetrics& previous = {});

// The frame rectangle (screen) around a form at `form`, for a frame picture of `source`:
// the picture's client rectangle lies on the form, moved and grown by the frame's offsets.
// A collapsed frame (a full border of a rolled-up form) is the frame's roll-up height high
// where the form's height would be.
tk::Rect layeredFrameRect(const LayerFrameData& frame, tk::Size source, const tk::Rect& form, bool collapsed);

// The frame's opacity for the active and the inactive look while the form itself has
// `formAlpha` (0..255): each skin value scaled by formAlpha / 255, halves rounded to even.
struct LayeredBorderAlpha {
    int active = 255;
    int inactive = 255;
};
LayeredBorderAlpha layeredBorderAlpha(const LayerFrameData& frame, int formAlpha);

// Which of the four windows.
enum class LayeredBorderSide { Left, Top, Right, Bottom };

// What a point of a border window is over.
enum class LayeredBorderHit {
    None,
    Left,
    Top,
    Right,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Caption,
    Object,
};

// What the hit test needs besides the frame and its metrics.
struct LayeredHitInput {
    LayeredBorderSide side = LayeredBorderSide::Top;
    // The form's bounds (screen).
    tk::Rect form;
    // The border window's bounds (screen).
    tk::Rect window;
    // The cursor (screen).
    tk::Point cursor;
    // The form may be sized now: sizable, not rolled up, in the normal state.
    bool canSize = true;
};

// The sizing area under the cursor; the caption's band (below the frame's top sizing strip)
// is never a sizing corner or side. Objects are found by the border before this is asked.
LayeredBorderHit layeredBorderHitTest(const LayerFrameData& frame, const LayeredBorderMetrics& metrics,
    const LayeredHitInput& input);

// The step of a sizing drag: the form's bounds, the cursor's movement since the last step,
// the cursor now, the size limits, the sizing area's strip width (the frame's hit-test size).
struct LayeredSizingInput {
    LayeredBorderHit hit = LayeredBorderHit::None;
    tk::Rect form;
    tk::Point delta;
    tk::Point cursor;
    tk::Size minimum;
    tk::Size maximum;
    int stripSize = 0;
};

// The form's new bounds, or none when the step is dropped: no movement, nothing changes
// within the limits, an outward step with the cursor inside its sizing strip, or a left or
// top step whose clamping would move the opposite edge.
struct LayeredSizingStep {
    bool taken = false;
    tk::Rect bounds;
};
LayeredSizingStep layeredSizingStep(const LayeredBorderMetrics& metrics, const LayeredSizingInput& input);

} // namespace skin
