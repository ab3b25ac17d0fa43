// The skinned check box and radio button on a form on the screen, clicked as a user clicks
// them, their pixels read back from the screen in the default look and a skin's look.

#include "ControlTestSupport.h"
#include "ScreenInput.h"

#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinControlsClasses.h"
#include "skin/data/ControlData.h"
#include "skin/graphics/DefaultLook.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using skin::CheckState;
using skin::SkinCheckRadioBox;
using skin::test::colorRef;
using tk::test::pumpUntil;

constexpr const char* BoxFormLayout = R"(object BoxForm: TForm
  Left = 40
  Top = 40
  Caption = 'Флажки'
  ClientWidth = 600
  ClientHeight = 230
  object Other: TEdit
    Left = 10
    Top = 200
    TabOrder = 0
  end
  object Check: TbsSkinCheckRadioBox
    Left = 10
    Top = 10
    Width = 580
    Caption = 'АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя'
    AllowGrayed = True
    OnClick = Clicked
  end
  object First: TbsSkinCheckRadioBox
    Left = 10
    Top = 45
    Caption = 'Первый'
    Radio = True
    GroupIndex = 1
    OnClick = Clicked
  end
  object Second: TbsSkinCheckRadioBox
    Left = 10
    Top = 75
    Caption = 'Второй'
    Radio = True
    GroupIndex = 1
    OnClick = Clicked
  end
  object Box: TPanel
    Left = 300
    Top = 45
    Width = 200
    Height = 60
    object Elsewhere: TbsSkinCheckRadioBox
      Left = 10
      Top = 10
      Caption = 'Третий'
      Radio = True
      GroupIndex = 1
      Checked = True
      OnClick = Clicked
    end
  end
  object Framed: TbsSkinCheckRadioBox
    Left = 10
    Top = 110
    Caption = 'Рамка'
    Flat = False
    OnClick = Clicked
  end
end
)";

class BoxForm : public skin::test::LayoutForm {
public:
    BoxForm()
        : LayoutForm(BoxFormLayout, "box layout", { 590, 220 })
    {
        clicks.clear();
    }

    SkinCheckRadioBox& box(const char* name) { return *dynamic_cast<SkinCheckRadioBox*>(findComponent(name)); }
    void click(SkinCheckRadioBox& target)
    {
        testsupport::clickAt(target.handle(), { 10, target.height() / 2 });
        // The press and release are handled before the next one comes.
        tk::test::pumpFor(200);
        testsupport::moveMouseTo(handle(), { 590, 220 });
        // The click gave the box the focus; it goes back so that no focus frame shows.
        dynamic_cast<tk::WinControl*>(findComponent("Other"))->setFocus();
        tk::test::pumpFor(100);
    }

};

// The flat default look as the box draws it, over the form's colour: the box, its mark and
// the caption in one line from x = 22.
std::unique_ptr<skin::Bitmap> flatLook(SkinCheckRadioBox& box, tk::Color frame, tk::Color mark, tk::Color text)
{
    auto picture = std::make_unique<skin::Bitmap>();
    picture->setSize(box.width(), box.height());
    tk::Canvas canvas(picture->dc());
    canvas.brush().setColor(tk::colors::BtnFace);
    canvas.fillRect({ 0, 0, box.width(), box.height() });
    canvas.font().assign(box.defaultFont());
    canvas.font().setColor(text);
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    const int w = skin::calcTextWidth(canvas, box.text());
    const int h = skin::calcTextHeight(canvas, box.text());
    const int top = box.height() / 2 - h / 2;
    skin::drawSingleLineText(canvas, box.text(), { 22, top, std::min(22 + w, box.width() - 2), top + h });
    const tk::Rect square = skin::checkBoxRect(box.height());
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(tk::colors::Window);
    canvas.fillRect(square);
    canvas.brush().setColor(frame);
    canvas.frameRect(square);
    if (mark != tk::colors::None) {
        const tk::Point at = skin::checkMarkOrigin(box.height());
        skin::drawCheckMark(canvas, at.x, at.y, mark);
    }
    GdiFlush();
    return picture;
}

TEST(CheckRadioBoxWindows, ClicksCycleUncheckedGrayedCheckedWithTheirLooks)
{
    BoxForm form;
    SkinCheckRadioBox& check = form.box("Check");
    const HWND window = check.handle();
    EXPECT_TRUE(check.flat());
    EXPECT_TRUE(check.canFocused());
    EXPECT_FALSE(check.tabStop());
    EXPECT_EQ(check.height(), 25);
    std::string first;
    skin::test::repaintOnScreen(check);
    EXPECT_EQ(skin::test::differences(window, flatLook(check, tk::colors::BtnShadow, tk::colors::None,
        check.defaultFont().color()), first), 0) << "unchecked " << first;

    struct Step {
        CheckState state;
        tk::Color mark;
    };
    for (const Step& step : { Step { CheckState::Grayed, tk::colors::GrayText }, Step { CheckState::Checked, tk::colors::Black },
             Step { CheckState::Unchecked, tk::colors::None } }) {
        form.click(check);
        ASSERT_EQ(check.state(), step.state);
        EXPECT_EQ(check.checked(), step.state == CheckState::Checked);
        EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Check" }));
        skin::test::repaintOnScreen(check);
        EXPECT_EQ(skin::test::differences(window, flatLook(check, tk::colors::BtnShadow, step.mark,
            check.defaultFont().color()), first), 0) << int(step.state) << " " << first;
    }

    // Hovered, the box's frame turns blue.
    testsupport::moveMouseTo(window, { 10, 12 });
    ASSERT_TRUE(pumpUntil([&] { return check.mouseIn(); }));
    skin::test::repaintOnScreen(check);
    EXPECT_EQ(testsupport::clientPixel(window, 3, 5), RGB(59, 107, 183));
    testsupport::moveMouseTo(form.handle(), { 590, 220 });
    ASSERT_TRUE(pumpUntil([&] { return !check.mouseIn(); }));

    // Unchecking a grayed box keeps it grayed; setting the state clicks once.
    check.setState(CheckState::Grayed);
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Check" }));
    check.setChecked(false);
    EXPECT_EQ(check.state(), CheckState::Grayed);
    form.takeClicks();

    // The state is stored by name and read back.
    const std::string text = tk::componentToText(form);
    EXPECT_NE(text.find("State = cbGrayed"), std::string::npos) << text;
    tk::Form copy;
    copy.publishHandler("Clicked", tk::NotifyEvent::Function([](tk::Persistent*) {}));
    tk::MemoryStream stream(text);
    copy.loadLayout(stream);
    EXPECT_EQ(dynamic_cast<SkinCheckRadioBox*>(copy.findComponent("Check"))->state(), CheckState::Grayed);
    EXPECT_TRUE(dynamic_cast<SkinCheckRadioBox*>(copy.findComponent("Elsewhere"))->checked());

    // Disabled and checked: the mark and caption in the shadow colour.
    check.setChecked(true);
    check.setEnabled(false);
    skin::test::repaintOnScreen(check);
    EXPECT_EQ(skin::test::differences(window, flatLook(check, tk::colors::BtnShadow, tk::colors::BtnShadow,
        tk::colors::BtnShadow), first), 0) << "disabled " << first;
}

TEST(CheckRadioBoxWindows, ARadioButtonChecksItselfOnlyAndUnchecksItsGroupOnTheSameParent)
{
    BoxForm form;
    SkinCheckRadioBox& first = form.box("First");
    SkinCheckRadioBox& second = form.box("Second");
    SkinCheckRadioBox& elsewhere = form.box("Elsewhere");
    ASSERT_TRUE(elsewhere.checked());

    form.click(first);
    ASSERT_TRUE(first.checked());
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "First" }));
    form.click(second);
    ASSERT_TRUE(second.checked());
    EXPECT_FALSE(first.checked());
    EXPECT_TRUE(elsewhere.checked());
    EXPECT_EQ(form.takeClicks(), (std::vector<std::string> { "Second" }));

    // Clicking the checked one leaves it checked and fires nothing.
    form.click(second);
    EXPECT_TRUE(second.checked());
    EXPECT_FALSE(first.checked());
    EXPECT_TRUE(form.takeClicks().empty());

    // The checked radio button shows its dot.
    skin::test::repaintOnScreen(second);
    const tk::Point dot = skin::radioDotOrigin(second.height());
    EXPECT_EQ(testsupport::clientPixel(second.handle(), dot.x + 2, dot.y + 2), RGB(0, 0, 0));
    EXPECT_EQ(testsupport::clientPixel(first.handle(), dot.x + 2, dot.y + 2), colorRef(tk::colors::Window));

    // The space key toggles the focused box as the mouse does.
    first.setFocus();
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() == first.handle(); }));
    testsupport::pressKey(VK_SPACE);
    ASSERT_TRUE(pumpUntil([&] { return first.checked(); }));
    EXPECT_FALSE(second.checked());
}

// The walk that unchecks a box's group ends once the box that started it went: a click handler
// of a box it unchecked deletes that box, and the boxes after keep their state.
TEST(CheckRadioBoxWindows, TheGroupWalkEndsWithTheBoxThatStartedIt)
{
    BoxForm form;
    SkinCheckRadioBox& first = form.box("First");
    SkinCheckRadioBox& second = form.box("Second");
    SkinCheckRadioBox& framed = form.box("Framed");
    // Two boxes of the group checked at once: a check box, and one that joins the group checked.
    second.setRadio(false);
    second.setChecked(true);
    framed.setChecked(true);
    framed.setGroupIndex(1);
    const tk::ComponentWatch<SkinCheckRadioBox> walker(&first);
    second.onClick = [&first](tk::Persistent*) { delete &first; };

    first.setChecked(true);
    EXPECT_FALSE(walker);
    EXPECT_FALSE(second.checked());
    EXPECT_TRUE(framed.checked());
}

// Asked to erase its background outside painting, a framed box paints itself whole into the
// DC it is given, as the screen shows it; a flat one, which shows its parent, leaves the DC.
TEST(CheckRadioBoxWindows, AnEraseOutsidePaintingPaintsAFramedBoxIntoTheGivenDc)
{
    BoxForm form;
    SkinCheckRadioBox& framed = form.box("Framed");
    framed.setChecked(true);
    skin::test::repaintOnScreen(framed);
    const auto painted = skin::test::paintedOnErase(framed.handle(), framed.width(), framed.height());
    std::string first;
    EXPECT_EQ(skin::test::differences(framed.handle(), *painted, first), 0) << first;
    const tk::Point mark = skin::checkMarkOrigin(framed.height());
    EXPECT_EQ(skin::test::colorRefOf(painted->pixel(mark.x + 3, mark.y + 4)), RGB(0, 0, 0));

    SkinCheckRadioBox& flat = form.box("First");
    const auto untouched = skin::test::paintedOnErase(flat.handle(), flat.width(), flat.height());
    EXPECT_EQ(untouched->pixel(5, 5), 0xFF123456u);
}

TEST(CheckRadioBoxWindows, WithTheTestSkinAFlatBoxKeepsItsSizeAndDrawsTheSectionsImages)
{
    skin::SkinData store;
    skin::test::loadTestSkin(store);
    auto* section = dynamic_cast<skin::CheckRadioControlData*>(store.control("checkradio"));
    ASSERT_NE(section, nullptr);
    section->pictureIndex = 1;
    section->maskPictureIndex = -1;
    section->skinRect = { 0, 0, 16, 16 };
    section->leftTopPoint = section->rightTopPoint = section->leftBottomPoint = section->rightBottomPoint = {};
    section->clientRect = { 0, 0, 16, 16 };
    section->checkImageRect = { 0, 0, 6, 6 };
    section->uncheckImageRect = { 6, 0, 12, 6 };
    section->activeCheckImageRect = {};
    section->activeUncheckImageRect = {};
    section->unenabledCheckImageRect = {};
    section->unenabledUncheckImageRect = {};
    section->grayedCheckImageRect = {};
    section->activeGrayedCheckImageRect = {};
    section->checkImageArea = { 1, 1, 9, 9 };
    section->textArea = { 9, 0, 16, 16 };
    section->frameFontColor = tk::rgb(200, 0, 0);
    section->font.name = "Tahoma";
    section->font.height = 13;
    section->font.style = {};
    section->morphing = false;
    const skin::Bitmap& picture = *store.pictures()[1];

    BoxForm form;
    SkinCheckRadioBox& check = form.box("Check");
    SkinCheckRadioBox& framed = form.box("Framed");
    for (SkinCheckRadioBox* box : { &check, &framed }) {
        box->setSkinDataName("checkradio");
        box->setSkinData(&store);
    }
    EXPECT_EQ(check.width(), 580);
    EXPECT_EQ(check.height(), 25);
    // The framed box takes the fixed section's size.
    EXPECT_EQ(framed.width(), 16);
    EXPECT_EQ(framed.height(), 16);

    check.setChecked(true);
    skin::test::repaintOnScreen(check);
    const HWND window = check.handle();
    const int top = check.height() / 2 - 3;
    int wrong = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            wrong += testsupport::clientPixel(window, 3 + x, top + y) == skin::test::colorRefOf(picture.pixel(x, y)) ? 0 : 1;
    // The image's bottom-left pixel is its key colour and lets the form show through.
    EXPECT_EQ(wrong, 1);
    EXPECT_EQ(testsupport::clientPixel(window, 3, top + 5), colorRef(tk::colors::BtnFace));
    // The caption in the section's colour.
    EXPECT_GT(skin::test::countColor(window, { 13, 0, check.width(), check.height() }, RGB(200, 0, 0)), 300);

    check.setChecked(false);
    skin::test::repaintOnScreen(check);
    EXPECT_EQ(testsupport::clientPixel(window, 4, top + 1), skin::test::colorRefOf(picture.pixel(7, 1)));

    // The framed box shows the section's image with the unchecked image centred in its area,
    // keyed on the image's bottom-left pixel.
    framed.setCaption(L"");
    skin::test::repaintOnScreen(framed);
    EXPECT_EQ(framed.checkImagePlace(), (tk::Rect { 2, 2, 8, 8 }));
    skin::Bitmap reference;
    reference.setSize(16, 16);
    picture.draw(reference, 0, 0, tk::Rect { 0, 0, 16, 16 });
    const skin::Color key = picture.pixel(6, 5);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if ((picture.pixel(6 + x, y) & 0xFFFFFF) != (key & 0xFFFFFF))
                reference.setPixel(2 + x, 2 + y, picture.pixel(6 + x, y));
    std::string first;
    EXPECT_EQ(skin::test::differences(framed.handle(), reference, first), 0) << first;
    for (SkinCheckRadioBox* box : { &check, &framed })
        box->setSkinData(nullptr);
}

} // namespace
