/*
 * Moves the mouse from control to control by telling the application which one is under it, then
 * checks which hint appears and which cursor is set. A hint test pumps messages so that the pause
 * can run out, then looks at the application's hint window or at the texts a recording window
 * collected. Pause, factory, hint handler and screen cursor belong to the one application object,
 * so each test puts back what it changed before its locals, which the handlers capture, go out of
 * scope.
 */
#include "FreedPageHeap.h"
#include "GuiTestSupport.h"

#include "toolkit/gui/Form.h"
#include "toolkit/gui/HintWindow.h"
#include "toolkit/gui/Panel.h"

#include <gtest/gtest.h>

namespace {

using namespace tk;

TEST(Hints, AHintShowsAfterThePauseAndGoesWithTheMouse)
{
    Form form;
    form.setBounds(0, 0, 200, 100);
    auto* panel = test::place<Panel>(form, 0, 0, 100, 100);
    panel->setHint(L"Подключиться к базе");
    panel->setShowHint(true);
    auto* silent = test::place<Panel>(form, 100, 0, 100, 100);
    silent->setHint(L"hidden");
    silent->setShowHint(false);
    form.show();
    application().setHintPause(30);

    // The control without a hint goes first: 100 ms is well past the 30 ms pause, so a hint that
    // ignored setShowHint(false) would be up by then. The check accepts a missing window as well
    // as an inactive one.
    application().setMouseControl(silent);
    test::pumpFor(100);
    EXPECT_TRUE(!application().hintWindow() || !application().hintWindow()->active());

    application().setMouseControl(panel);
    ASSERT_TRUE(test::pumpUntil([] { return application().hintWindow() && application().hintWindow()->active(); }));
    EXPECT_EQ(application().hintWindow()->text(), L"Подключиться к базе");

    // No messages are pumped before the check, so the hint has to go within this call and not at a
    // later timer tick.
    application().setMouseControl(nullptr);
    EXPECT_FALSE(application().hintWindow()->active());
    application().setHintPause(500);
}

// A hint window of another kind, as a skinned library supplies, that records what it shows.
class RecordingHintWindow : public HintWindow {
public:
    // Only a reference is kept, so the list must outlive every activateHint call on this window.
    explicit RecordingHintWindow(std::vector<std::wstring>& shown) : m_shown(shown) {}
    void activateHint(const std::wstring& text, POINT topLeft) override
    {
        // The text passed in is the one onShowHint may have rewritten, so the list holds what the
        // user would read, not the control's own hint.
        m_shown.push_back(text);
        HintWindow::activateHint(text, topLeft);
    }

private:
    std::vector<std::wstring>& m_shown;
};

// Shows the form with a panel on it whose hint shows.
Panel* showHintedPanel(Form& form, const wchar_t* hint)
{
    auto* panel = new Panel(&form);
    panel->setParent(&form);
    panel->setHint(hint);
    panel->setShowHint(true);
    form.show();
    return panel;
}

TEST(Hints, OnShowHintRewritesOrCancelsAndAFactoryMakesTheWindow)
{
    Form form;
    Panel* panel = showHintedPanel(form, L"Сохранить");
    std::vector<std::wstring> shown;
    application().setHintWindowFactory([&] { return std::make_unique<RecordingHintWindow>(shown); });
    application().setHintPause(20);
    bool allow = true;
    application().onShowHint = [&](std::wstring& text, bool& canShow, Control& control) {
        EXPECT_EQ(&control, panel);
        text += L" (Ctrl+S)";
        // The flag is read at each call, so setting allow to false further down changes the answer
        // without a new handler.
        canShow = allow;
    };

    application().setMouseControl(panel);
    ASSERT_TRUE(test::pumpUntil([&] { return !shown.empty(); }));
    EXPECT_EQ(shown, (std::vector<std::wstring> { L"Сохранить (Ctrl+S)" }));
    application().setMouseControl(nullptr);

    allow = false;
    application().setMouseControl(panel);
    test::pumpFor(100);
    // The list still holds the one entry from the first showing: a refused hint never reaches
    // activateHint.
    EXPECT_EQ(shown.size(), 1u);
    application().setMouseControl(nullptr);

    application().onShowHint = nullptr;
    application().setHintWindowFactory(nullptr);
    application().setHintPause(500);
}

TEST(Hints, NoHintShowsForAControlThatOnShowHintDeletes)
{
    // Declared before the form so that it is destroyed after it, which keeps the guard in force
    // for the whole life of the form and panel.
    const testsupport::GuardEveryBlock guardEveryBlock;
    Form form;
    Panel* panel = showHintedPanel(form, L"Удалить");
    std::vector<std::wstring> shown;
    application().setHintWindowFactory([&] { return std::make_unique<RecordingHintWindow>(shown); });
    application().setHintPause(20);
    bool asked = false;
    application().onShowHint = [&](std::wstring&, bool&, Control& control) {
        asked = true;
        // The application is still in the middle of showing this control's hint when the handler
        // returns, so it must notice the deletion before it uses the control again. The test's own
        // panel pointer dangles from here on and is not used again.
        delete &control;
    };

    application().setMouseControl(panel);
    ASSERT_TRUE(test::pumpUntil([&] { return asked; }));
    test::pumpFor(50);
    EXPECT_TRUE(shown.empty());

    application().onShowHint = nullptr;
    application().setHintWindowFactory(nullptr);
    application().setHintPause(500);
}

// A factory that makes no window leaves the control without a hint, and the application asks
// again the next time.
TEST(Hints, AFactoryThatMakesNoWindowShowsNoHint)
{
    Form form;
    Panel* panel = showHintedPanel(form, L"Открыть");
    int asked = 0;
    application().setHintWindowFactory([&asked]() -> std::unique_ptr<HintWindow> {
        ++asked;
        return nullptr;
    });
    application().setHintPause(20);

    // The count must reach 1 in the first turn and 2 in the second. Leaving the panel at the end
    // of a turn makes the next setMouseControl a new arrival with a pause of its own.
    for (int time = 1; time <= 2; ++time) {
        application().setMouseControl(panel);
        EXPECT_TRUE(test::pumpUntil([&] { return asked == time; }));
        test::pumpFor(50);
        // Null is required here, not just inactive, so a window made by an earlier test must not
        // linger either.
        EXPECT_EQ(application().hintWindow(), nullptr);
        application().setMouseControl(nullptr);
    }

    application().setHintWindowFactory(nullptr);
    application().setHintPause(500);
}

TEST(Cursors, ScreenCursorOverridesTheControlsCursorUntilReset)
{
    Form form;
    auto* panel = new Panel(&form);
    panel->setParent(&form);
    panel->setAlign(Align::Client);
    panel->setCursor(Cursor::Hand);
    form.show();
    auto cursorOver = [&] {
        // Sends what Windows sends when the mouse moves over a window's client area, so the real
        // pointer need not be there. SendMessageW returns after the panel has handled it, and
        // GetCursor can read the result at once.
        SendMessageW(panel->handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(panel->handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    EXPECT_EQ(cursorOver(), cursorHandle(Cursor::Hand));
    application().setScreenCursor(Cursor::HourGlass);
    EXPECT_EQ(cursorOver(), cursorHandle(Cursor::HourGlass));
    // Default as the screen cursor means no override: the panel's Hand, which was never changed,
    // shows again.
    application().setScreenCursor(Cursor::Default);
    EXPECT_EQ(cursorOver(), cursorHandle(Cursor::Hand));
}

} // namespace
