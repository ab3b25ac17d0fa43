// When a skinned form shows its skin's layered border, when the border fades in in place of
// the form, where the form goes once its bounds were kept across a change, and how it fades in.

#include "skin/forms/border/LayeredFrameRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

namespace skin {
namespace {

LayeredBorderFacts usable()
{
    LayeredBorderFacts facts;
    facts.skinLoaded = true;
    facts.showLayeredBorders = true;
    facts.hasLayerFrame = true;
    facts.layeredWindows = true;
    facts.skinnable = true;
    return facts;
}

TEST(LayeredFrameRules, TheBorderNeedsEveryConditionAndNoObstacle)
{
    EXPECT_TRUE(canUseLayeredBorder(usable()));
    // Each fact turned the wrong way alone refuses the border.
    const std::function<void(LayeredBorderFacts&)> spoilers[] = {
        [](LayeredBorderFacts& f) { f.skinLoaded = false; },
        [](LayeredBorderFacts& f) { f.showLayeredBorders = false; },
        [](LayeredBorderFacts& f) { f.hasLayerFrame = false; },
        [](LayeredBorderFacts& f) { f.layeredWindows = false; },
        [](LayeredBorderFacts& f) { f.skinnable = false; },
        [](LayeredBorderFacts& f) { f.disabled = true; },
        [](LayeredBorderFacts& f) { f.borderless = true; },
        [](LayeredBorderFacts& f) { f.mdiChild = true; },
        [](LayeredBorderFacts& f) { f.smartEffects = true; },
    };
    for (const auto& spoil : spoilers) {
        LayeredBorderFacts facts = usable();
        spoil(facts);
        EXPECT_FALSE(canUseLayeredBorder(facts));
    }
}

TEST(LayeredFrameRules, TheBorderFadesInOnlyWhenTheFormHasNoFadeOfItsOwn)
{
    EXPECT_TRUE(isLayerFrameFadeIn(true, true, false, false, false));
    EXPECT_FALSE(isLayerFrameFadeIn(false, true, false, false, false));
    EXPECT_FALSE(isLayerFrameFadeIn(true, false, false, false, false));
    EXPECT_FALSE(isLayerFrameFadeIn(true, true, true, false, false));
    EXPECT_FALSE(isLayerFrameFadeIn(true, true, false, true, false));
    EXPECT_FALSE(isLayerFrameFadeIn(true, true, false, false, true));
}

TEST(LayeredFrameRules, KeptBoundsGiveTheFormsPlaceAfterTheChange)
{
    const BorderThickness border { 10, 30, 12, 8 };
    const tk::Rect kept { 90, 70, 510, 410 };
    // A full border now: the border takes the kept place, the form lies within it.
    EXPECT_EQ(boundsAfterLayer({ SavedBoundsKind::Outer, kept }, true, border, false, 25),
        (tk::Rect { 100, 100, 498, 402 }));
    EXPECT_EQ(boundsAfterLayer({ SavedBoundsKind::Form, kept }, true, border, false, 25),
        (tk::Rect { 100, 100, 498, 402 }));
    // No full border now: kept outer bounds become the form's, rolled up to its caption.
    EXPECT_EQ(boundsAfterLayer({ SavedBoundsKind::Outer, kept }, false, border, false, 25), kept);
    EXPECT_EQ(boundsAfterLayer({ SavedBoundsKind::Outer, kept }, false, border, true, 25),
        (tk::Rect { 90, 70, 510, 95 }));
    // The form's own bounds without a full border, or nothing kept: the form stays.
    EXPECT_EQ(boundsAfterLayer({ SavedBoundsKind::Form, kept }, false, border, false, 25), std::nullopt);
    EXPECT_EQ(boundsAfterLayer({}, true, border, false, 25), std::nullopt);
    // A border thicker than the kept bounds leaves an empty form, never a negative one.
    const std::optional<tk::Rect> tiny = boundsAfterLayer({ SavedBoundsKind::Outer, { 0, 0, 15, 20 } }, true,
        border, false, 25);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->width(), 0);
    EXPECT_EQ(tiny->height(), 0);
    // A damaged skin's border sizes reach the ends of the int range: the bounds stay within it.
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    for (const BorderThickness damaged : { BorderThickness { most, most, most, most },
             BorderThickness { least, least, least, least } }) {
        const std::optional<tk::Rect> bounds = boundsAfterLayer({ SavedBoundsKind::Outer, { -100, -100, 600, 500 } },
            true, damaged, false, 25);
        ASSERT_TRUE(bounds);
        EXPECT_GE(bounds->wideWidth(), 0);
        EXPECT_GE(bounds->wideHeight(), 0);
    }
}

TEST(LayeredFrameRules, FadeInTargetsAndSteps)
{
    struct Case {
        bool alphaBlend, animation, allWindows;
        int value;
        int target;
        bool animate;
        int step;
        bool opaque;
    };
    const Case cases[] = {
        // Animation alone fades to opaque in fifteen steps and drops the layered style.
        { false, true, false, 200, 255, true, 17, true },
        { false, false, true, 200, 255, true, 17, true },
        // Translucency alone goes to its value at once and stays layered.
        { true, false, false, 200, 200, false, 13, false },
        // Both: the fade ends at the translucency's value.
        { true, true, false, 200, 200, true, 13, false },
        // Tiny or out-of-range values still step by at least one.
        { true, true, false, 10, 10, true, 1, false },
        { true, true, false, 0, 0, true, 1, false },
        { true, false, false, 300, 255, false, 17, true },
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(fadesIn(c.alphaBlend, c.animation, c.allWindows));
        const FadeInPlan plan = fadeInPlan(c.alphaBlend, c.animation, c.allWindows, c.value);
        EXPECT_EQ(plan.target, c.target);
        EXPECT_EQ(plan.animate, c.animate);
        EXPECT_EQ(plan.step, c.step);
        EXPECT_EQ(plan.opaqueAtEnd(), c.opaque);
    }
    EXPECT_FALSE(fadesIn(false, false, false));
}

} // namespace
} // namespace skin
