// The skinned control bases with sections of the test skin: a fixed section imposes its size,
// a section without a picture draws nothing and imposes none, the direct background path
// paints the border strips and skips a client part with no area, a section's mask shapes the
// window, the default size applies without a section, a stretching container tells its
// children of its background, and a store that goes is forgotten by every control.

#include "ButtonSkinLook.h"
#include "ControlScreenTest.h"
#include "ImportHook.h"

#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/SkinCustomEdit.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSlider.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinUpDown.h"
#include "skin/data/ControlData.h"
#include "skin/graphics/ParentBackground.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/gui/GraphicControl.h"
#include "toolkit/gui/ImageListComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using skin::ResizeMode;
using skin::SkinCustomControl;

class NinePartForm : public skin::test::ControlForm {
public:
    NinePartForm()
        : ControlForm(L"Основа", 200, 150)
    {
        skin::test::loadTestSkin(store);
        section = dynamic_cast<skin::CustomControlData*>(store.control("button"));
        control = tk::test::place<SkinCustomControl>(*this, 10, 10, 60, 40);
        control->setSkinDataName("button");
        showInFront();
    }
    // The section as a picture part with the given corner points and client rectangle.
    void cut(tk::Rect skinRect, tk::Point leftTop, tk::Point rightTop, tk::Point leftBottom, tk::Point rightBottom,
        tk::Rect client)
    {
        section->pictureIndex = 2;
        section->maskPictureIndex = -1;
        section->skinRect = skinRect;
        section->leftTopPoint = leftTop;
        section->rightTopPoint = rightTop;
        section->leftBottomPoint = leftBottom;
        section->rightBottomPoint = rightBottom;
        section->clientRect = client;
        section->stretchEffect = false;
    }

    skin::SkinData store;
    skin::CustomControlData* section = nullptr;
    SkinCustomControl* control = nullptr;
};

TEST(SkinCustomControlWindows, AFixedSectionImposesItsSizeAndAMissingPictureNone)
{
    NinePartForm form;
    ASSERT_NE(form.section, nullptr);
    form.cut({ 0, 0, 10, 12 }, {}, {}, {}, {}, { 2, 2, 8, 10 });
    SkinCustomControl& control = *form.control;
    control.setSkinData(&form.store);
    EXPECT_EQ(control.resizeMode(), ResizeMode::Fixed);
    control.setBounds(10, 10, 77, 33);
    EXPECT_EQ(control.width(), 10);
    EXPECT_EQ(control.height(), 12);
    skin::test::repaintOnScreen(control);
    const skin::Bitmap& picture = *form.store.pictures()[2];
    EXPECT_EQ(testsupport::clientPixel(control.handle(), 9, 11), skin::test::picturePixel(picture, 9, 11));

    form.section->pictureIndex = -1;
    control.changeSkinData();
    EXPECT_EQ(control.resizeMode(), ResizeMode::None);
    control.setBounds(10, 10, 77, 33);
    EXPECT_EQ(control.width(), 77);
    EXPECT_EQ(control.height(), 33);
    skin::test::repaintOnScreen(control);
}

TEST(SkinCustomControlWindows, TheDirectPathDrawsTheBordersAndSkipsAnEmptyClientPart)
{
    NinePartForm form;
    // A 16 x 16 picture cut 4 px from each edge, its client part without width.
    form.cut({ 0, 0, 16, 16 }, { 4, 4 }, { 12, 4 }, { 4, 12 }, { 12, 12 }, { 4, 4, 4, 12 });
    SkinCustomControl& control = *form.control;
    control.setForceBackground(true);
    control.setSkinData(&form.store);
    EXPECT_EQ(control.resizeMode(), ResizeMode::Both);
    control.setBounds(10, 10, 60, 40);
    skin::test::repaintOnScreen(control);
    const skin::Bitmap& picture = *form.store.pictures()[2];
    const HWND window = control.handle();
    EXPECT_EQ(testsupport::clientPixel(window, 1, 1), skin::test::picturePixel(picture, 1, 1));
    EXPECT_EQ(testsupport::clientPixel(window, 58, 38), skin::test::picturePixel(picture, 14, 14));

    // With a client part the middle is tiled from it.
    form.section->clientRect = { 4, 4, 12, 12 };
    control.changeSkinData();
    skin::test::repaintOnScreen(control);
    EXPECT_EQ(testsupport::clientPixel(window, 5, 5), skin::test::picturePixel(picture, 5, 5));
    EXPECT_EQ(testsupport::clientPixel(window, 13, 5), skin::test::picturePixel(picture, 5, 5));
}

// The regions the program gives to windows and the objects it deletes, seen through its own
// imports of SetWindowRgn and DeleteObject. While refuse is set, SetWindowRgn fails.
class RegionRecord {
public:
    RegionRecord()
        : m_set("user32.dll", "SetWindowRgn", reinterpret_cast<void*>(&setWindowRgn))
        , m_delete("gdi32.dll", "DeleteObject", reinterpret_cast<void*>(&deleteObject))
    {
        current = this;
    }
    ~RegionRecord() { current = nullptr; }

    // Regions that a window took and the program deleted afterwards.
    std::vector<HRGN> givenAndDeleted() const { return deletedOf(given); }
    // Regions that a window refused and the program did not delete.
    std::vector<HRGN> refusedAndKept() const
    {
        std::vector<HRGN> kept;
        for (HRGN region : refused)
            if (std::find(deleted.begin(), deleted.end(), region) == deleted.end())
                kept.push_back(region);
        return kept;
    }

    std::vector<HRGN> given;
    std::vector<HRGN> refused;
    std::vector<HGDIOBJ> deleted;
    bool refuse { false };

private:
    std::vector<HRGN> deletedOf(const std::vector<HRGN>& regions) const
    {
        std::vector<HRGN> found;
        for (HRGN region : regions)
            if (std::find(deleted.begin(), deleted.end(), region) != deleted.end())
                found.push_back(region);
        return found;
    }
    static int WINAPI setWindowRgn(HWND window, HRGN region, BOOL redraw)
    {
        if (current->refuse) {
            current->refused.push_back(region);
            return 0;
        }
        const int taken = current->m_set.original<decltype(&SetWindowRgn)>()(window, region, redraw);
        if (taken && region)
            current->given.push_back(region);
        return taken;
    }
    static BOOL WINAPI deleteObject(HGDIOBJ object)
    {
        current->deleted.push_back(object);
        return current->m_delete.original<decltype(&DeleteObject)>()(object);
    }

    static inline RegionRecord* current { nullptr };
    testsupport::ImportHook m_set;
    testsupport::ImportHook m_delete;
};

// Whether the window's region, within its rectangle, is the whole rectangle less the pixels
// given; false for a window without a region.
bool windowRegionIs(HWND window, const std::vector<POINT>& outside)
{
    RECT bounds {};
    GetClientRect(window, &bounds);
    HRGN shown = CreateRectRgn(0, 0, 0, 0);
    const bool hasRegion = GetWindowRgn(window, shown) != ERROR;
    HRGN expected = CreateRectRgn(0, 0, bounds.right, bounds.bottom);
    CombineRgn(shown, shown, expected, RGN_AND);
    for (const POINT& pixel : outside) {
        HRGN cut = CreateRectRgn(pixel.x, pixel.y, pixel.x + 1, pixel.y + 1);
        CombineRgn(expected, expected, cut, RGN_DIFF);
        DeleteObject(cut);
    }
    const bool same = hasRegion && EqualRgn(shown, expected);
    DeleteObject(shown);
    DeleteObject(expected);
    return same;
}

bool hasWindowRegion(HWND window)
{
    HRGN shown = CreateRectRgn(0, 0, 0, 0);
    const bool has = GetWindowRgn(window, shown) != ERROR;
    DeleteObject(shown);
    return has;
}

// The test skin's button and panel sections cut from its pictures with the control mask: a
// 16 x 8 button with 3-px borders (its mask the top of the 16 x 16 mask, with the white
// pixels in its top corners) and a 16 x 16 panel with 4-px borders (all four corners white).
void maskSections(skin::SkinData& store)
{
    skin::test::testButtonSection(store).maskPictureIndex = skin::test::testSkinControlMask;
    auto* panel = dynamic_cast<skin::PanelControlData*>(store.control("panel"));
    skin::test::setSquareGeometry(*panel);
    panel->maskPictureIndex = skin::test::testSkinControlMask;
    panel->bgPictureIndex = -1;
}

// A section with a mask shapes a button and a panel after the mask's black pixels at every
// size, and the shape goes with the skin. A region that a window took is the system's: the
// control deletes none of them, not even when it goes; one the window refused it deletes.
TEST(SkinCustomControlWindows, AMaskShapesTheWindowAndTheSystemKeepsTheRegionsItTook)
{
    RegionRecord record;
    skin::test::ControlForm form(L"Маска", 300, 220);
    skin::SkinData store;
    skin::test::loadTestSkin(store);
    maskSections(store);
    auto* button = tk::test::place<skin::SkinButton>(form, 10, 10, 60, 20);
    auto* panel = tk::test::place<skin::SkinPanel>(form, 10, 50, 80, 60);
    form.showInFront();

    struct Case {
        const char* what;
        SkinCustomControl* control;
        std::function<std::vector<POINT>(int w, int h)> whitePixels;
    };
    const Case cases[] {
        { "button", button, [](int w, int) { return std::vector<POINT> { { 0, 0 }, { w - 1, 0 } }; } },
        { "panel", panel,
          [](int w, int h) { return std::vector<POINT> { { 0, 0 }, { w - 1, 0 }, { 0, h - 1 }, { w - 1, h - 1 } }; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkinCustomControl& control = *c.control;
        const HWND window = control.handle();
        control.setSkinData(&store);
        ASSERT_EQ(control.resizeMode(), ResizeMode::Both);
        EXPECT_TRUE(windowRegionIs(window, c.whitePixels(control.width(), control.height())));
        control.setBounds(control.left(), control.top(), control.width() + 37, control.height() + 11);
        EXPECT_TRUE(windowRegionIs(window, c.whitePixels(control.width(), control.height())));
        // The form shows through the corner that the mask leaves out.
        skin::test::repaintOnScreen(control);
        EXPECT_EQ(testsupport::clientPixel(window, 0, 0), skin::test::colorRef(form.effectiveColor()));
        EXPECT_NE(testsupport::clientPixel(window, 1, 1), skin::test::colorRef(form.effectiveColor()));
    }
    EXPECT_GE(record.given.size(), 4u);

    // Without the skin the controls take their whole rectangles again.
    store.clearSkin();
    for (const Case& c : cases) {
        c.control->beforeChangeSkinData();
        c.control->changeSkinData();
        EXPECT_FALSE(hasWindowRegion(c.control->handle())) << c.what;
    }
    skin::test::loadTestSkin(store);
    maskSections(store);
    for (const Case& c : cases) {
        c.control->changeSkinData();
        EXPECT_TRUE(hasWindowRegion(c.control->handle())) << c.what;
    }
    // A section without an image shapes nothing, whatever its mask, and leaves no earlier shape.
    auto& section = *dynamic_cast<skin::ButtonControlData*>(store.control("button"));
    const tk::Rect image = section.skinRect;
    section.skinRect = {};
    button->changeSkinData();
    EXPECT_FALSE(hasWindowRegion(button->handle()));
    section.skinRect = image;
    button->changeSkinData();
    EXPECT_TRUE(hasWindowRegion(button->handle()));

    // A region the window refuses stays the control's, which deletes it.
    record.refuse = true;
    button->setBounds(10, 10, 50, 24);
    record.refuse = false;
    EXPECT_FALSE(record.refused.empty());
    EXPECT_TRUE(record.refusedAndKept().empty());

    delete button;
    delete panel;
    EXPECT_TRUE(record.givenAndDeleted().empty()) << record.givenAndDeleted().size() << " of " << record.given.size();
}

// Without a section a control takes its default width and height where they are above 0, at
// once and at every skin change, and paints its default look at that size.
TEST(SkinCustomControlWindows, WithoutASectionTheDefaultSizeAndLookApply)
{
    NinePartForm form;
    form.setColor(tk::rgb(250, 240, 200));
    SkinCustomControl& control = *form.control;
    control.setDefaultWidth(70);
    control.setDefaultHeight(30);
    EXPECT_EQ(control.width(), 70);
    EXPECT_EQ(control.height(), 30);
    control.setDefaultWidth(0);
    control.setBounds(10, 10, 90, 50);
    control.changeSkinData();
    EXPECT_EQ(control.width(), 90);
    EXPECT_EQ(control.height(), 30);
    skin::test::repaintOnScreen(control);
    const HWND window = form.handle();
    const COLORREF face = skin::test::colorRef(tk::colors::BtnFace);
    EXPECT_EQ(testsupport::clientPixel(window, 10, 10), face);
    EXPECT_EQ(testsupport::clientPixel(window, 10 + 89, 10 + 29), face);
    EXPECT_EQ(testsupport::clientPixel(window, 10 + 89, 10 + 31), RGB(250, 240, 200));

    // A section decides the size; without it again the default height comes back.
    form.cut({ 0, 0, 10, 12 }, {}, {}, {}, {}, { 2, 2, 8, 10 });
    control.setSkinData(&form.store);
    EXPECT_EQ(control.height(), 12);
    control.setSkinData(nullptr);
    control.changeSkinData();
    EXPECT_EQ(control.height(), 30);
}

// A windowed and a windowless child that note when they hear of their parent's background.
class WindowedListener : public skin::SkinControl {
public:
    WindowedListener(tk::Component* owner, std::vector<std::string>& heard, std::string name)
        : SkinControl(owner), m_heard(heard), m_name(std::move(name))
    {
    }

protected:
    void checkParentBackground() override { m_heard.push_back(m_name); }

private:
    std::vector<std::string>& m_heard;
    std::string m_name;
};

class WindowlessListener : public tk::GraphicControl, public skin::ParentBackgroundReceiver {
public:
    WindowlessListener(tk::Component* owner, std::vector<std::string>& heard, std::string name)
        : GraphicControl(owner), m_heard(heard), m_name(std::move(name))
    {
    }

protected:
    void wndProc(tk::Message& message) override
    {
        if (message.msg == skin::msg::ParentBackgroundChanged)
            m_heard.push_back(m_name);
        GraphicControl::wndProc(message);
    }

private:
    std::vector<std::string>& m_heard;
    std::string m_name;
};

// A container whose section stretches tells its children, in their order, of each change of
// its bounds; one that tiles tells none.
TEST(SkinCustomControlWindows, AStretchingContainerTellsItsChildrenInOrderWhenResized)
{
    NinePartForm form;
    form.cut({ 0, 0, 16, 16 }, { 4, 4 }, { 12, 4 }, { 4, 12 }, { 12, 12 }, { 4, 4, 12, 12 });
    form.section->stretchEffect = true;
    SkinCustomControl& container = *form.control;
    std::vector<std::string> heard;
    for (const char* name : { "first", "second", "third" }) {
        tk::Control* child = std::string(name) == "second"
            ? static_cast<tk::Control*>(new WindowlessListener(&form, heard, name))
            : new WindowedListener(&form, heard, name);
        child->setParent(&container);
        child->setBounds(5, 5, 10, 10);
    }
    container.setSkinData(&form.store);
    heard.clear();
    container.setBounds(10, 10, 120, 60);
    EXPECT_EQ(heard, (std::vector<std::string> { "first", "second", "third" }));
    container.setBounds(20, 10, 120, 60);
    EXPECT_EQ(heard.size(), 6u);

    form.section->stretchEffect = false;
    container.changeSkinData();
    heard.clear();
    container.setBounds(10, 10, 100, 50);
    EXPECT_TRUE(heard.empty());
}

// A store that goes is forgotten by every control that used it, windowed or not, which then
// paints its default look.
TEST(SkinCustomControlWindows, AStoreThatGoesIsForgottenByEveryControl)
{
    skin::test::ControlForm form(L"Хранилище", 420, 200);
    auto* store = new skin::SkinData(&form);
    skin::test::loadTestSkin(*store);
    std::vector<tk::Control*> controls {
        tk::test::place<skin::SkinButton>(form, 10, 10, 80, 25),
        tk::test::place<skin::SkinPanel>(form, 100, 10, 80, 40),
        tk::test::place<skin::SkinCheckRadioBox>(form, 190, 10, 100, 25),
        tk::test::place<skin::SkinSlider>(form, 10, 60, 150, 40),
        tk::test::place<skin::SkinScrollBar>(form, 170, 60, 120, 18),
        tk::test::place<skin::SkinUpDown>(form, 300, 60, 20, 30),
        tk::test::place<skin::SkinCustomEdit>(form, 10, 110, 120, 22),
        tk::test::place<skin::SkinStdLabel>(form, 140, 110, 100, 20),
    };
    auto* speed = new skin::SkinSpeedButton(&form);
    speed->setParent(&form);
    speed->setBounds(250, 110, 60, 25);
    controls.push_back(speed);
    const auto storeOf = [](tk::Control* control) -> skin::SkinData* {
        if (auto* windowed = dynamic_cast<skin::SkinControl*>(control))
            return windowed->skinData();
        if (auto* windowless = dynamic_cast<skin::GraphicSkinControl*>(control))
            return windowless->skinData();
        if (auto* edit = dynamic_cast<skin::SkinCustomEdit*>(control))
            return edit->skinData();
        return dynamic_cast<skin::SkinStdLabel*>(control)->skinData();
    };
    const auto attach = [&](tk::Control* control) {
        if (auto* windowed = dynamic_cast<skin::SkinControl*>(control))
            windowed->setSkinData(store);
        else if (auto* windowless = dynamic_cast<skin::GraphicSkinControl*>(control))
            windowless->setSkinData(store);
        else if (auto* edit = dynamic_cast<skin::SkinCustomEdit*>(control))
            edit->setSkinData(store);
        else
            dynamic_cast<skin::SkinStdLabel*>(control)->setSkinData(store);
    };
    for (tk::Control* control : controls)
        attach(control);
    // A pointer left over the button by an earlier test would show its hot frame instead.
    testsupport::parkMouse();
    form.showInFront();
    for (tk::Control* control : controls)
        ASSERT_EQ(storeOf(control), store) << control->classInfo().name();

    delete store;
    for (tk::Control* control : controls) {
        EXPECT_EQ(storeOf(control), nullptr) << control->classInfo().name();
        control->repaint();
    }
    tk::test::pumpFor(100);
    // The button shows its default frame again.
    EXPECT_EQ(testsupport::clientPixel(form.handle(), 10, 10), skin::test::colorRef(tk::colors::BtnShadow));
}

// The image list of the skinned hint is a stored link that both bases forget when the list
// goes.
TEST(SkinCustomControlWindows, TheHintImageListIsAStoredLinkForgottenWhenTheListGoes)
{
    skin::test::ControlForm form(L"Подсказки", 300, 100);
    auto* hints = new tk::ImageListComponent(&form);
    hints->setName("Hints");
    auto* button = tk::test::place<skin::SkinButton>(form, 10, 10, 80, 25);
    button->setName("Button");
    auto* speed = new skin::SkinSpeedButton(&form);
    speed->setName("Speed");
    speed->setParent(&form);
    button->setHintImageList(hints);
    speed->setHintImageList(hints);
    const std::string text = tk::componentToText(form);
    EXPECT_NE(text.find("HintImageList = Hints"), std::string::npos) << text;
    delete hints;
    EXPECT_EQ(button->hintImageList(), nullptr);
    EXPECT_EQ(speed->hintImageList(), nullptr);
}

} // namespace
