/*
 * Puts a tray icon on a test form and drives it by sending its window the messages the
 * notification area would send. The tray menu's way adds the icon as a target, sends a right
 * press, then closes the menu and checks which component it names.
 */
#include "SweepTray.h"

#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/tray/TrayIcon.h"
#include "toolkit/gui/Application.h"

#include "GuiTestSupport.h"
#include "SweepMenus.h"

#include <gtest/gtest.h>

namespace skin::sweep {

namespace {

void trayRightPress(Scene& scene)
{
    HWND tray = controllerOf(scene)->trayIcon()->handle();
    for (UINT input : { WM_RBUTTONDOWN, WM_RBUTTONUP })
        trayInput(tray, input);
}

void trayMenuClosed(Scene& scene)
{
    closeMenus(scene);
    // The swept handler may have deleted the controller, so it is looked up afresh and may be
    // null.
    if (FormController* controller = controllerOf(scene)) {
        const tk::Component* shownFor = controller->menus().trayMenu().popupComponent();
        EXPECT_TRUE(!shownFor || shownFor == controller->trayIcon()) << "the tray menu showed for a deleted icon";
    }
}

} // namespace

TrayIcon& addTrayIcon(Scene& scene)
{
    auto* tray = new TrayIcon(scene.form());
    tray->setName("Tray");
    // No layout is read here, so loaded() is called by hand; it adds the icon to the notification
    // area.
    tray->loaded();
    controllerOf(scene)->setTrayIcon(tray);
    return *tray;
}

void addTrayIconTarget(Scene& scene)
{
    scene.addTarget("TrayIcon", &addTrayIcon(scene));
}

void trayInput(HWND window, UINT input)
{
    SendMessageW(window, TrayIconRecord::callbackMessage, TrayIconRecord::iconId, input);
}

tk::sweep::Way trayMenuWay(std::function<void(Scene&)> prepare)
{
    return tk::sweep::withTargets({ "TrayMenu", trayRightPress, std::move(prepare), trayMenuClosed }, addTrayIconTarget);
}

void restoreProgram(Scene&)
{
    if (tk::application().minimized())
        tk::application().restore();
    tk::test::pumpFor(30);
}

} // namespace skin::sweep
