// The skinned speed buttons on a form on the screen, driven by mouse input sent as a user gives
// it, their pixels read back from the screen (from the form's window: the buttons have none).

#include "ButtonSkinLook.h"
#include "ControlTestSupport.h"
#include "ScreenInput.h"

#include "skin/controls/SkinControlsClasses.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/data/ControlData.h"
#include "skin/graphics/ColorHsv.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/Timer.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using skin::SkinSpeedButton;
using skin::test::activeFill;
using skin::test::colorRef;
using skin::test::defaultLook;
using skin::test::downFill;
using skin::test::hotFrame;
using tk::test::pumpUntil;

constexpr const char* SpeedFormLayout = R"(object SpeedForm: TForm
  Left = 40
  Top = 40
  Caption = 'Быстрые кнопки'
  ClientWidth = 560
  ClientHeight = 200
  Color = clWhite
  object Plain: TbsSkinSpeedButton
    Left = 10
    Top = 10
    Width = 540
    Height = 25
    Caption = 'АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя'
    OnClick = Clicked
  end
  object Flat: TbsSkinSpeedButton
    Left = 10
    Top = 45
    Width = 80
    Height = 25
    Caption = 'Плоская'
    Flat = True
    OnClick = Clicked
  end
  object First: TbsSkinSpeedButton
    Left = 100
    Top = 45
    Width = 80
    Caption = 'Первая'
    GroupIndex = 1
    OnClick = Clicked
  end
  object Second: TbsSkinSpeedButton
    Left = 190
    Top = 45
    Width = 80
    Caption = 'Вторая'
    GroupIndex = 1
    OnClick = Clicked
  end
  object Toggle: TbsSkinSpeedButton
    Left = 280
    Top = 45
    Width = 80
    Caption = 'Флажок'
    CheckedMode = True
    OnClick = Clicked
  end
  object Repeat: TbsSkinSpeedButton
    Left = 370
    Top = 45
    Width = 80
    Caption = 'Повтор'
    RepeatMode = True
    RepeatInterval = 70
    OnClick = Clicked
  end
  object Skinned: TbsSkinSpeedButton
    Left = 10
    Top = 80
    Width = 540
    Height = 25
    Caption = 'ЁЖЗИЙ ёжзий Щщ Ъъ Ыы Ьь Ээ Юю Яя'
    SkinDataName = 'button'
    OnClick = Clicked
  end
end
)";

// A point well away from every button.
constexpr POINT restPoint { 500, 190 };

class SpeedForm : public skin::test::LayoutForm {
public:
    SpeedForm()
        : LayoutForm(SpeedFormLayout, "speed button layout", restPoint)
    {
    }

    SkinSpeedButton& button(const char* name) { return *dynamic_cast<SkinSpeedButton*>(findComponent(name)); }

    // Sends the mouse to a point of the button, as the user moves it.
    void hover(SkinSpeedButton& b, POINT at)
    {
        testsupport::moveMouseTo(handle(), { b.left() + at.x, b.top() + at.y });
    }
    void hoverCentre(SkinSpeedButton& b) { hover(b, { b.width() / 2, b.height() / 2 }); }
    void clickOn(SkinSpeedButton& b)
    {
        testsupport::clickAt(handle(), { b.left() + b.width() / 2, b.top() + b.height() / 2 });
    }
    void rest() { testsupport::moveMouseTo(handle(), restPoint); }

    // The pixel at a point of the button, read from the screen.
    COLORREF pixel(SkinSpeedButton& b, int x, int y) { return testsupport::clientPixel(handle(), b.left() + x, b.top() + y); }

    // The button's pixels on the screen that differ from the reference, the first described.
    int differences(SkinSpeedButton& b, const skin::Bitmap& reference, std::string& first)
    {
        return skin::test::differences(handle(), reference, first, { b.left(), b.top() });
    }
    // How many pixels inside the button's outer ring show exactly this colour.
    int countColor(SkinSpeedButton& b, COLORREF color)
    {
        return skin::test::countColor(
            handle(), { b.left() + 1, b.top() + 1, b.left() + b.width() - 1, b.top() + b.height() - 1 }, color);
    }

};

void repaintNow(SkinSpeedButton& b)
{
    b.repaint();
    GdiFlush();
    tk::test::pumpFor(100);
}

TEST(SpeedButtonWindows, TheThreeDefaultLooksAreExactAndADisabledCaptionIsGrey)
{
    SpeedForm form;
    SkinSpeedButton& plain = form.button("Plain");
    EXPECT_EQ(plain.skinDataName(), "toolbutton");
    EXPECT_FALSE(plain.transparent());
    const tk::Color text = plain.defaultFont().color();
    std::string first;
    repaintNow(plain);
    EXPECT_EQ(form.differences(plain, *defaultLook(plain, skin::darkerColor(tk::colors::BtnFace, 15), tk::colors::BtnFace,
        text), first), 0) << "normal " << first;

    form.hover(plain, { 3, 3 });
    ASSERT_TRUE(pumpUntil([&] { return plain.mouseIn(); }));
    repaintNow(plain);
    EXPECT_EQ(form.differences(plain, *defaultLook(plain, hotFrame, activeFill, text), first), 0) << "active " << first;

    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return plain.down(); }));
    repaintNow(plain);
    // The content never shifts while pressed: only the colours change.
    EXPECT_EQ(form.differences(plain, *defaultLook(plain, hotFrame, downFill, text), first), 0) << "down " << first;
    // Dragged off while held, an ungrouped down button shows its normal face...
    form.rest();
    ASSERT_TRUE(pumpUntil([&] { return !plain.mouseIn(); }));
    repaintNow(plain);
    EXPECT_EQ(form.pixel(plain, 5, 0), colorRef(skin::darkerColor(tk::colors::BtnFace, 15)));
    // ...and released there it goes up without a click.
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !plain.down(); }));
    tk::test::pumpFor(100);
    EXPECT_TRUE(form.takeClicks().empty());

    form.clickOn(plain);
    ASSERT_TRUE(pumpUntil([&] { return !form.clicks.empty(); }));
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Plain" }));

    form.rest();
    ASSERT_TRUE(pumpUntil([&] { return !plain.mouseIn(); }));
    plain.setEnabled(false);
    repaintNow(plain);
    EXPECT_EQ(form.differences(plain, *defaultLook(plain, skin::darkerColor(tk::colors::BtnFace, 15), tk::colors::BtnFace,
        tk::colors::BtnShadow), first), 0) << "disabled " << first;
    // Every letter of the caption is there: the grey text covers much of the width.
    EXPECT_GT(form.countColor(plain, colorRef(tk::colors::BtnShadow)), 300);
}

TEST(SpeedButtonWindows, AFlatButtonShowsTheParentUntilHoveredAndTurnsOpaqueUnderTheMouse)
{
    SpeedForm form;
    SkinSpeedButton& flat = form.button("Flat");
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_TRUE(flat.transparent());
    form.repaint();
    tk::test::pumpFor(150);
    // Idle: no frame and no fill, only the caption over the form's white.
    EXPECT_EQ(form.pixel(flat, 0, 0), white);
    EXPECT_EQ(form.pixel(flat, 2, 2), white);
    EXPECT_GT(form.countColor(flat, colorRef(flat.defaultFont().color())), 20);

    form.hover(flat, { 5, 5 });
    ASSERT_TRUE(pumpUntil([&] { return flat.mouseIn(); }));
    tk::test::pumpFor(100);
    EXPECT_FALSE(flat.transparent());
    EXPECT_EQ(form.pixel(flat, 0, 0), colorRef(hotFrame));
    EXPECT_EQ(form.pixel(flat, 2, 2), colorRef(activeFill));

    form.rest();
    ASSERT_TRUE(pumpUntil([&] { return !flat.mouseIn(); }));
    ASSERT_TRUE(pumpUntil([&] { return form.pixel(flat, 0, 0) == white; }));
    EXPECT_TRUE(flat.transparent());
    EXPECT_EQ(form.pixel(flat, 2, 2), white);
}

TEST(SpeedButtonWindows, GroupedButtonsReleaseEachOtherAndToggleAndRepeatFollowTheMouse)
{
    SpeedForm form;
    SkinSpeedButton& first = form.button("First");
    SkinSpeedButton& second = form.button("Second");
    form.clickOn(first);
    ASSERT_TRUE(pumpUntil([&] { return first.down(); }));
    form.clickOn(second);
    ASSERT_TRUE(pumpUntil([&] { return second.down(); }));
    EXPECT_FALSE(first.down());
    tk::test::pumpFor(100);
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "First", "Second" }));
    // A grouped down button shows the down face with the mouse away from it.
    form.rest();
    ASSERT_TRUE(pumpUntil([&] { return !second.mouseIn(); }));
    repaintNow(second);
    EXPECT_EQ(form.pixel(second, 2, 2), colorRef(downFill));
    // Clicking the down button keeps it down, unless the group allows all up.
    form.clickOn(second);
    tk::test::pumpFor(250);
    EXPECT_TRUE(second.down());
    EXPECT_TRUE(form.takeClicks().empty());
    second.setAllowAllUp(true);
    form.clickOn(second);
    ASSERT_TRUE(pumpUntil([&] { return !second.down(); }));
    tk::test::pumpFor(100);
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Second" }));

    // A toggle goes down at the press and up at the release of the next click.
    SkinSpeedButton& toggle = form.button("Toggle");
    form.hoverCentre(toggle);
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return toggle.down(); }));
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Toggle" }));
    testsupport::leftButton(false);
    tk::test::pumpFor(200);
    EXPECT_TRUE(toggle.down());
    testsupport::leftButton(true);
    tk::test::pumpFor(200);
    EXPECT_TRUE(toggle.down());
    EXPECT_TRUE(form.takeClicks().empty());
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !toggle.down(); }));
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Toggle" }));

    // Held, the repeat button clicks after 500 ms, then at its interval, and once more on the
    // release over it; the timer's ticks are given by hand.
    SkinSpeedButton& repeat = form.button("Repeat");
    form.hoverCentre(repeat);
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return repeat.repeatTimer() != nullptr; }));
    tk::Timer* timer = repeat.repeatTimer();
    timer->setEnabled(false);
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_TRUE(form.takeClicks().empty());
    timer->onTimer(timer);
    EXPECT_EQ(timer->interval(), 70);
    timer->onTimer(timer);
    EXPECT_EQ(form.takeClicks().size(), 2u);
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !repeat.down(); }));
    tk::test::pumpFor(100);
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Repeat" }));
    // Dragged off while held: the repetition stops, and the release there clicks nothing.
    form.hoverCentre(repeat);
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return repeat.repeatTimer() != nullptr; }));
    repeat.repeatTimer()->setEnabled(false);
    form.rest();
    ASSERT_TRUE(pumpUntil([&] { return !repeat.mouseIn(); }));
    EXPECT_EQ(repeat.repeatTimer(), nullptr);
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !repeat.down(); }));
    tk::test::pumpFor(100);
    EXPECT_TRUE(form.takeClicks().empty());
}

TEST(SpeedButtonWindows, ShowCaptionTakesTheWidthForEitherState)
{
    SpeedForm form;
    SkinSpeedButton& plain = form.button("Plain");
    plain.setWidthWithCaption(60);
    plain.setWidthWithoutCaption(25);
    plain.setShowCaption(false);
    EXPECT_EQ(plain.width(), 25);
    plain.setShowCaption(true);
    EXPECT_EQ(plain.width(), 60);
}

// The test skin's button section, its down look the active one, its down text cyan and its
// disabled text the font's own colour (which shows grey).
skin::ButtonControlData& speedButtonSection(skin::SkinData& store)
{
    skin::ButtonControlData& section = skin::test::testButtonSection(store);
    section.downSkinRect = {};
    section.frameCount = 0;
    section.downFontColor = tk::rgb(0, 255, 255);
    section.disabledFontColor = section.font.color;
    return section;
}

TEST(SpeedButtonWindows, TheSkinLookDrawsItsStateImagesAndAFrameCountOfZeroTheActiveLook)
{
    skin::SkinData store;
    skin::test::loadTestSkin(store);
    skin::ButtonControlData& section = speedButtonSection(store);

    SpeedForm form;
    SkinSpeedButton& b = form.button("Skinned");
    b.setSkinData(&store);
    ASSERT_NE(b.sectionIndex(), -1);
    EXPECT_EQ(b.resizeMode(), skin::ResizeMode::Both);
    std::string first;
    repaintNow(b);
    EXPECT_EQ(form.differences(b, *skin::test::buttonSkinLook(b, store, section.skinRect, section.font.color), first), 0)
        << "normal " << first;

    form.hover(b, { 3, 3 });
    ASSERT_TRUE(pumpUntil([&] { return b.mouseIn(); }));
    repaintNow(b);
    EXPECT_EQ(form.differences(b, *skin::test::buttonSkinLook(b, store, section.activeSkinRect, section.activeFontColor), first), 0)
        << "active " << first;
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return b.down(); }));
    repaintNow(b);
    // Without a down image the active one shows, with the down font colour.
    EXPECT_EQ(form.differences(b, *skin::test::buttonSkinLook(b, store, section.activeSkinRect, section.downFontColor), first), 0)
        << "down " << first;
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !b.down(); }));
    form.rest();
    ASSERT_TRUE(pumpUntil([&] { return !b.mouseIn(); }));

    // A strip of frames with a frame count of 0 runs nothing: the hover shows the active look.
    section.animateSkinRect = { 0, 0, 16, 16 };
    section.frameCount = 0;
    b.changeSkinData();
    form.hover(b, { 3, 3 });
    ASSERT_TRUE(pumpUntil([&] { return b.mouseIn(); }));
    EXPECT_EQ(b.animateTimer(), nullptr);
    repaintNow(b);
    EXPECT_EQ(form.differences(b, *skin::test::buttonSkinLook(b, store, section.activeSkinRect, section.activeFontColor), first), 0)
        << "frame count 0 " << first;
    // With frames the hover runs them forward from frame 1. Each frame lasts long enough that
    // the run is still going when the test looks, however slowly the test process is scheduled.
    section.frameCount = 2;
    section.animateInterval = 10000;
    form.rest();
    ASSERT_TRUE(pumpUntil([&] { return !b.mouseIn(); }));
    b.changeSkinData();
    form.hover(b, { 3, 3 });
    ASSERT_TRUE(pumpUntil([&] { return b.animateTimer() != nullptr; }));
    EXPECT_GE(b.currentFrame(), 1);
    form.rest();
    ASSERT_TRUE(pumpUntil([&] { return !b.mouseIn(); }));
}

TEST(SpeedButtonWindows, AFixedSectionGivesTheButtonItsSizeAndASectionWithoutPictureImposesNone)
{
    skin::SkinData store;
    skin::test::loadTestSkin(store);
    skin::ButtonControlData& section = speedButtonSection(store);
    section.leftTopPoint = section.rightTopPoint = section.leftBottomPoint = section.rightBottomPoint = {};

    SpeedForm form;
    SkinSpeedButton& b = form.button("Skinned");
    b.setSkinData(&store);
    EXPECT_EQ(b.resizeMode(), skin::ResizeMode::Fixed);
    EXPECT_EQ(b.width(), 16);
    EXPECT_EQ(b.height(), 8);

    section.pictureIndex = -1;
    b.changeSkinData();
    b.setBounds(b.left(), b.top(), 90, 30);
    EXPECT_EQ(b.resizeMode(), skin::ResizeMode::None);
    EXPECT_EQ(b.width(), 90);
    EXPECT_EQ(b.height(), 30);
}

} // namespace
