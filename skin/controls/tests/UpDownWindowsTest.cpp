// The up-down control on a form on the screen: its default look as the mouse enters and
// presses a button, and the repeat driven by its timer's messages with the mouse held, taken
// off the button and brought back.

#include "ControlScreenTest.h"
#include "ScreenInput.h"

#include "skin/controls/SkinUpDown.h"
#include "skin/data/ControlData.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using skin::SkinUpDown;
using skin::UpDownOrientation;
using tk::test::pumpFor;
using tk::test::pumpUntil;

class UpDownForm : public skintest::ControlForm {
public:
    UpDownForm()
        : ControlForm(L"Счётчик", 200, 120)
    {
        upDown = tk::test::place<SkinUpDown>(*this, 10, 10, 20, 30);
        upDown->setOrientation(UpDownOrientation::Vertical);
        upDown->onChange = recorder("change", [this] { return upDown->position(); });
        upDown->onUpButtonClick = [this](tk::Persistent*) { events.push_back("up click"); };
        upDown->onDownButtonClick = [this](tk::Persistent*) { events.push_back("down click"); };
        showInFront();
    }

    SkinUpDown* upDown = nullptr;
};

// The test skin with its "updown" section an 8 x 12 cut of picture 0: the up button on top of
// the down one, their hot looks beside them.
bool loadUpDownSkin(skin::SkinData& store)
{
    skintest::loadTestSkin(store);
    auto* section = dynamic_cast<skin::UpDownControlData*>(store.control("updown"));
    if (!section)
        return false;
    section->pictureIndex = 0;
    section->maskPictureIndex = -1;
    section->skinRect = { 0, 0, 8, 12 };
    section->upButtonRect = { 0, 0, 8, 6 };
    section->downButtonRect = { 0, 6, 8, 12 };
    section->activeUpButtonRect = { 8, 0, 16, 6 };
    section->activeDownButtonRect = { 8, 6, 16, 12 };
    section->downUpButtonRect = {};
    section->downDownButtonRect = {};
    return true;
}

TEST(UpDownWindows, TheDefaultLookShowsHotAndPressedButtons)
{
    UpDownForm form;
    SkinUpDown& control = *form.upDown;
    const HWND window = control.handle();
    EXPECT_EQ(control.upButtonRect(), (tk::Rect { 0, 0, 20, 15 }));
    EXPECT_EQ(control.downButtonRect(), (tk::Rect { 0, 15, 20, 30 }));
    testsupport::moveMouseTo(form.handle(), { 150, 80 });
    pumpFor(100);
    skintest::repaintOnScreen(control);
    const auto shows = [&](int x, int y) { return skintest::screenPixel(window, x, y); };
    EXPECT_EQ(shows(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(shows(2, 2), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(shows(0, 16), GetSysColor(COLOR_BTNSHADOW));
    // The up arrow stands black in the middle of its button.
    EXPECT_EQ(shows(10, 7), RGB(0, 0, 0));

    testsupport::moveMouseTo(window, { 10, 4 });
    ASSERT_TRUE(pumpUntil([&] { pumpFor(20); return shows(2, 2) == RGB(193, 212, 243); }));
    EXPECT_EQ(shows(0, 0), RGB(59, 107, 183));
    EXPECT_EQ(shows(2, 18), GetSysColor(COLOR_BTNFACE));
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { pumpFor(20); return shows(2, 2) == RGB(162, 188, 228); }));
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !form.events.empty(); }));
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "change 1", "up click" }));
}

TEST(UpDownWindows, AHeldButtonRepeatsPausesOffTheButtonAndResumesOnIt)
{
    UpDownForm form;
    SkinUpDown& control = *form.upDown;
    const HWND window = control.handle();
    testsupport::moveMouseTo(window, { 10, 4 });
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return control.repeatInterval() == 500; }));
    EXPECT_EQ(control.position(), 0);
    // The first tick only ends the wait; then every tick steps.
    SendMessageW(window, WM_TIMER, 1, 0);
    EXPECT_EQ(control.repeatInterval(), 100);
    EXPECT_EQ(control.position(), 0);
    SendMessageW(window, WM_TIMER, 1, 0);
    SendMessageW(window, WM_TIMER, 1, 0);
    EXPECT_EQ(control.position(), 2);
    // Off the button the repeat pauses; back on it, it resumes faster.
    testsupport::moveMouseTo(window, { 60, 4 });
    ASSERT_TRUE(pumpUntil([&] { return control.repeatInterval() == 0; }));
    testsupport::moveMouseTo(window, { 10, 5 });
    ASSERT_TRUE(pumpUntil([&] { return control.repeatInterval() == 50; }));
    SendMessageW(window, WM_TIMER, 1, 0);
    EXPECT_EQ(control.position(), 3);
    // Released over the button: one more step and the click.
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return control.repeatInterval() == 0 && control.position() == 4; }));
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "change 1", "change 2", "change 3", "change 4", "up click" }));

    // Pressed, taken off and released elsewhere: no step and no click.
    testsupport::moveMouseTo(window, { 10, 20 });
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return control.repeatInterval() == 500; }));
    testsupport::moveMouseTo(window, { 60, 20 });
    ASSERT_TRUE(pumpUntil([&] { return control.repeatInterval() == 0; }));
    testsupport::leftButton(false);
    pumpFor(150);
    EXPECT_EQ(control.position(), 4);
    EXPECT_TRUE(form.takeEvents().empty());
}

TEST(UpDownWindows, StepsOutOfRangeAreIgnoredAndBoundsMoveThePositionSilently)
{
    UpDownForm form;
    SkinUpDown& control = *form.upDown;
    const HWND window = control.handle();
    control.setMaxValue(3);
    control.setPosition(3);
    form.takeEvents();
    testsupport::clickAt(window, { 10, 4 });
    ASSERT_TRUE(pumpUntil([&] { return !form.events.empty(); }));
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "up click" }));
    EXPECT_EQ(control.position(), 3);

    control.setPosition(7);
    control.setMinValue(-5);
    control.setPosition(-6);
    EXPECT_EQ(control.position(), 3);
    control.setMaxValue(10);
    control.setMinValue(5);
    EXPECT_EQ(control.position(), 5);
    EXPECT_TRUE(form.takeEvents().empty());

    // Without an increment there is no repeat and no step, but the clicks still come.
    control.setIncrement(0);
    testsupport::moveMouseTo(window, { 10, 20 });
    testsupport::leftButton(true);
    pumpFor(100);
    EXPECT_EQ(control.repeatInterval(), 0);
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !form.events.empty(); }));
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "down click" }));
    EXPECT_EQ(control.position(), 5);
}

// With a skin the control takes the section's size and picture, and a hot button shows its
// hot rectangle of the picture.
TEST(UpDownWindows, TheSkinsLookComesFromItsSection)
{
    skin::SkinData store;
    ASSERT_TRUE(loadUpDownSkin(store));
    const skin::Bitmap& picture = *store.pictures()[0];
    const auto pictureAt = [&](int x, int y) { return skintest::picturePixel(picture, x, y); };

    UpDownForm form;
    SkinUpDown& control = *form.upDown;
    control.setSkinDataName("updown");
    control.setSkinData(&store);
    EXPECT_EQ(control.width(), 8);
    EXPECT_EQ(control.height(), 12);
    EXPECT_EQ(control.upButtonRect(), (tk::Rect { 0, 0, 8, 6 }));
    testsupport::moveMouseTo(form.handle(), { 150, 80 });
    pumpFor(100);
    skintest::repaintOnScreen(control);
    const HWND window = control.handle();
    int differences = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x)
            differences += skintest::screenPixel(window, x, y) != pictureAt(x, y) ? 1 : 0;
    EXPECT_EQ(differences, 0);

    testsupport::moveMouseTo(window, { 4, 2 });
    ASSERT_TRUE(pumpUntil([&] {
        pumpFor(20);
        return skintest::screenPixel(window, 1, 1) == pictureAt(9, 1) && skintest::screenPixel(window, 7, 5) == pictureAt(15, 5);
    }));
    EXPECT_EQ(skintest::screenPixel(window, 1, 7), pictureAt(1, 7));
}

} // namespace

namespace {

TEST(UpDownWindows, TheReleaseOfADoubleClickedButtonEndsItsRepeatAnywhere)
{
    UpDownForm form;
    SkinUpDown& control = *form.upDown;
    const HWND window = control.handle();
    skintest::holdDoubleClick(window, { 10, 4 });
    ASSERT_TRUE(pumpUntil([&] { return control.position() == 1 && control.repeatInterval() == 500; }));
    testsupport::moveMouseTo(form.handle(), { 150, 60 });
    testsupport::leftButton(false);
    pumpFor(100);
    testsupport::moveMouseTo(window, { 10, 5 });
    pumpFor(700);
    EXPECT_EQ(control.repeatInterval(), 0);
    EXPECT_EQ(control.position(), 1);
}

// Without UseSkinSize the control keeps its size and draws each button as the skin's resizable
// button face at the button's size, with the arrow in the face's font colour for its state.
TEST(UpDownWindows, WithoutTheSkinsSizeTheButtonsAreTheSkinsResizableButtonFaces)
{
    skin::SkinData store;
    ASSERT_TRUE(loadUpDownSkin(store));
    auto face = std::make_unique<skin::ButtonControlData>("resizebutton");
    face->pictureIndex = 1;
    face->skinRect = { 0, 0, 8, 8 };
    face->leftTopPoint = { 3, 3 };
    face->rightTopPoint = { 5, 3 };
    face->leftBottomPoint = { 3, 5 };
    face->rightBottomPoint = { 5, 5 };
    face->clientRect = { 3, 3, 5, 5 };
    face->activeSkinRect = { 8, 0, 16, 8 };
    face->downSkinRect = { 0, 8, 8, 16 };
    face->font.color = tk::rgb(255, 0, 0);
    face->activeFontColor = tk::rgb(0, 255, 0);
    face->downFontColor = tk::rgb(0, 0, 255);
    face->disabledFontColor = tk::rgb(255, 0, 255);
    skin::ButtonControlData* resizeButton = face.get();
    store.addControl(std::move(face));
    const skin::Bitmap& picture = *store.pictures()[1];
    const auto pictureAt = [&](int x, int y) { return skintest::picturePixel(picture, x, y); };

    UpDownForm form;
    SkinUpDown& control = *form.upDown;
    control.setUseSkinSize(false);
    control.setSkinDataName("updown");
    control.setSkinData(&store);
    EXPECT_EQ(control.width(), 20);
    EXPECT_EQ(control.height(), 30);
    const HWND window = control.handle();
    const auto shows = [&](int x, int y) { return skintest::screenPixel(window, x, y); };
    // The pixels of a colour in a button: its arrow.
    const auto arrowPixels = [&](const tk::Rect& rect, COLORREF color) {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += shows(x, y) == color ? 1 : 0;
        return count;
    };
    testsupport::moveMouseTo(form.handle(), { 150, 60 });
    pumpFor(100);
    skintest::repaintOnScreen(control);
    // Corners copied, the middle stretched between them, in each 20 x 15 button.
    EXPECT_EQ(shows(0, 0), pictureAt(0, 0));
    EXPECT_EQ(shows(19, 14), pictureAt(7, 7));
    EXPECT_EQ(shows(0, 15), pictureAt(0, 0));
    EXPECT_EQ(shows(19, 29), pictureAt(7, 7));
    EXPECT_GT(arrowPixels(control.upButtonRect(), RGB(255, 0, 0)), 2);
    EXPECT_GT(arrowPixels(control.downButtonRect(), RGB(255, 0, 0)), 2);

    testsupport::moveMouseTo(window, { 10, 4 });
    ASSERT_TRUE(pumpUntil([&] { pumpFor(20); return shows(0, 0) == pictureAt(8, 0); }));
    EXPECT_GT(arrowPixels(control.upButtonRect(), RGB(0, 255, 0)), 2);
    EXPECT_EQ(shows(0, 15), pictureAt(0, 0));
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { pumpFor(20); return shows(0, 0) == pictureAt(0, 8); }));
    EXPECT_GT(arrowPixels(control.upButtonRect(), RGB(0, 0, 255)), 2);
    testsupport::leftButton(false);
    testsupport::moveMouseTo(form.handle(), { 150, 60 });
    pumpFor(100);
    control.setEnabled(false);
    skintest::repaintOnScreen(control);
    EXPECT_GT(arrowPixels(control.downButtonRect(), RGB(255, 0, 255)), 2);
    control.setEnabled(true);

    // A skin without the face keeps the default look of the buttons.
    resizeButton->idName = "otherbutton";
    skintest::repaintOnScreen(control);
    EXPECT_EQ(shows(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(shows(2, 2), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(shows(10, 7), RGB(0, 0, 0));

    // Back to the skin's size: the section's size and picture.
    control.setUseSkinSize(true);
    EXPECT_EQ(control.width(), 8);
    EXPECT_EQ(control.height(), 12);
}

} // namespace
