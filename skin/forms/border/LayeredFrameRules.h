#pragma once
// The form controller's rules for its skin's layered border and for the fade-in, as values:
// whether the form shows the layered border, whether the border fades in in place of the
// form, where the form goes once a skin change kept its bounds, and how a showing form fades
// in. Each takes the facts it needs, so
// that every branch can be checked on any system.

#include "toolkit/base/Rect.h"

#include <optional>

namespace skin {

struct LayeredBorderFacts {
    // A store holding a skin that shows layered borders and has a layer-frame picture.
    bool skinLoaded = false;
    bool showLayeredBorders = false;
    bool hasLayerFrame = false;
    // The system has layered windows.
    bool layeredWindows = false;
    // The controller draws the frame.
    bool skinnable = false;
    // Layered frames are turned off for this form.
    bool disabled = false;
    bool borderless = false;
    bool mdiChild = false;
    // Smart effects run on the form.
    bool smartEffects = false;
};

bool canUseLayeredBorder(const LayeredBorderFacts& facts);

// Whether the layered border fades in while the form shows at once: on Vista or later, with
// the border in use and no fade of the form's own (neither translucency nor animation, nor a
// skin that animates every window).
bool isLayerFrameFadeIn(bool vistaOrLater, bool canUseBorder, bool alphaBlend, bool alphaBlendAnimation,
    bool animationForAllWindows);

// Bounds kept before a skin change: none, the form's own, or the outer bounds of the form
// with its full layered border.
enum class SavedBoundsKind { None, Form, Outer };
struct SavedFormBounds {
    SavedBoundsKind kind = SavedBoundsKind::None;
    tk::Rect bounds {};
};

// How far the full layered border reaches out of the form on each side.
struct BorderThickness {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where the form goes after a change of the layered border: with a full border shown, the
// kept bounds less the border, so that the border takes the place the form had; else the
// kept outer bounds themselves (only the caption's height when rolled up). Nothing when no
// bounds were kept, or only the form's own without a full border now.
std::optional<tk::Rect> boundsAfterLayer(const SavedFormBounds& saved, bool fullBorderShown, BorderThickness border,
    bool rolledUp, int rolledUpHeight);

// How a form fades in once it shows: to which opacity, whether in steps (and how large) or at
// once, and whether the window is opaque and drops its layered style at the end.
struct FadeInPlan {
    int target = 255;
    bool animate = false;
    int step = 1;
    bool opaqueAtEnd() const { return target >= 255; }
};

// Whether a form fades in at all when it shows.
bool fadesIn(bool alphaBlend, bool alphaBlendAnimation, bool animationForAllWindows);
FadeInPlan fadeInPlan(bool alphaBlend, bool alphaBlendAnimation, bool animationForAllWindows, int alphaBlendValue);

} // namespace skin
