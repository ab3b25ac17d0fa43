// The skinned panel and status bar on a form on the screen: the default look, folding and
// checking by clicks on the caption as a user gives them, the size grip's hit test and its
// pixels, and the looks of the test skin (its own section, the transparent group box, a skin
// change of a folded panel).

#include "ButtonSkinLook.h"
#include "ControlTestSupport.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"

#include "skin/controls/PanelGeometry.h"
#include "skin/controls/SkinPaintPanel.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/data/ControlData.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using skin::PanelBorder;
using skin::SkinPanel;
using skin::SkinStatusBar;
using skin::test::colorRef;
using testsupport::russianAlphabet;
using tk::test::pumpFor;
using tk::test::pumpUntil;

// A form with a captioned panel holding two children, and a status bar.
class PanelForm : public skin::test::ControlForm {
public:
    PanelForm()
        : ControlForm(L"Панель", 560, 330)
    {
        panel = tk::test::place<SkinPanel>(*this, 10, 10, 520, 150);
        panel->setName("Panel");
        panel->setCaption(russianAlphabet);
        panel->setCaptionMode(true);
        panel->setBorderStyle(PanelBorder::Raised);
        inner = tk::test::place<SkinPanel>(*panel, 0, 0, 50, 50);
        inner->setName("Inner");
        inner->setAlign(tk::Align::Client);
        other = tk::test::place<SkinPanel>(*panel, 10, 10, 40, 40);
        other->setName("Other");
        other->setAlign(tk::Align::Left);
        panel->onChecked = recorder("checked", [this] { return panel->checked(); });
        panel->onChangeRollUpState = recorder("folded", [this] { return panel->rollUpState(); });
        statusBar = tk::test::place<SkinStatusBar>(*this, 0, 0, 100, 21);
        statusBar->setName("Bar");
        showInFront();
        testsupport::moveMouseTo(handle(), { 300, 200 });
        pumpFor(50);
    }
    // A click on the panel's caption as the user gives it.
    void clickCaption(tk::Point at = { 200, 10 })
    {
        testsupport::clickAt(panel->handle(), { at.x, at.y });
        pumpFor(200);
        testsupport::moveMouseTo(handle(), { 300, 200 });
        pumpFor(50);
    }

    SkinPanel* panel = nullptr;
    SkinPanel* inner = nullptr;
    SkinPanel* other = nullptr;
    SkinStatusBar* statusBar = nullptr;
};

// The default look of a captioned panel drawn with the routines the panel uses: the face,
// the raised frame, the shadow band and the caption from x = 5.
std::unique_ptr<skin::Bitmap> raisedLook(SkinPanel& panel)
{
    auto picture = std::make_unique<skin::Bitmap>();
    const int w = panel.width();
    const int h = panel.height();
    picture->setSize(w, h);
    tk::Canvas canvas(picture->dc());
    canvas.brush().setColor(tk::colors::BtnFace);
    canvas.fillRect({ 0, 0, w, h });
    skin::drawRectFrame3D(canvas, { 0, 0, w, h }, tk::colors::BtnHighlight, tk::colors::BtnShadow);
    canvas.brush().setColor(tk::colors::BtnShadow);
    canvas.fillRect({ 1, 1, w - 1, 20 });
    canvas.font().assign(panel.defaultFont());
    const int textHeight = skin::calcTextHeight(canvas, panel.text());
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    canvas.textRect({ 1, 1, w - 1, 20 }, 5, 1 + 19 / 2 - textHeight / 2 - 1, panel.text());
    GdiFlush();
    return picture;
}

TEST(PanelWindows, TheDefaultLookHasAFrameAndACaptionBandAndTheChildrenShareTheRest)
{
    PanelForm form;
    SkinPanel& panel = *form.panel;
    EXPECT_EQ(form.inner->boundsRect().top, 21);
    EXPECT_EQ(form.other->boundsRect().left, 1);
    EXPECT_EQ(panel.skinClientRect(), (tk::Rect { 1, 21, 519, 149 }));
    // The children cover the client area; hiding them shows the panel's own look.
    form.inner->hide();
    form.other->hide();
    skin::test::repaintOnScreen(panel);
    std::string first;
    EXPECT_EQ(skin::test::differences(panel.handle(), *raisedLook(panel), first), 0) << first;
    // The caption's text shows in the band.
    EXPECT_GT(skin::test::countColor(panel.handle(), { 5, 1, 519, 20 }, colorRef(panel.defaultFont().color())), 200);

    // Lowered, framed and borderless panels follow their own frames.
    panel.setBorderStyle(PanelBorder::Lowered);
    skin::test::repaintOnScreen(panel);
    EXPECT_EQ(testsupport::clientPixel(panel.handle(), 0, 60), colorRef(tk::colors::BtnShadow));
    EXPECT_EQ(testsupport::clientPixel(panel.handle(), 519, 60), colorRef(tk::colors::BtnHighlight));
    panel.setBorderStyle(PanelBorder::Frame);
    skin::test::repaintOnScreen(panel);
    EXPECT_EQ(testsupport::clientPixel(panel.handle(), 0, 0), colorRef(tk::colors::BtnShadow));
    EXPECT_EQ(panel.skinClientRect(), (tk::Rect { 1, 21, 519, 149 }));
    panel.setBorderStyle(PanelBorder::None);
    panel.setCaptionMode(false);
    EXPECT_EQ(panel.skinClientRect(), (tk::Rect { 0, 0, 520, 150 }));
    skin::test::repaintOnScreen(panel);
    EXPECT_EQ(testsupport::clientPixel(panel.handle(), 0, 0), colorRef(tk::colors::BtnFace));

    // A ribbon-style caption lies at the bottom.
    panel.setCaptionMode(true);
    panel.setRibbonStyle(true);
    form.inner->show();
    EXPECT_EQ(form.inner->boundsRect().bottom, 130);
    skin::test::repaintOnScreen(panel);
    EXPECT_EQ(testsupport::clientPixel(panel.handle(), 3, 147), colorRef(tk::colors::BtnShadow));
}

TEST(PanelWindows, ACaptionClickFoldsThePanelToItsCaptionAndAnotherUnfoldsIt)
{
    PanelForm form;
    SkinPanel& panel = *form.panel;
    panel.setRollUpMode(true);
    panel.constraints().setMinHeight(100);
    // The left child's frame shows below the caption.
    EXPECT_EQ(testsupport::clientPixel(form.handle(), 11, 60), colorRef(tk::colors::BtnShadow));
    form.clickCaption();
    ASSERT_TRUE(pumpUntil([&] { return panel.rollUpState(); }));
    EXPECT_EQ(panel.height(), 21);
    EXPECT_EQ(panel.realHeight(), 150);
    EXPECT_FALSE(form.inner->visible());
    EXPECT_FALSE(form.other->visible());
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "folded 1" }));
    // Below the folded panel the form shows; the caption keeps its band and an arrow.
    pumpFor(100);
    EXPECT_EQ(testsupport::clientPixel(form.handle(), 11, 60), colorRef(tk::colors::BtnFace));
    EXPECT_EQ(testsupport::clientPixel(panel.handle(), 20, 18), colorRef(tk::colors::BtnShadow));
    EXPECT_GT(skin::test::countColor(panel.handle(), { 509, 1, 515, 20 }, colorRef(tk::colors::BtnText)), 3);

    // A click outside the caption does nothing.
    testsupport::clickAt(panel.handle(), { 200, 20 });
    pumpFor(200);
    EXPECT_TRUE(panel.rollUpState());

    form.clickCaption();
    ASSERT_TRUE(pumpUntil([&] { return !panel.rollUpState(); }));
    EXPECT_EQ(panel.height(), 150);
    EXPECT_EQ(panel.realHeight(), -1);
    EXPECT_TRUE(form.inner->visible());
    EXPECT_EQ(form.inner->boundsRect().top, 21);
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "folded 0" }));
    // Unfolded, the panel keeps to its limits again.
    EXPECT_EQ(panel.constraints().minHeight(), 100);
    panel.setHeight(40);
    EXPECT_EQ(panel.height(), 100);

    // A ribbon-style caption is clicked where it is drawn, at the bottom.
    panel.setHeight(150);
    panel.setRibbonStyle(true);
    form.clickCaption({ 200, 140 });
    ASSERT_TRUE(pumpUntil([&] { return panel.rollUpState(); }));
    EXPECT_EQ(panel.height(), 21);
    form.clickCaption({ 200, 10 });
    ASSERT_TRUE(pumpUntil([&] { return !panel.rollUpState(); }));
    EXPECT_EQ(panel.height(), 150);
    form.takeEvents();

    // Without roll-up mode the state stays unfolded.
    panel.setRollUpMode(false);
    panel.setRollUpState(true);
    EXPECT_FALSE(panel.rollUpState());
    EXPECT_EQ(panel.height(), 150);
}

TEST(PanelWindows, CheckedModeEnablesAndDisablesTheChildrenByCaptionClicks)
{
    PanelForm form;
    SkinPanel& panel = *form.panel;
    panel.setCheckedMode(true);
    panel.setChecked(true);
    form.takeEvents();
    const tk::Rect box = skin::defaultCheckBoxRect({ 1, 1, 519, 20 });
    skin::test::repaintOnScreen(panel);
    // The box is white with a tick.
    EXPECT_EQ(testsupport::clientPixel(panel.handle(), box.left, box.top), colorRef(tk::colors::Window));
    EXPECT_GT(skin::test::countColor(panel.handle(), { box.left, box.top, box.right, box.bottom },
        colorRef(tk::colors::BtnText)), 10);

    form.clickCaption({ box.left + 4, box.top + 4 });
    ASSERT_TRUE(pumpUntil([&] { return !panel.checked(); }));
    EXPECT_FALSE(form.inner->enabled());
    EXPECT_FALSE(form.other->enabled());
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "checked 0" }));
    skin::test::repaintOnScreen(panel);
    EXPECT_EQ(skin::test::countColor(panel.handle(), { box.left, box.top, box.right, box.bottom },
        colorRef(tk::colors::BtnText)), 0);

    form.clickCaption();
    ASSERT_TRUE(pumpUntil([&] { return panel.checked(); }));
    EXPECT_TRUE(form.inner->enabled());
    EXPECT_TRUE(form.other->enabled());
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "checked 1" }));

    // Without automatic enabling the children stay as they are.
    panel.setAutoEnabledControls(false);
    form.clickCaption();
    ASSERT_TRUE(pumpUntil([&] { return !panel.checked(); }));
    EXPECT_TRUE(form.inner->enabled());
}

TEST(PanelWindows, ACaptionGlyphStandsBeforeTheTextAndItsSecondImageShowsWhileDisabled)
{
    PanelForm form;
    SkinPanel& panel = *form.panel;
    // Two 16 x 16 images: blue, then green, each with a magenta key pixel at the bottom left.
    tk::Bitmap glyph(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            glyph.setPixel(x, y, x < 16 ? tk::rgb(0, 0, 200) : tk::rgb(0, 200, 0));
    glyph.setPixel(0, 15, tk::rgb(255, 0, 255));
    glyph.setPixel(16, 15, tk::rgb(255, 0, 255));
    panel.setGlyph(glyph);
    panel.setNumGlyphs(2);
    skin::test::repaintOnScreen(panel);
    // The glyph at the text's start, centred down the band; the text after it and the gap.
    EXPECT_EQ(testsupport::clientPixel(panel.handle(), 5, 2), RGB(0, 0, 200));
    EXPECT_EQ(testsupport::clientPixel(panel.handle(), 20, 17), RGB(0, 0, 200));
    EXPECT_EQ(testsupport::clientPixel(panel.handle(), 5, 17), colorRef(tk::colors::BtnShadow));
    const COLORREF text = colorRef(panel.defaultFont().color());
    EXPECT_EQ(skin::test::countColor(panel.handle(), { 5, 1, 23, 20 }, text), 0);
    EXPECT_GT(skin::test::countColor(panel.handle(), { 23, 1, 40, 20 }, text), 5);
    panel.setEnabled(false);
    skin::test::repaintOnScreen(panel);
    EXPECT_EQ(testsupport::clientPixel(panel.handle(), 5, 2), RGB(0, 200, 0));
}

TEST(PanelWindows, AStoredPanelReadsBackFoldedAndCheckedWithItsChildrenDisabled)
{
    PanelForm form;
    SkinPanel& panel = *form.panel;
    panel.setRollUpMode(true);
    panel.setCheckedMode(true);
    panel.setBorderStyle(PanelBorder::Lowered);
    panel.setRollUpState(true);
    panel.setChecked(false);
    const std::string text = tk::componentToText(form);
    EXPECT_NE(text.find("BorderStyle = bvLowered"), std::string::npos) << text;
    EXPECT_NE(text.find("RealHeight = 150"), std::string::npos) << text;

    tk::registerGuiClasses();
    tk::Form copy;
    tk::MemoryStream stream(text);
    copy.loadLayout(stream);
    auto* read = dynamic_cast<SkinPanel*>(copy.findComponent(panel.name()));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->rollUpState());
    EXPECT_EQ(read->height(), 21);
    EXPECT_EQ(read->realHeight(), 150);
    EXPECT_EQ(read->borderStyle(), PanelBorder::Lowered);
    for (tk::Control* child : read->controls())
        EXPECT_FALSE(child->enabled());
    read->setRollUpState(false);
    EXPECT_EQ(read->height(), 150);

    // A negative remembered height in the data means not folded: the panel folds from the
    // height it has and unfolds back to it.
    std::string damaged = text;
    damaged.replace(damaged.find("RealHeight = 150"), 16, "RealHeight = -7");
    tk::Form other;
    tk::MemoryStream otherStream(damaged);
    otherStream.setName("damaged layout");
    other.loadLayout(otherStream);
    auto* folded = dynamic_cast<SkinPanel*>(other.findComponent(panel.name()));
    ASSERT_NE(folded, nullptr);
    EXPECT_EQ(folded->realHeight(), 21);
    folded->setRollUpState(false);
    EXPECT_EQ(folded->height(), 21);
    EXPECT_EQ(folded->realHeight(), -1);
}

TEST(PanelWindows, TheStatusBarsGripAnswersTheBottomRightSizingHitTest)
{
    PanelForm form;
    SkinStatusBar& bar = *form.statusBar;
    EXPECT_EQ(bar.height(), 21);
    EXPECT_EQ(bar.align(), tk::Align::Bottom);
    const int width = bar.width();
    const auto hitAt = [&](int x, int y) {
        POINT point { x, y };
        ClientToScreen(bar.handle(), &point);
        return SendMessageW(bar.handle(), WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    };
    EXPECT_EQ(hitAt(width - 5, 15), HTCLIENT);

    bar.setSizeGrip(true);
    const tk::Rect grip = bar.gripRect();
    EXPECT_EQ(grip, (tk::Rect { width - 19, 0, width, 19 }));
    // The client area leaves a square of its height to the grip.
    auto* field = tk::test::place<SkinPanel>(bar, 0, 0, 10, 10);
    field->setAlign(tk::Align::Client);
    EXPECT_EQ(field->boundsRect().right, width - 21);
    EXPECT_EQ(hitAt(width - 5, 15), HTBOTTOMRIGHT);
    EXPECT_EQ(hitAt(width - 25, 10), HTCLIENT);

    // The grip's diagonal lines in shadow and face colours.
    skin::test::repaintOnScreen(bar);
    for (const skin::GripLine& line : skin::gripLines(grip))
        EXPECT_EQ(testsupport::clientPixel(bar.handle(), line.from.x, line.from.y),
            colorRef(line.second ? tk::colors::BtnFace : tk::colors::BtnShadow))
            << line.from.x << "," << line.from.y;

    // Hidden by code, the grip gives its room back.
    bar.setShowGrip(false);
    EXPECT_EQ(hitAt(width - 5, 15), HTCLIENT);
    EXPECT_EQ(field->boundsRect().right, width);
}

TEST(PanelWindows, DraggingTheGripSizesTheFormNotTheBar)
{
    PanelForm form;
    SkinStatusBar& bar = *form.statusBar;
    bar.setSizeGrip(true);
    pumpFor(100);
    RECT before {};
    GetWindowRect(form.handle(), &before);
    const tk::Rect grip = bar.gripRect();
    // The form's sizing loop runs inside the handling of the press and measures from where
    // the mouse is when it starts: the drag goes on from another thread once it runs.
    POINT start { grip.right - 6, grip.bottom - 6 };
    ClientToScreen(bar.handle(), &start);
    std::atomic<bool> sizing { false };
    std::atomic<bool> finished { false };
    const tk::Control::WindowProc formProc = form.windowProc();
    form.setWindowProc([&](tk::Message& message) {
        if (message.msg == WM_ENTERSIZEMOVE)
            sizing = true;
        formProc(message);
    });
    std::thread drag([&] {
        for (int i = 0; i < 50 && !sizing && !finished; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        testsupport::moveMouseTo(GetDesktopWindow(), { start.x + 20, start.y + 15 });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        testsupport::moveMouseTo(GetDesktopWindow(), { start.x + 40, start.y + 30 });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        testsupport::leftButton(false);
    });
    testsupport::moveMouseTo(GetDesktopWindow(), start);
    testsupport::leftButton(true);
    RECT after {};
    const bool grown = pumpUntil([&] {
        GetWindowRect(form.handle(), &after);
        return !sizing ? false : after.right - after.left == before.right - before.left + 40;
    });
    finished = true;
    drag.join();
    form.setWindowProc(formProc);
    pumpFor(100);
    EXPECT_TRUE(sizing);
    ASSERT_TRUE(grown) << "the form is " << after.right - after.left << " x " << after.bottom - after.top;
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 30);
    EXPECT_EQ(bar.height(), 21);
    EXPECT_EQ(bar.top() + bar.height(), form.clientHeight());
}

// A panel section cut from picture 1 of the test skin: 4-px borders round an 8 x 8 client
// part, a caption rectangle in its top border, and check images.
void cutSection(skin::PanelControlData* section)
{
    skin::test::setSquareGeometry(*section);
    section->leftStretch = section->topStretch = section->rightStretch = section->bottomStretch = false;
    section->stretchEffect = false;
    section->bgPictureIndex = -1;
    // Within the top-left and top-right corner zones, so that it stretches with the width.
    section->captionRect = { 2, 0, 14, 3 };
    section->alignment = tk::Alignment::Left;
    section->font = { "Tahoma", 13, {}, tk::rgb(200, 0, 0) };
    section->checkImageRect = { 0, 0, 6, 6 };
    section->uncheckImageRect = { 6, 0, 12, 6 };
    section->markFrameRect = {};
    section->frameRect = {};
    section->gripperRect = {};
}

class SkinnedPanelForm : public PanelForm {
public:
    SkinnedPanelForm()
    {
        skin::test::loadTestSkin(store);
        section = dynamic_cast<skin::PanelControlData*>(store.control("panel"));
        cutSection(section);
        store.skinColors.btnShadow = tk::rgb(0, 160, 0);
        store.skinColors.btnHighlight = tk::rgb(0, 0, 160);
    }
    const skin::Bitmap& picture() const { return *store.pictures()[1]; }

    skin::SkinData store;
    skin::PanelControlData* section = nullptr;
};

TEST(PanelWindows, TheSkinLookIsTheSectionsImageAtThePanelsSizeWithItsClientPartForTheChildren)
{
    SkinnedPanelForm form;
    SkinPanel& panel = *form.panel;
    panel.setCaption(L"");
    panel.setSkinData(&form.store);
    EXPECT_EQ(form.inner->boundsRect().top, 4);
    EXPECT_EQ(panel.skinClientRect(), (tk::Rect { 4, 4, 516, 146 }));
    form.inner->hide();
    form.other->hide();
    skin::test::repaintOnScreen(panel);
    // The section's four border strips round its client part tiled from the client's corner.
    const skin::SkinCut cut { { 4, 4 }, { 12, 4 }, { 4, 12 }, { 12, 12 }, { 4, 4, 12, 12 } };
    const skin::SkinCut sized { { 4, 4 }, { 516, 4 }, { 4, 146 }, { 516, 146 }, { 4, 4, 516, 146 } };
    skin::Bitmap reference, left, top, right, bottom;
    reference.setSize(520, 150);
    skin::createSkinBorderImages({ left, top, right, bottom }, form.picture(), { 0, 0, 16, 16 }, cut, sized, 520, 150, {});
    form.picture().tile(reference, { 4, 4, 516, 146 }, { 4, 4, 12, 12 });
    top.draw(reference, 0, 0);
    left.draw(reference, 0, 4);
    right.draw(reference, 516, 4);
    bottom.draw(reference, 0, 146);
    std::string first;
    EXPECT_EQ(skin::test::differences(panel.handle(), reference, first), 0) << first;

    // A caption in the section's font colour in its rectangle, mapped to the panel's width.
    panel.setCaption(russianAlphabet);
    skin::test::repaintOnScreen(panel);
    EXPECT_EQ(panel.newCaptionRect(), (tk::Rect { 2, 0, 518, 3 }));
    EXPECT_GT(skin::test::countColor(panel.handle(), { 2, 0, 518, 3 }, RGB(200, 0, 0)), 20);

    // Folded with the skin, only the borders remain; a change of skin folds it again for the
    // new look and it unfolds to the height it had.
    panel.setRollUpMode(true);
    panel.setRollUpState(true);
    EXPECT_EQ(panel.height(), 8);
    panel.setSkinData(nullptr);
    panel.beforeChangeSkinData();
    panel.changeSkinData();
    EXPECT_EQ(panel.height(), 21);
    EXPECT_EQ(panel.realHeight(), 150);
    panel.setSkinData(&form.store);
    EXPECT_EQ(panel.height(), 8);
    panel.setRollUpState(false);
    EXPECT_EQ(panel.height(), 150);
    EXPECT_TRUE(form.inner->visible());
}

TEST(PanelWindows, AFreeSizeCaptionIsCutFromTheSectionAndAStorePictureCanBeTheBackground)
{
    SkinnedPanelForm form;
    SkinPanel& panel = *form.panel;
    panel.setCaption(L"");
    panel.setUseSkinSize(false);
    panel.setSkinData(&form.store);
    // The caption takes the default caption height below the section's top border.
    EXPECT_EQ(form.inner->boundsRect().top, 20);
    form.inner->hide();
    form.other->hide();
    skin::test::repaintOnScreen(panel);
    const HWND window = panel.handle();
    const skin::Bitmap& picture = form.picture();
    // The caption rectangle less its 1-px edge, stretched over the client's width to y = 19.
    EXPECT_EQ(testsupport::clientPixel(window, 4, 4), skin::test::picturePixel(picture, 3, 1));
    EXPECT_EQ(testsupport::clientPixel(window, 4, 18), skin::test::picturePixel(picture, 3, 1));
    // Its right end shows a column of the same row of the caption rectangle (picture 1's pixel
    // (x, y) is (16 x, 16 y, 40 + x + y)).
    const COLORREF end = testsupport::clientPixel(window, 515, 10);
    const int column = GetRValue(end) / 16;
    EXPECT_TRUE(column >= 3 && column <= 12) << column;
    EXPECT_EQ(end, skin::test::picturePixel(picture, column, 1));
    // Around it the section's image at the panel's size.
    EXPECT_EQ(testsupport::clientPixel(window, 1, 1), skin::test::picturePixel(picture, 1, 1));
    EXPECT_EQ(testsupport::clientPixel(window, 518, 148), skin::test::picturePixel(picture, 14, 14));

    // A store picture as the background: tiled from the panel's corner over all of it.
    form.section->bgPictureIndex = 2;
    panel.setUseSkinSize(true);
    panel.setCaptionMode(false);
    panel.changeSkinData();
    form.inner->show();
    EXPECT_EQ(form.inner->boundsRect().top, 0);
    form.inner->hide();
    skin::test::repaintOnScreen(panel);
    const skin::Bitmap& background = *form.store.pictures()[2];
    EXPECT_EQ(testsupport::clientPixel(window, 0, 0), skin::test::picturePixel(background, 0, 0));
    EXPECT_EQ(testsupport::clientPixel(window, 17, 3), skin::test::picturePixel(background, 1, 3));
    EXPECT_EQ(testsupport::clientPixel(window, 519, 149), skin::test::picturePixel(background, 7, 5));
}

TEST(PanelWindows, TheSkinCaptionShowsItsCheckImageTextFrameMarkAndArrow)
{
    SkinnedPanelForm form;
    form.section->markFrameRect = { 12, 12, 16, 16 };
    form.section->frameRect = { 0, 8, 16, 12 };
    form.section->frameTextRect = { 4, 8, 12, 12 };
    form.section->frameLeftOffset = 4;
    form.section->frameRightOffset = 4;
    SkinPanel& panel = *form.panel;
    panel.setUseSkinSize(false);
    panel.setCheckedMode(true);
    panel.setChecked(true);
    panel.setRollUpMode(true);
    panel.setSkinData(&form.store);
    form.inner->hide();
    form.other->hide();
    skin::test::repaintOnScreen(panel);
    const HWND window = panel.handle();
    const skin::Bitmap& picture = form.picture();
    ASSERT_EQ(panel.newCaptionRect(), (tk::Rect { 4, 4, 516, 19 }));
    // The check image at the caption's left, centred down it.
    EXPECT_EQ(testsupport::clientPixel(window, 5, 9), skin::test::picturePixel(picture, 1, 1));
    // The caption frame from the text's start (after the check image and its gap), its left
    // end ahead of the text.
    EXPECT_EQ(testsupport::clientPixel(window, 12, 4), skin::test::picturePixel(picture, 0, 8));
    EXPECT_EQ(testsupport::clientPixel(window, 15, 7), skin::test::picturePixel(picture, 3, 11));
    EXPECT_GT(skin::test::countColor(window, { 16, 4, 504, 19 }, RGB(200, 0, 0)), 200);
    // The mark image and the arrow in the 10-px strip 12 px from the right.
    EXPECT_EQ(testsupport::clientPixel(window, 504, 9), skin::test::picturePixel(picture, 12, 12));
    EXPECT_GT(skin::test::countColor(window, { 504, 4, 514, 19 }, RGB(200, 0, 0)), 8);

    // A click on the caption toggles the check box and folds the panel to its caption.
    form.clickCaption({ 8, 10 });
    ASSERT_TRUE(pumpUntil([&] { return panel.rollUpState(); }));
    EXPECT_FALSE(panel.checked());
    EXPECT_FALSE(form.inner->enabled());
    EXPECT_EQ(panel.height(), 21);
}

TEST(PanelWindows, TheTransparentCaptionedLookIsAGroupBoxOverTheParentsBackground)
{
    SkinnedPanelForm form;
    SkinPanel& panel = *form.panel;
    form.inner->hide();
    form.other->hide();
    panel.setCheckedMode(true);
    panel.setChecked(true);
    panel.setTransparentMode(true);
    panel.setSkinData(&form.store);
    skin::test::repaintOnScreen(panel);
    const HWND window = panel.handle();
    tk::Canvas measure(GetDC(nullptr));
    measure.font().setName(L"Tahoma");
    measure.font().setHeight(13);
    const int textWidth = skin::calcTextWidth(measure, panel.text());
    const int textHeight = skin::calcTextHeight(measure, panel.text());
    const skin::GroupCaption g = skin::groupCaption(520, textWidth, textHeight, 6, 0, false);
    ReleaseDC(nullptr, measure.handle());
    const COLORREF shadow = RGB(0, 160, 0);
    // The frame in the skin's shadow colour, broken where the caption stands.
    EXPECT_EQ(testsupport::clientPixel(window, 2, g.lineY), shadow);
    EXPECT_NE(testsupport::clientPixel(window, g.textLeft - 1, g.lineY), shadow);
    EXPECT_EQ(testsupport::clientPixel(window, g.gapRight + 2, g.lineY), shadow);
    EXPECT_EQ(testsupport::clientPixel(window, 519, 80), shadow);
    EXPECT_EQ(testsupport::clientPixel(window, 200, 149), shadow);
    EXPECT_EQ(testsupport::clientPixel(window, 0, 80), shadow);
    // Inside, the form's face shows through.
    EXPECT_EQ(testsupport::clientPixel(window, 200, 80), colorRef(tk::colors::BtnFace));
    // The check image stands at x = 5, keyed on its bottom-left pixel.
    const int top = g.caption.height() / 2 - 3;
    EXPECT_EQ(testsupport::clientPixel(window, 6, top + 1), skin::test::picturePixel(form.picture(), 1, 1));
    // The caption in the colour of the skin's label section.
    const auto* label = dynamic_cast<skin::StdLabelControlData*>(form.store.control("stdlabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_GT(skin::test::countColor(window, { g.textLeft, 0, g.textLeft + textWidth, g.caption.bottom },
        colorRef(label->font.color)), 100);
}

TEST(PanelWindows, TheSkinnedStatusBarDrawsTheGripperImageAndTheChildrenTakeItsStore)
{
    SkinnedPanelForm form;
    auto statusSection = std::make_unique<skin::PanelControlData>("statusbar");
    skin::PanelControlData& status = *statusSection;
    cutSection(&status);
    status.gripperRect = { 8, 8, 16, 16 };
    status.gripperTransparent = true;
    status.gripperTransparentColor = form.picture().pixel(8, 15);
    form.store.addControl(std::move(statusSection));
    SkinStatusBar& bar = *form.statusBar;
    bar.setSizeGrip(true);
    auto* field = tk::test::place<SkinPanel>(bar, 0, 0, 10, 10);
    field->setAlign(tk::Align::Client);
    bar.setSkinData(&form.store);
    EXPECT_EQ(field->skinData(), &form.store);
    const int width = bar.width();
    // Without border or caption the client part covers the bar, less the gripper's width;
    // the gripper sits in the bottom-right corner.
    const RECT bounds = field->boundsRect();
    EXPECT_EQ((tk::Rect { bounds.left, bounds.top, bounds.right, bounds.bottom }), (tk::Rect { 0, 0, width - 8, 21 }));
    const tk::Rect grip = bar.gripRect();
    EXPECT_EQ(grip, (tk::Rect { width - 8, 13, width, 21 }));
    field->hide();
    skin::test::repaintOnScreen(bar);
    EXPECT_EQ(testsupport::clientPixel(bar.handle(), grip.left + 1, grip.top + 1),
        skin::test::picturePixel(form.picture(), 9, 9));
    POINT point { grip.left + 2, grip.top + 2 };
    ClientToScreen(bar.handle(), &point);
    EXPECT_EQ(SendMessageW(bar.handle(), WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)), HTBOTTOMRIGHT);
}

TEST(PanelWindows, APaintPanelDrawsItsContentAfterItsLookAndIntoAContextThatErasesIt)
{
    PanelForm form;
    auto* paintPanel = tk::test::place<skin::SkinPaintPanel>(form, 10, 170, 200, 100);
    paintPanel->handleNeeded();
    std::vector<tk::Rect> calls;
    paintPanel->onPanelPaint = [&](tk::Persistent*, tk::Canvas& canvas, const tk::Rect& client) {
        calls.push_back(client);
        canvas.brush().setColor(tk::rgb(10, 20, 30));
        canvas.fillRect({ client.left + 10, client.top + 10, client.left + 20, client.top + 20 });
    };
    skin::test::repaintOnScreen(*paintPanel);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), (tk::Rect { 1, 1, 199, 99 }));
    EXPECT_EQ(testsupport::clientPixel(paintPanel->handle(), 15, 15), RGB(10, 20, 30));
    EXPECT_EQ(testsupport::clientPixel(paintPanel->handle(), 0, 0), colorRef(tk::colors::BtnShadow));

    // Erased into another context, it paints itself there.
    skin::Bitmap target;
    target.setSize(200, 100);
    SendMessageW(paintPanel->handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(target.dc()), 0);
    EXPECT_EQ(skin::test::colorRefOf(target.pixel(15, 15)), RGB(10, 20, 30));
}

// A panel that draws nothing at run time shows what lies under it, its parent's background,
// and no pixel of its own.
TEST(PanelWindows, AnEmptyDrawingPanelShowsItsParentsBackground)
{
    skin::test::ControlForm form(L"Пустая панель", 300, 200);
    form.setColor(tk::rgb(210, 90, 30));
    auto* empty = tk::test::place<SkinPanel>(form, 20, 20, 120, 80);
    empty->setEmptyDrawing(true);
    form.showInFront();
    skin::test::repaintOnScreen(*empty);
    EXPECT_EQ(skin::test::countColor(empty->handle(), { 0, 0, 120, 80 }, RGB(210, 90, 30)), 120 * 80);

    // Designed, it is drawn as any panel.
    empty->setDesigning(true);
    skin::test::repaintOnScreen(*empty);
    EXPECT_EQ(testsupport::clientPixel(empty->handle(), 40, 40), skin::test::colorRef(tk::colors::BtnFace));
    empty->setDesigning(false);
}

} // namespace
