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
    auto* panel = new Panel(&form);
    panel->setParent(&form);
    panel->setBounds(0, 0, 100, 100);
    panel->setHint(L"Подключиться к базе");
    panel->setShowHint(true);
    auto* silent = new Panel(&form);
    silent->setParent(&form);
    silent->setBounds(100, 0, 100, 100);
    silent->setHint(L"hidden");
    silent->setShowHint(false);
    form.show();
    application().setHintPause(30);

    application().setMouseControl(silent);
    test::pumpFor(100);
    EXPECT_TRUE(!application().hintWindow() || !application().hintWindow()->active());

    application().setMouseControl(panel);
    ASSERT_TRUE(test::pumpUntil([] { return application().hintWindow() && application().hintWindow()->active(); }));
    EXPECT_EQ(application().hintWindow()->text(), L"Подключиться к базе");

    application().setMouseControl(nullptr);
    EXPECT_FALSE(application().hintWindow()->active());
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
        SendMessageW(panel->handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(panel->handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    EXPECT_EQ(cursorOver(), cursorHandle(Cursor::Hand));
    application().setScreenCursor(Cursor::HourGlass);
    EXPECT_EQ(cursorOver(), cursorHandle(Cursor::HourGlass));
    application().setScreenCursor(Cursor::Default);
    EXPECT_EQ(cursorOver(), cursorHandle(Cursor::Hand));
}

} // namespace
