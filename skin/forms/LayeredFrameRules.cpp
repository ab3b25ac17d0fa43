/*
 * Decides from plain values when a form may have a layered border, whether and how it fades in,
 * and which bounds it takes back after the layered frame. Nothing is stored and no window is
 * touched, so equal arguments give equal answers.
 */
#include "skin/forms/LayeredFrameRules.h"

#include <algorithm>

namespace skin {

bool canUseLayeredBorder(const LayeredBorderFacts& facts)
{
    return facts.skinLoaded && facts.showLayeredBorders && facts.hasLayerFrame && facts.layeredWindows
        && facts.skinnable && !facts.disabled && !facts.borderless && !facts.mdiChild
        && !facts.smartEffects;
}

bool isLayerFrameFadeIn(bool vistaOrLater, bool canUseBorder, bool alphaBlend, bool alphaBlendAnimation,
    bool animationForAllWindows)
{
    // The three negated flags are the ones fadesIn tests, so this fade and that one exclude each
    // other.
    return vistaOrLater && canUseBorder && !alphaBlend && !alphaBlendAnimation && !animationForAllWindows;
}

std::optional<tk::Rect> boundsAfterLayer(const SavedFormBounds& saved, bool fullBorderShown, BorderThickness border,
    bool rolledUp, int rolledUpHeight)
{
    const tk::Rect& kept = saved.bounds;
    if (fullBorderShown && saved.kind != SavedBoundsKind::None) {
        // Never narrower or lower than nothing, whatever the border's sizes.
        const int width = std::max(0, kept.width() - border.left - border.right);
        const int height = std::max(0, kept.height() - border.top - border.bottom);
        const int left = kept.left + border.left;
        const int top = kept.top + border.top;
        return tk::Rect { left, top, left + width, top + height };
    }
    // Without the full border only outer bounds give an answer, so callers must expect an empty
    // result.
    if (saved.kind != SavedBoundsKind::Outer)
        return std::nullopt;
    tk::Rect bounds = kept;
    if (rolledUp)
        bounds.bottom = bounds.top + rolledUpHeight;
    return bounds;
}

bool fadesIn(bool alphaBlend, bool alphaBlendAnimation, bool animationForAllWindows)
{
    return alphaBlend || alphaBlendAnimation || animationForAllWindows;
}

FadeInPlan fadeInPlan(bool alphaBlend, bool alphaBlendAnimation, bool animationForAllWindows, int alphaBlendValue)
{
    FadeInPlan plan;
    plan.animate = alphaBlendAnimation || animationForAllWindows;
    // An animated form without alpha blending of its own ends opaque at 255, in steps of 17. A
    // target of 10 gives 10 / 15 = 0, raised to 1 so that the fade still moves on.
    plan.target = plan.animate && !alphaBlend ? 255 : std::clamp(alphaBlendValue, 0, 255);
    // About fifteen steps whatever the target.
    plan.step = std::max(1, plan.target / 15);
    return plan;
}

} // namespace skin
