#include "GuiTestSupport.h"

#include "toolkit/gui/Form.h"
#include "toolkit/gui/Panel.h"
#include "toolkit/gui/PopupMenu.h"

#include <gtest/gtest.h>

namespace {

using namespace tk;

// Keys for the menu's own loop: posted from a timer that runs while the menu is open.
std::vector<WORD> pendingKeys;

void CALLBACK pressPendingKeys(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    for (WORD key : pendingKeys)
        PostMessageW(application().handle(), WM_KEYDOWN, key, 0);
    pendingKeys.clear();
}

TEST(PopupMenu, ContextMenuOfAControlShowsItsPopupAndRunsTheChosenItem)
{
    Form form;
    auto* panel = new Panel(&form);
    panel->setParent(&form);
    panel->setAlign(Align::Client);
    auto* menu = new PopupMenu(&form);
    std::vector<std::wstring> clicked;
    for (const wchar_t* caption : { L"Показать", L"-", L"Скрыть" }) {
        auto* item = new MenuItem(&form);
        item->setCaption(caption);
        item->onClick = [&clicked, item](Persistent*) { clicked.push_back(item->caption()); };
        menu->items().add(item);
    }
    int popups = 0;
    menu->onPopup = [&](Persistent*) {
        ++popups;
        // Down, down (past the separator), Enter: the second command.
        pendingKeys = { VK_DOWN, VK_DOWN, VK_RETURN };
        SetTimer(nullptr, 0, 50, pressPendingKeys);
    };
    panel->setPopupMenu(menu);
    form.show();

    const POINT at = panel->clientToScreen({ 5, 5 });
    PostMessageW(panel->handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(panel->handle()), MAKELPARAM(at.x, at.y));
    ASSERT_TRUE(test::pumpUntil([&] { return !clicked.empty(); }));
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(menu->popupComponent(), panel);
    EXPECT_EQ(clicked, (std::vector<std::wstring> { L"Скрыть" }));

    // Without autoPopup the control keeps the context menu request to itself.
    menu->setAutoPopup(false);
    PostMessageW(panel->handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(panel->handle()), MAKELPARAM(at.x, at.y));
    test::pumpFor(100);
    EXPECT_EQ(popups, 1);
}

} // namespace
