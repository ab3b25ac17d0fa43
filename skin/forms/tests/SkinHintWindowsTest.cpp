// Skinned hints on the screen: the hint component on the main form, its windows read back
// from the screen, timed hints under pauses the test sets, the application's hints for a
// control under the pointer moved by screen input, and the component going while its hint
// shows.

#include "skin/data/SkinData.h"
#include "skin/forms/objects/CaptionButton.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/forms/hints/SkinHintWindow.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/CustomControl.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/HintWindow.h"

#include "FormScreen.h"
#include "FreedPageHeap.h"
#include "GuiTestSupport.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace skin {
namespace {

using test::windowRect;
using testsupport::russianAlphabet;
using testsupport::screenPixel;

// The size DrawTextW gives the text in the hint's default font.
tk::Size measured(const std::wstring& text)
{
    Bitmap scratch;
    scratch.setSize(1, 1);
    tk::Canvas& canvas = scratch.canvas();
    canvas.font().setName(L"Tahoma");
    canvas.font().setHeight(13);
    tk::Rect r;
    drawWideText(canvas, text, r, DT_CALCRECT | DT_NOPREFIX);
    return { r.width(), r.height() };
}

class HintForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(tk::application().mainForm(), nullptr) << "an earlier test left a form";
        pauses = { tk::application().hintPause(), tk::application().hintHidePause() };
        form = std::make_unique<tk::Form>();
        form->setBounds(40, 40, 500, 300);
        form->setText(russianAlphabet);
        hint = new SkinHint(form.get());
        form->show();
        testsupport::bringToFront(form->handle());
        tk::test::pumpFor(100);
    }
    void TearDown() override
    {
        testsupport::parkMouse();
        form.reset();
        tk::application().setHintPause(pauses.first);
        tk::application().setHintHidePause(pauses.second);
        tk::test::pumpFor(50);
    }

    SkinHintWindow& window() { return hint->window(); }
    bool shown() { return IsWindowVisible(window().handle()) != 0; }

    std::unique_ptr<tk::Form> form;
    SkinHint* hint { nullptr };
    std::pair<int, int> pauses;
};

using GuardedHintForm = testsupport::GuardingEveryBlock<HintForm>;

// A handler of the hint window's resize that deletes the hint component, and the window with
// it, as the hint shows at once or after its pause: the showing ends there.
TEST_F(GuardedHintForm, AHintEndsWhereItsWindowsResizeDeletedTheComponent)
{
    tk::application().setHintPause(20);
    const std::pair<const char*, std::function<void(SkinHint&)>> showings[] {
        { "at once", [](SkinHint& shown) { shown.activateHint({ 100, 120 }, L"a@b"); } },
        { "after the pause", [](SkinHint& shown) { shown.activateHint2(L"a@b"); } },
    };
    for (const auto& [name, show] : showings) {
        SCOPED_TRACE(name);
        if (!hint)
            hint = new SkinHint(form.get());
        window().onResize = [this](tk::Persistent*) {
            SkinHint* deleted = hint;
            hint = nullptr;
            delete deleted;
        };
        show(*hint);
        EXPECT_TRUE(tk::test::pumpUntil([&] { return hint == nullptr; }, 1000));
        tk::test::expectFormRepaints(*form);
    }
}

TEST_F(HintForm, SeparatorGivesTwoLinesFourPixelsLargerThanTheirText)
{
    hint->activateHint({ 100, 120 }, L"a@b");
    tk::test::pumpFor(50);
    ASSERT_TRUE(shown());
    EXPECT_EQ(window().text(), L"a\n\rb");
    // DrawTextW takes LF CR as one line break: two lines, as tall as "a" over "b".
    const tk::Size twoLines = measured(L"a\n\rb");
    EXPECT_EQ(twoLines.height, 2 * measured(L"a").height);
    const RECT r = windowRect(window().handle());
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(r.right - r.left, twoLines.width + 4);
    EXPECT_EQ(r.bottom - r.top, twoLines.height + 4);
    // The default look: a frame in the shadow colour around the tooltip colour.
    EXPECT_EQ(screenPixel(r.left, r.top), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(screenPixel(r.right - 1, r.bottom - 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(screenPixel(r.left + 1, r.bottom - 2), GetSysColor(COLOR_INFOBK));

    hint->setLineSeparator(L"\n");
    hint->activateHint({ 100, 120 }, L"x\ny\nz");
    EXPECT_EQ(window().text(), L"x\n\ry\n\rz");
}

TEST_F(HintForm, RussianTextShowsOnTheScreen)
{
    const std::wstring text = russianAlphabet.substr(0, 33) + L"@" + russianAlphabet.substr(33);
    hint->activateHint({ 60, 200 }, text);
    tk::test::pumpFor(50);
    ASSERT_TRUE(shown());
    EXPECT_EQ(window().text(), russianAlphabet.substr(0, 33) + L"\n\r" + russianAlphabet.substr(33));
    const RECT r = windowRect(window().handle());
    const tk::Size lines = measured(window().text());
    EXPECT_EQ(r.right - r.left, lines.width + 4);
    // Text pixels in both lines.
    const COLORREF ink = GetSysColor(COLOR_INFOTEXT);
    int first = 0;
    int second = 0;
    const int middle = r.top + 2 + lines.height / 2;
    for (int y = r.top + 2; y < r.bottom - 2; ++y)
        for (int x = r.left + 2; x < r.right - 2; ++x)
            if (screenPixel(x, y) == ink)
                ++(y < middle ? first : second);
    EXPECT_GT(first, 50);
    EXPECT_GT(second, 50);
}

TEST_F(HintForm, KeptOnTheScreenBesideThePoint)
{
    const int right = GetSystemMetrics(SM_CXSCREEN);
    hint->activateHint({ right - 5, 150 }, L"Подсказка");
    const tk::Size text = measured(L"Подсказка");
    const RECT r = windowRect(window().handle());
    // Moved left by its width + 2: it ends 2 pixels left of the point.
    EXPECT_EQ(r.right, right - 5 - 2);
    EXPECT_EQ(r.right - r.left, text.width + 4);
}

TEST_F(HintForm, TimedHintShowsTheLastTextAfterThePauseAndHidesAfterTheHidePause)
{
    tk::application().setHintPause(150);
    tk::application().setHintHidePause(400);
    hint->activateHint2(L"первая");
    tk::test::pumpFor(40);
    hint->activateHint2(L"вторая@строка");
    tk::test::pumpFor(60);
    EXPECT_FALSE(shown()) << "the pause starts again with the second text";
    ASSERT_TRUE(tk::test::pumpUntil([&] { return shown(); }, 2000));
    EXPECT_EQ(window().text(), L"вторая\n\rстрока");
    tk::test::pumpFor(100);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(tk::test::pumpUntil([&] { return !shown(); }, 2000));

    // Hidden before its pause ends, it never shows.
    hint->activateHint2(L"нет");
    hint->hideHint();
    tk::test::pumpFor(300);
    EXPECT_FALSE(shown());
}

TEST_F(HintForm, HintAtARectangleIsCentredAboveIt)
{
    tk::application().setHintPause(10);
    hint->activateHint3({ 200, 300, 260, 320 }, L"Ж", true);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return shown(); }, 2000));
    const RECT r = windowRect(window().handle());
    EXPECT_EQ(r.bottom, 300);
    EXPECT_EQ(r.left, 230 - (r.right - r.left) / 2);
}

TEST_F(HintForm, InactiveOrMissingComponentShowsNothing)
{
    hint->setActive(false);
    hint->activateHint({ 100, 100 }, L"скрыто");
    EXPECT_FALSE(shown());
    EXPECT_EQ(window().hintComponent(), nullptr);
}

// A control whose hint the application shows when the pointer rests on it.
class HintedControl : public tk::CustomControl {
public:
    using tk::CustomControl::CustomControl;
};

TEST_F(HintForm, ApplicationHintsShowThroughSkinnedWindowsUntilTheComponentGoes)
{
    tk::application().setHintPause(50);
    auto* control = tk::test::place<HintedControl>(*form, 20, 20, 80, 40);
    control->setHint(L"Щётка@юла");
    control->setShowHint(true);
    std::wstring seen;
    hint->onShowHint = [&](std::wstring& text, bool&, tk::Control&) { seen = text; };
    tk::test::pumpFor(50);
    testsupport::moveMouseTo(control->handle(), { 30, 20 });
    ASSERT_TRUE(tk::test::pumpUntil([] { return tk::application().hintWindow() && tk::application().hintWindow()->active(); }, 3000));
    auto* shownWindow = dynamic_cast<SkinHintWindow*>(tk::application().hintWindow());
    ASSERT_NE(shownWindow, nullptr);
    EXPECT_EQ(shownWindow->text(), L"Щётка\n\rюла");
    EXPECT_EQ(seen, L"Щётка@юла");
    EXPECT_EQ(shownWindow->hintComponent(), hint);

    // The component goes while its hint shows: the application's hints come back to the
    // toolkit's own window and event.
    delete hint;
    hint = nullptr;
    EXPECT_FALSE(tk::application().onShowHint);
    ASSERT_TRUE(tk::application().hintWindowFactory() == nullptr);
    testsupport::moveMouseTo(form->handle(), { 300, 200 });
    tk::test::pumpFor(50);
    testsupport::moveMouseTo(control->handle(), { 31, 21 });
    ASSERT_TRUE(tk::test::pumpUntil([] { return tk::application().hintWindow() && tk::application().hintWindow()->active(); }, 3000));
    EXPECT_EQ(dynamic_cast<SkinHintWindow*>(tk::application().hintWindow()), nullptr);
}

TEST_F(HintForm, OnlyWhatIsStillItsOwnIsGivenBack)
{
    bool earlierCalled = false;
    delete hint;
    tk::application().onShowHint = [&](std::wstring&, bool&, tk::Control&) { earlierCalled = true; };
    auto* first = new SkinHint(form.get());
    auto* second = new SkinHint(form.get());
    // The first goes while the second's are in place: they stay.
    delete first;
    ASSERT_TRUE(tk::application().onShowHint);
    ASSERT_TRUE(tk::application().hintWindowFactory());
    EXPECT_NE(dynamic_cast<SkinHintWindow*>(tk::application().hintWindowFactory()().get()), nullptr);
    // The second gives back the first's, which serve what the first had replaced now that
    // it has gone: the earlier handler, and the toolkit's own windows.
    delete second;
    hint = nullptr;
    ASSERT_TRUE(tk::application().hintWindowFactory());
    EXPECT_EQ(dynamic_cast<SkinHintWindow*>(tk::application().hintWindowFactory()().get()), nullptr);
    std::wstring text = L"x";
    bool canShow = true;
    HintedControl control(form.get());
    ASSERT_TRUE(tk::application().onShowHint);
    tk::application().onShowHint(text, canShow, control);
    EXPECT_TRUE(earlierCalled);
    tk::application().onShowHint = nullptr;
    tk::application().setHintWindowFactory(nullptr);
}

TEST_F(HintForm, MessagesThatClosePopupsHideTheFramesHint)
{
    auto* controller = new FormController(form.get());
    controller->setSkinHint(hint);
    controller->setShowObjectHint(true);
    hint->activateHint({ 100, 100 }, L"Закрыть");
    ASSERT_TRUE(shown());
    SendMessageW(form->handle(), WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(shown());

    controller->setShowObjectHint(false);
    hint->activateHint({ 100, 100 }, L"Закрыть");
    SendMessageW(form->handle(), WM_CANCELMODE, 0, 0);
    EXPECT_TRUE(shown()) << "without object hints the controller leaves the hint alone";
    hint->hideHint();
}

TEST_F(HintForm, CaptionButtonsShowTheirHintsAfterThePause)
{
    tk::application().setHintPause(50);
    auto* controller = new FormController(form.get());
    SkinData store;
    controller->setSkinData(&store);
    controller->setSkinHint(hint);
    controller->setShowObjectHint(true);
    testsupport::bringToFront(form->handle());
    tk::test::pumpFor(200);
    const tk::Rect close = controller->objects().findButton(StdCommand::Close)->rect();
    RECT bounds = windowRect(form->handle());
    POINT over { bounds.left + (close.left + close.right) / 2, bounds.top + (close.top + close.bottom) / 2 };
    ScreenToClient(form->handle(), &over);
    testsupport::moveMouseTo(form->handle(), over);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return shown(); }, 3000));
    EXPECT_EQ(window().text(), L"Close");
    // Below the pointer, past the cursor's lowest visible row.
    POINT cursor {};
    GetCursorPos(&cursor);
    EXPECT_GT(windowRect(window().handle()).top, cursor.y);

    // Leaving the button hides it.
    testsupport::moveMouseTo(form->handle(), { 200, 150 });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return !shown(); }, 3000));
    controller->setSkinData(nullptr);
}

TEST_F(HintForm, FadesInToItsAlpha)
{
    hint->setAlphaBlend(true);
    hint->setAlphaBlendAnimation(true);
    hint->setAlphaBlendValue(5);
    hint->activateHint({ 100, 100 }, L"прозрачная");
    ASSERT_TRUE(shown());
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window().handle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 5);
    // Shown again without alpha, the window is no longer layered.
    hint->setAlphaBlend(false);
    hint->activateHint({ 100, 100 }, L"обычная");
    EXPECT_EQ(GetWindowLongW(window().handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

} // namespace
} // namespace skin
