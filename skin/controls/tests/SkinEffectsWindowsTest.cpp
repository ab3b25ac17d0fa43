// The skin store's switches as the push button, the speed button and the framed check box
// follow them under the mouse: morphing and frame animation only while the store's skin
// effects are on, and the push button's glow frame when the store shows glow frames or the
// button always shows its own.

#include "ButtonSkinLook.h"
#include "ControlScreenTest.h"
#include "ScreenInput.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/data/ControlData.h"
#include "skin/graphics/LayerManager.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using tk::test::pumpFor;
using tk::test::pumpUntil;

class EffectsForm : public skintest::ControlForm {
public:
    EffectsForm()
        : ControlForm(L"Эффекты", 420, 120)
    {
        skintest::loadTestSkin(store);
        // The button section morphs and runs a strip of ten frames, one a second, so that the
        // animation is still running when it is looked at; it has no glow.
        skin::ButtonControlData& button = skintest::testButtonSection(store);
        button.morphing = true;
        button.animateSkinRect = { 0, 0, 160, 8 };
        button.frameCount = 10;
        button.animateInterval = 1000;
        auto* box = dynamic_cast<skin::CheckRadioControlData*>(store.control("checkradio"));
        skintest::setTestGeometry(*box);
        box->maskPictureIndex = -1;
        box->activeSkinRect = { 0, 8, 16, 16 };
        box->morphing = true;

        push = tk::test::place<skin::SkinButton>(*this, 10, 10, 100, 25);
        speed = tk::test::place<skin::SkinSpeedButton>(*this, 120, 10, 100, 25);
        speed->setSkinDataName("button");
        check = tk::test::place<skin::SkinCheckRadioBox>(*this, 230, 10, 150, 25);
        check->setFlat(false);
        check->setSkinDataName("checkradio");
        push->setSkinData(&store);
        speed->setSkinData(&store);
        check->setSkinData(&store);
        showInFront();
        rest();
    }
    void rest() { testsupport::moveMouseTo(handle(), { 300, 100 }); }
    void hover(tk::Control& control)
    {
        testsupport::moveMouseTo(handle(), { control.left() + 5, control.top() + 5 });
    }

    skin::SkinData store;
    skin::SkinButton* push = nullptr;
    skin::SkinSpeedButton* speed = nullptr;
    skin::SkinCheckRadioBox* check = nullptr;
};

// Hovers each control in turn and tells whether its morph and its frames ran.
struct Animations {
    bool pushMorphed = false;
    bool pushFrames = false;
    bool speedMorphed = false;
    bool speedFrames = false;
    bool checkMorphed = false;
    bool operator==(const Animations&) const = default;
};

Animations hoverEach(EffectsForm& form)
{
    Animations seen;
    form.hover(*form.push);
    EXPECT_TRUE(pumpUntil([&] { return form.push->mouseIn(); }));
    pumpFor(200);
    seen.pushMorphed = form.push->morphFactor() > 0;
    seen.pushFrames = form.push->animateTimer() != nullptr;
    form.hover(*form.speed);
    EXPECT_TRUE(pumpUntil([&] { return form.speed->mouseIn(); }));
    pumpFor(200);
    seen.speedMorphed = form.speed->morphFactor() > 0;
    seen.speedFrames = form.speed->animateTimer() != nullptr;
    form.hover(*form.check);
    EXPECT_TRUE(pumpUntil([&] { return form.check->mouseIn(); }));
    pumpFor(200);
    seen.checkMorphed = form.check->morphFactor() > 0;
    form.rest();
    EXPECT_TRUE(pumpUntil([&] { return !form.check->mouseIn(); }));
    pumpFor(200);
    return seen;
}

TEST(SkinEffectsWindows, MorphingAndFramesRunOnlyWhileTheStoresSkinEffectsAreOn)
{
    EffectsForm form;
    ASSERT_NE(form.push->sectionIndex(), -1);
    ASSERT_NE(form.check->sectionIndex(), -1);
    form.store.setEnableSkinEffects(false);
    EXPECT_EQ(hoverEach(form), Animations {});
    EXPECT_EQ(form.push->morphTimer(), nullptr);
    EXPECT_EQ(form.speed->morphTimer(), nullptr);
    EXPECT_EQ(form.check->morphTimer(), nullptr);

    form.store.setEnableSkinEffects(true);
    EXPECT_EQ(hoverEach(form), (Animations { true, true, true, true, true }));
}

TEST(SkinEffectsWindows, TheGlowFrameShowsWhenTheStoreOrTheButtonAsksForIt)
{
    EffectsForm form;
    skin::SkinButton& push = *form.push;
    auto& section = *dynamic_cast<skin::ButtonControlData*>(form.store.control("button"));
    section.glowLayerPictureIndex = 2;
    section.glowLayerMaskPictureIndex = 2;
    struct Case {
        bool storeShows;
        bool buttonShows;
        bool effects;
        bool glow;
    };
    const Case cases[] {
        { true, false, true, true },
        { true, false, false, true },
        { false, true, true, true },
        { false, false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "store " << c.storeShows << " button " << c.buttonShows << " effects "
                                        << c.effects);
        form.store.setShowButtonGlowFrames(c.storeShows);
        form.store.setEnableSkinEffects(c.effects);
        push.setAlwaysShowLayeredFrame(c.buttonShows);
        push.changeSkinData();
        form.hover(push);
        ASSERT_TRUE(pumpUntil([&] { return push.mouseIn(); }));
        if (c.glow) {
            EXPECT_TRUE(pumpUntil([&] { return push.layerManager().isVisible(); }));
        }
        else {
            pumpFor(300);
            EXPECT_FALSE(push.layerManager().isVisible());
        }
        form.rest();
        ASSERT_TRUE(pumpUntil([&] { return !push.mouseIn() && !push.layerManager().isVisible(); }));
    }
}

// A glow frame on the screen goes when the mouse leaves, also after the store or the button
// stopped asking for glows while it showed.
TEST(SkinEffectsWindows, AShownGlowFrameGoesWhenTheMouseLeavesWhateverTheSettingsSayNow)
{
    EffectsForm form;
    skin::SkinButton& push = *form.push;
    auto& section = *dynamic_cast<skin::ButtonControlData*>(form.store.control("button"));
    section.glowLayerPictureIndex = 2;
    section.glowLayerMaskPictureIndex = 2;
    const std::function<void(bool)> switches[] {
        [&](bool on) { form.store.setShowButtonGlowFrames(on); },
        [&](bool on) { push.setAlwaysShowLayeredFrame(on); },
    };
    form.store.setShowButtonGlowFrames(false);
    for (const auto& glows : switches) {
        glows(true);
        push.changeSkinData();
        form.hover(push);
        ASSERT_TRUE(pumpUntil([&] { return push.layerManager().isVisible(); }));
        glows(false);
        form.rest();
        EXPECT_TRUE(pumpUntil([&] { return !push.mouseIn() && !push.layerManager().isVisible(); }));
    }
}

} // namespace
