// The skinned push button on a form on the screen, driven by mouse and keys sent as a user
// gives them, its pixels read back from the screen in the default look and a skin's look.

#include "ButtonSkinLook.h"
#include "ControlTestSupport.h"
#include "ScreenInput.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinControlsClasses.h"
#include "skin/data/ControlData.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/LayerManager.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/tests/GuiTestSupport.h"
#include "toolkit/gui/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using skin::SkinButton;
using skin::test::colorRef;
using skin::test::defaultLook;
using tk::test::pumpEachUntil;
using tk::test::pumpUntil;

constexpr const char* ButtonFormLayout = R"(object ButtonForm: TForm
  Left = 40
  Top = 40
  Caption = 'Кнопки'
  ClientWidth = 560
  ClientHeight = 200
  object Other: TEdit
    Left = 10
    Top = 160
    TabOrder = 0
  end
  object Plain: TbsSkinButton
    Left = 10
    Top = 10
    Width = 540
    Height = 25
    Caption = 'АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя'
    TabOrder = 1
    OnClick = Clicked
  end
  object Ok: TbsSkinButton
    Left = 10
    Top = 45
    Caption = 'Да'
    Default = True
    ModalResult = 1
    TabOrder = 2
    OnClick = Clicked
  end
  object Cancel: TbsSkinButton
    Left = 100
    Top = 45
    Caption = 'Отмена'
    Cancel = True
    ModalResult = 2
    TabOrder = 3
    OnClick = Clicked
  end
  object First: TbsSkinButton
    Left = 10
    Top = 80
    Caption = 'Первая'
    GroupIndex = 1
    OnClick = Clicked
  end
  object Second: TbsSkinButton
    Left = 100
    Top = 80
    Caption = 'Вторая'
    GroupIndex = 1
    OnClick = Clicked
  end
  object Toggle: TbsSkinButton
    Left = 190
    Top = 80
    Caption = 'Флажок'
    CheckedMode = True
    OnClick = Clicked
  end
  object Repeat: TbsSkinButton
    Left = 10
    Top = 115
    Caption = 'Повтор'
    RepeatMode = True
    RepeatInterval = 70
    OnClick = Clicked
  end
end
)";

// The mouse rests away from every button.
class ButtonForm : public skin::test::LayoutForm {
public:
    ButtonForm()
        : LayoutForm(ButtonFormLayout, "button layout", { 500, 190 })
    {
        dynamic_cast<tk::WinControl*>(findComponent("Other"))->setFocus();
        tk::test::pumpFor(100);
    }

    SkinButton& button(const char* name) { return *dynamic_cast<SkinButton*>(findComponent(name)); }
};

TEST(ButtonWindows, DefaultLookHasExactColoursForNormalHotPressedAndDisabled)
{
    ButtonForm form;
    SkinButton& plain = form.button("Plain");
    const HWND window = plain.handle();
    std::string first;
    skin::test::repaintOnScreen(plain);
    EXPECT_EQ(skin::test::differences(window, defaultLook(plain, tk::colors::BtnShadow, tk::colors::BtnFace,
        plain.defaultFont().color()), first), 0) << "normal " << first;
    EXPECT_EQ(testsupport::clientPixel(window, 0, 0), colorRef(tk::colors::BtnShadow));

    testsupport::moveMouseTo(window, { 3, 3 });
    ASSERT_TRUE(pumpUntil([&] { return plain.mouseIn(); }));
    skin::test::repaintOnScreen(plain);
    EXPECT_EQ(skin::test::differences(window, defaultLook(plain, skin::test::hotFrame, skin::test::activeFill,
        plain.defaultFont().color()), first), 0) << "hot " << first;

    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return plain.down(); }));
    skin::test::repaintOnScreen(plain);
    EXPECT_EQ(skin::test::differences(window, defaultLook(plain, skin::test::hotFrame, skin::test::downFill,
        plain.defaultFont().color()), first), 0) << "pressed " << first;
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !form.clicks.empty(); }));
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Plain" }));

    testsupport::moveMouseTo(form.handle(), { 500, 190 });
    ASSERT_TRUE(pumpUntil([&] { return !plain.mouseIn(); }));
    dynamic_cast<tk::WinControl*>(form.findComponent("Other"))->setFocus();
    plain.setEnabled(false);
    skin::test::repaintOnScreen(plain);
    EXPECT_EQ(skin::test::differences(window, defaultLook(plain, tk::colors::BtnShadow, tk::colors::BtnFace,
        tk::colors::BtnShadow), first), 0) << "disabled " << first;
    // Every letter of the caption is there: the text covers most of the width.
    EXPECT_GT(skin::test::countColor(window, { 1, 1, plain.width() - 1, plain.height() - 1 },
        colorRef(tk::colors::BtnShadow)), 300);
}

TEST(ButtonWindows, GroupedButtonsReleaseEachOtherAndAllowAllUpLetsTheDownOneUp)
{
    ButtonForm form;
    SkinButton& first = form.button("First");
    SkinButton& second = form.button("Second");
    EXPECT_FALSE(first.canFocused());

    testsupport::clickAt(first.handle(), testsupport::clientCentre(first.handle()));
    ASSERT_TRUE(pumpUntil([&] { return first.down(); }));
    testsupport::clickAt(second.handle(), testsupport::clientCentre(second.handle()));
    ASSERT_TRUE(pumpUntil([&] { return second.down(); }));
    EXPECT_FALSE(first.down());
    tk::test::pumpFor(100);
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "First", "Second" }));

    // Clicking the down button does nothing...
    testsupport::clickAt(second.handle(), testsupport::clientCentre(second.handle()));
    tk::test::pumpFor(300);
    EXPECT_TRUE(second.down());
    EXPECT_TRUE(form.takeClicks().empty());

    // ...unless the group allows all up: then it goes up and clicks.
    second.setAllowAllUp(true);
    testsupport::clickAt(second.handle(), testsupport::clientCentre(second.handle()));
    ASSERT_TRUE(pumpUntil([&] { return !second.down(); }));
    tk::test::pumpFor(100);
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Second" }));
    EXPECT_FALSE(first.down());
}

TEST(ButtonWindows, CheckedModeSwitchesDownAtThePressAndUpAtTheNextRelease)
{
    ButtonForm form;
    SkinButton& toggle = form.button("Toggle");
    const HWND window = toggle.handle();
    testsupport::moveMouseTo(window, testsupport::clientCentre(window));
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return toggle.down(); }));
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Toggle" }));
    testsupport::leftButton(false);
    tk::test::pumpFor(200);
    EXPECT_TRUE(toggle.down());
    EXPECT_TRUE(form.takeClicks().empty());

    testsupport::leftButton(true);
    tk::test::pumpFor(200);
    EXPECT_TRUE(toggle.down());
    EXPECT_TRUE(form.takeClicks().empty());
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !toggle.down(); }));
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Toggle" }));
}

// The repeat timer's ticks are given by hand: the first after 500 ms switches it to the
// button's interval; the release over the button clicks once more, a release off it does not.
TEST(ButtonWindows, HeldRepeatButtonClicksAfter500MsThenAtItsInterval)
{
    ButtonForm form;
    SkinButton& repeat = form.button("Repeat");
    const HWND window = repeat.handle();
    testsupport::moveMouseTo(window, testsupport::clientCentre(window));
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return repeat.repeatTimer() != nullptr; }));
    tk::Timer* timer = repeat.repeatTimer();
    timer->setEnabled(false);
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_TRUE(form.takeClicks().empty());
    timer->onTimer(timer);
    EXPECT_EQ(timer->interval(), 70);
    timer->onTimer(timer);
    timer->onTimer(timer);
    EXPECT_EQ(timer->interval(), 70);
    EXPECT_EQ(form.takeClicks().size(), 3u);
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !repeat.down(); }));
    tk::test::pumpFor(100);
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Repeat" }));

    // Pressed, dragged off and released there: no click, no repetition left running.
    testsupport::moveMouseTo(window, testsupport::clientCentre(window));
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return repeat.repeatTimer() != nullptr; }));
    repeat.repeatTimer()->setEnabled(false);
    testsupport::moveMouseTo(form.handle(), { 500, 190 });
    ASSERT_TRUE(pumpUntil([&] { return !repeat.mouseIn(); }));
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !repeat.down(); }));
    tk::test::pumpFor(100);
    EXPECT_TRUE(form.takeClicks().empty());
}

TEST(ButtonWindows, EnterClicksTheDefaultButtonAndEscapeTheCancelButton)
{
    ButtonForm form;
    SkinButton& ok = form.button("Ok");
    // With the focus on a control that is not a button, the default button is highlighted
    // and answers Enter.
    EXPECT_TRUE(ok.active());
    EXPECT_TRUE(ok.mouseIn());
    testsupport::pressKey(VK_RETURN);
    ASSERT_TRUE(pumpUntil([&] { return !form.clicks.empty(); }));
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Ok" }));
    EXPECT_EQ(form.modalResult(), 1);

    testsupport::pressKey(VK_ESCAPE);
    ASSERT_TRUE(pumpUntil([&] { return !form.clicks.empty(); }));
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Cancel" }));
    EXPECT_EQ(form.modalResult(), 2);

    // Another button with the focus takes Enter over: the default one is no longer active.
    SkinButton& plain = form.button("Plain");
    plain.setFocus();
    ASSERT_TRUE(pumpUntil([&] { return !ok.active(); }));
    EXPECT_TRUE(plain.active());
    EXPECT_FALSE(ok.mouseIn());
}

// The test skin's button section, its down look the same as its active one.
skin::ButtonControlData& pushButtonSection(skin::SkinData& store)
{
    skin::ButtonControlData& section = skin::test::testButtonSection(store);
    section.downSkinRect = { 0, 8, 16, 16 };
    section.focusedSkinRect = {};
    section.showFocus = false;
    return section;
}

TEST(ButtonWindows, TheSkinLookMorphsInFiveStepsAndFramesNeedACount)
{
    skin::SkinData store;
    skin::test::loadTestSkin(store);
    skin::ButtonControlData& section = pushButtonSection(store);

    ButtonForm form;
    SkinButton& plain = form.button("Plain");
    const HWND window = plain.handle();
    plain.setSkinData(&store);
    ASSERT_NE(plain.sectionIndex(), -1);
    EXPECT_EQ(plain.resizeMode(), skin::ResizeMode::Both);
    std::string first;
    skin::test::repaintOnScreen(plain);
    EXPECT_EQ(skin::test::differences(window, skin::test::buttonSkinLook(plain, store, section.skinRect, section.font.color), first), 0)
        << "normal " << first;

    testsupport::moveMouseTo(window, { 3, 3 });
    ASSERT_TRUE(pumpUntil([&] { return plain.mouseIn(); }));
    skin::test::repaintOnScreen(plain);
    EXPECT_EQ(skin::test::differences(window, skin::test::buttonSkinLook(plain, store, section.activeSkinRect,
        section.activeFontColor), first), 0) << "active " << first;
    testsupport::moveMouseTo(form.handle(), { 500, 190 });
    ASSERT_TRUE(pumpUntil([&] { return !plain.mouseIn(); }));

    // Morphing: the hover starts the 20 ms timer; its ticks, given by hand without handling
    // messages between them, step by 0.2 and stop the timer at the end.
    section.morphing = true;
    plain.changeSkinData();
    testsupport::moveMouseTo(window, { 3, 3 });
    ASSERT_TRUE(pumpEachUntil([&] { return plain.morphTimer() != nullptr; }));
    EXPECT_EQ(plain.morphTimer()->interval(), 20);
    // A real tick may have come while the hover was handled: the run goes on from there.
    double factor = plain.morphFactor();
    const int done = static_cast<int>(factor / 0.2 + 0.5);
    EXPECT_NEAR(factor, 0.2 * done, 1e-9);
    std::vector<double> steps;
    while (plain.morphTimer()) {
        plain.morphTimer()->onTimer(plain.morphTimer());
        steps.push_back(plain.morphFactor());
        ASSERT_LT(steps.size(), 10u);
    }
    // Five steps of 0.2 in all, then the tick that stops the timer.
    ASSERT_EQ(static_cast<int>(steps.size()), 5 - done + 1);
    for (size_t i = 0; i + 1 < steps.size(); ++i)
        EXPECT_NEAR(steps[i], 0.2 * double(done + int(i) + 1), 1e-9);
    EXPECT_DOUBLE_EQ(steps.back(), 1.0);
    skin::test::repaintOnScreen(plain);
    EXPECT_EQ(skin::test::differences(window, skin::test::buttonSkinLook(plain, store, section.activeSkinRect,
        section.activeFontColor), first), 0) << "morphed " << first;
    testsupport::moveMouseTo(form.handle(), { 500, 190 });
    ASSERT_TRUE(pumpUntil([&] { return !plain.mouseIn(); }));
    section.morphing = false;

    // A frame strip whose count is 0 or -1 runs no animation: the hover shows the plain
    // active look.
    for (int count : { 0, -1 }) {
        section.animateSkinRect = { 0, 0, 16, 16 };
        section.frameCount = count;
        plain.changeSkinData();
        testsupport::moveMouseTo(window, { 3, 3 });
        ASSERT_TRUE(pumpUntil([&] { return plain.mouseIn(); }));
        EXPECT_EQ(plain.animateTimer(), nullptr);
        skin::test::repaintOnScreen(plain);
        EXPECT_EQ(skin::test::differences(window, skin::test::buttonSkinLook(plain, store, section.activeSkinRect,
            section.activeFontColor), first), 0) << "count " << count << " " << first;
        testsupport::moveMouseTo(form.handle(), { 500, 190 });
        ASSERT_TRUE(pumpUntil([&] { return !plain.mouseIn(); }));
    }

    // The glow frame shows as a layered window at the button's origin less the show offset
    // while the mouse is over the button, and goes when it leaves.
    section.animateSkinRect = {};
    section.glowLayerPictureIndex = 2;
    section.glowLayerMaskPictureIndex = 2;
    section.glowLayerOffsetLeft = section.glowLayerOffsetTop = 4;
    section.glowLayerOffsetRight = section.glowLayerOffsetBottom = 4;
    section.glowLayerShowOffsetX = 3;
    section.glowLayerShowOffsetY = 2;
    section.glowLayerAlphaBlendValue = 200;
    plain.setAlwaysShowLayeredFrame(true);
    plain.changeSkinData();
    testsupport::moveMouseTo(window, { 3, 3 });
    ASSERT_TRUE(pumpUntil([&] { return plain.layerManager().isVisible(); }));
    EXPECT_EQ(plain.layerManager().targetOpacity(), 200);
    RECT glow {};
    GetWindowRect(plain.layerManager().layerWindow()->handle(), &glow);
    POINT origin { 0, 0 };
    ClientToScreen(window, &origin);
    EXPECT_EQ(glow.left, origin.x - 3);
    EXPECT_EQ(glow.top, origin.y - 2);
    // The 16 x 16 picture grows by the button's excess over the section's size.
    EXPECT_EQ(glow.right - glow.left, 16 + plain.width() - 16);
    EXPECT_EQ(glow.bottom - glow.top, 16 + plain.height() - 8);
    testsupport::moveMouseTo(form.handle(), { 500, 190 });
    ASSERT_TRUE(pumpUntil([&] { return !plain.layerManager().isVisible(); }));
    plain.setSkinData(nullptr);
}

// Asked to erase its background outside painting, the button paints itself whole into the
// DC it is given, as the screen shows it.
TEST(ButtonWindows, AnEraseOutsidePaintingPaintsTheButtonIntoTheGivenDc)
{
    ButtonForm form;
    SkinButton& cancel = form.button("Cancel");
    skin::test::repaintOnScreen(cancel);
    const auto painted = skin::test::paintedOnErase(cancel.handle(), cancel.width(), cancel.height());
    std::string first;
    EXPECT_EQ(skin::test::differences(cancel.handle(), *painted, first), 0) << first;
    EXPECT_EQ(skin::test::differences(cancel.handle(), defaultLook(cancel, tk::colors::BtnShadow, tk::colors::BtnFace,
        tk::colors::BtnText), first), 0) << first;
}

// What a layout stores of the button reads back the same; the spacing a button starts with
// is not written.
TEST(ButtonWindows, PropertiesRoundTripThroughTheComponentStream)
{
    ButtonForm form;
    SkinButton& toggle = form.button("Toggle");
    toggle.setLayout(skin::ButtonLayout::GlyphTop);
    toggle.setMargin(3);
    toggle.setMargin(-2);
    EXPECT_EQ(toggle.margin(), 3);
    toggle.setNumGlyphs(9);
    EXPECT_EQ(toggle.numGlyphs(), 4);
    const std::string text = tk::componentToText(form);
    EXPECT_NE(text.find("Layout = blGlyphTop"), std::string::npos) << text;
    EXPECT_EQ(text.find("Spacing"), std::string::npos) << text;

    tk::MemoryStream stream(text);
    tk::Form copy;
    copy.publishHandler("Clicked", tk::NotifyEvent::Function([](tk::Persistent*) {}));
    copy.loadLayout(stream);
    auto& loaded = *dynamic_cast<SkinButton*>(copy.findComponent("Toggle"));
    EXPECT_EQ(loaded.layout(), skin::ButtonLayout::GlyphTop);
    EXPECT_EQ(loaded.margin(), 3);
    EXPECT_EQ(loaded.numGlyphs(), 4);
    EXPECT_EQ(loaded.spacing(), 1);
    EXPECT_TRUE(loaded.checkedMode());
    EXPECT_EQ(loaded.groupIndex(), -1);
    auto& ok = *dynamic_cast<SkinButton*>(copy.findComponent("Ok"));
    EXPECT_TRUE(ok.isDefault());
    EXPECT_EQ(ok.modalResult(), 1);
    EXPECT_EQ(dynamic_cast<SkinButton*>(copy.findComponent("Repeat"))->repeatInterval(), 70);
}

} // namespace
