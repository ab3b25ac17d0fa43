// The form controller's events of its frame's activity and of its skin: the frame turns active
// by a click, from the system, as a modal form over it closes or as the tray icon's menu brings
// it to the front; it turns inactive by a click on another window, from the system, as a modal
// form shows, as the tray icon's window comes to the front for its menu, as it hides, and as
// the form gets a new window for the system's frame or another border style (turning skinnable
// again, the frame was inactive already); the skin changes by the store loading anew, by the
// controller set to it, and by the frame turning skinnable or not. The tray menu's ways delete
// the icon too, and its menu must not name a deleted icon as what it showed for.

#include "FormsWays.h"

#include "SkinnedScene.h"
#include "SweepMenus.h"
#include "SweepSteps.h"
#include "SweepTray.h"

#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/tray/TrayIcon.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

namespace skin::sweep {

namespace {

void hostInFront(Scene& scene)
{
    bringHostForward(scene);
    tk::test::pumpUntil([&] { return GetForegroundWindow() == scene.host().handle(); }, 1000);
    tk::test::pumpFor(30);
}

// A right press on the controller's tray icon: its menu shows, its window and then the form
// brought to the front for it.
void trayRightPress(Scene& scene)
{
    HWND tray = controllerOf(scene)->trayIcon()->handle();
    for (UINT input : { WM_RBUTTONDOWN, WM_RBUTTONUP })
        trayInput(tray, input);
}

// The controller's tray icon, a target of its own.
void trayIconTarget(Scene& scene)
{
    scene.addTarget("TrayIcon", &addTrayIcon(scene));
}

// The tray menu closed: it names no deleted icon as the component it showed for.
void trayMenuClosed(Scene& scene)
{
    closeMenus(scene);
    if (FormController* controller = controllerOf(scene)) {
        const tk::Component* shownFor = controller->menus().trayMenu().popupComponent();
        EXPECT_TRUE(!shownFor || shownFor == controller->trayIcon()) << "the tray menu showed for a deleted icon";
    }
}

Way trayMenuWay(std::function<void(Scene&)> prepare)
{
    return withTargets({ "TrayMenu", trayRightPress, std::move(prepare), trayMenuClosed }, trayIconTarget);
}

} // namespace

void addControllerActivationWays(Sweep& sweep)
{
    const std::string& controller = FormController::staticClassInfo().name();
    sweep.addWays(controller, "OnActivate", {
        { "ClickClient", [](Scene& s) { hoverAndClick(clientCentre(s)); }, hostInFront },
        { "CaptionClick", clickObject("caption"), hostInFront },
        { "SystemActivation", [](Scene& s) { testsupport::bringToFront(s.form()->handle()); }, hostInFront },
        { "ModalCloses", [](Scene& s) { showModalForm(s, 150); } },
        trayMenuWay(hostInFront),
    });
    sweep.addWays(controller, "OnDeActivate", {
        { "ClickAnotherWindow", clickHost },
        { "SystemActivation", bringHostForward },
        { "SkinnableOff", [](Scene& s) { setSkinnable(s, false); } },
        { "BorderStyle", [](Scene& s) { controllerOf(s)->setFormBorderStyle(tk::BorderStyle::Single); } },
        { "ShowModal", [](Scene& s) { showModalForm(s, 150); } },
        trayMenuWay(activateForm),
        { "Hide", [](Scene& s) { s.form()->setVisible(false); } },
    });
    sweep.addWays(controller, "OnChangeSkinData", {
        { "StoreReload", reloadStore },
        { "SetSkinData", [](Scene& s) { controllerOf(s)->setSkinData(storeOf(s)); } },
        { "SkinnableOff", [](Scene& s) { setSkinnable(s, false); } },
        { "SkinnableOn", [](Scene& s) { setSkinnable(s, true); }, systemFrameActive },
    });
    sweep.addWays(controller, "OnBeforeChangeSkinData", { { "StoreReload", reloadStore } });
    sweep.addWays(controller, "OnAfterChangeSkinData", { { "StoreReload", reloadStore } });
}

} // namespace skin::sweep
