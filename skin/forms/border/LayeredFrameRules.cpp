/*
 * Each function here decides from its arguments alone and keeps no state, so the calls need no
 * order among themselves. The two fade rules exclude each other: isLayerFrameFadeIn can hold only
 * when the three flags that make fadesIn true are all off, so for the same flags the border and
 * the form never both fade.
 */
#include "skin/forms/border/LayeredFrameRules.h"

#include <algorithm>
#include <cstdint>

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
    return vistaOrLater && canUseBorder && !alphaBlend && !alphaBlendAnimation && !animationForAllWindows;
}

std::optional<tk::Rect> boundsAfterLayer(const SavedFormBounds& saved, bool fullBorderShown, BorderThickness border,
    bool rolledUp, int rolledUpHeight)
{
    const tk::Rect& kept = saved.bounds;
    // Form and Outer bounds are treated alike here: a kept 400 x 300 at (100, 100) with 8 on each
    // side gives 384 x 284 at (108, 108).
    if (fullBorderShown && saved.kind != SavedBoundsKind::None) {
        // Never narrower or lower than nothing, whatever the border's sizes.
        using Wide = std::int64_t;
        // The 64-bit type keeps extreme bounds or thicknesses from overflowing; a kept width of 10
        // less 8 on each side gives 0, not -6.
        const Wide width = std::max<Wide>(0, kept.wideWidth() - border.left - border.right);
        const Wide height = std::max<Wide>(0, kept.wideHeight() - border.top - border.bottom);
        return tk::Rect::sized(Wide(kept.left) + border.left, Wide(kept.top) + border.top, width, height);
    }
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
    // Animation without translucency ends at 255 and ignores alphaBlendValue; in the other cases
    // the value is held within a byte's range.
    plan.target = plan.animate && !alphaBlend ? 255 : std::clamp(alphaBlendValue, 0, 255);
    // About fifteen steps whatever the target.
    plan.step = std::max(1, plan.target / 15);
    return plan;
}

} // namespace skin
