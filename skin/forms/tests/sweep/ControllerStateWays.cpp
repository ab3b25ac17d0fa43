// The form controller's events of its window states: minimize, maximize and restore by the
// frame's buttons, a double click on the caption, a drag of the maximized caption, the skinned
// system menu's items, the system's commands and the program's calls (also a state read from a
// stream), and the system's frame taking over from a maximized skinned one, and the main form's
// controller restoring another maximized MDI child with the case's; rolling up and down; the
// tray's round trip; and an MDI child shown asking to join its main form's tabs bar.

#include "FormsWays.h"

#include "FormScreen.h"
#include "SkinnedScene.h"
#include "SweepMenus.h"
#include "SweepSteps.h"
#include "SweepTray.h"

#include "skin/forms/controller/FormController.h"
#include "skin/forms/tray/TrayIcon.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/gui/MenuItem.h"

#include "GuiTestSupport.h"

namespace skin::sweep {

namespace {

void setState(Scene& scene, FormWindowState state)
{
    controllerOf(scene)->setWindowState(state);
}

std::function<void(Scene&)> command(WPARAM command)
{
    return [command](Scene& s) { SendMessageW(s.form()->handle(), WM_SYSCOMMAND, command, 0); };
}

// Chooses an item of the skinned system menu, opened by a right click on the caption: the
// controller changes its window state from inside the menu's click on the item.
Way systemMenuItem(int index, std::function<void(Scene&)> before = {})
{
    return { "SystemMenu", [index](Scene& s) { hoverAndClick(levelItemCentre(s, index)); },
        [before](Scene& s) {
            if (before)
                before(s);
            openSystemMenu(s);
        } };
}

void trayIconAdded(Scene& scene)
{
    addTrayIcon(scene);
}

void sentToTray(Scene& scene)
{
    controllerOf(scene)->minimizeToTray();
    tk::test::pumpFor(100);
}

void inTray(Scene& scene)
{
    addTrayIcon(scene);
    sentToTray(scene);
}

// The MDI child's controller as the raiser, under a controller of the program's main form,
// whose window menu (the main controller's, so that it goes with it) lists the child as it shows.
void placeMdiChildInWindowMenu(Scene& scene, const tk::ClassInfo& info)
{
    FormController& main = addMainControllerTarget(scene);
    scene.host().setWindowMenu(new tk::MenuItem(&main));
    placeMdiChildController(scene, info);
}

} // namespace

void addControllerStateWays(Sweep& sweep)
{
    const std::string& controller = FormController::staticClassInfo().name();
    sweep.addWays(controller, "OnMinimize", {
        { "MinimizeButton", clickObject("minbutton") },
        { "SetWindowState", [](Scene& s) { setState(s, FormWindowState::Minimized); } },
        // The items: Minimize, Maximize, a divider, Close.
        systemMenuItem(0),
    });
    sweep.addWays(controller, "OnMaximize", {
        { "MaximizeButton", clickObject("maxbutton") },
        { "CaptionDoubleClick", clickObject("caption", 2) },
        { "SetWindowState", maximized },
        systemMenuItem(1),
        // The controller reads its properties from a stream and takes the state it read once
        // the reading is over; the form's alpha blending comes after that state. The read fails
        // when the handler deleted the controller, and only then.
        { "StreamedState",
            [](Scene& s) {
                const tk::ComponentWatch<FormController> alive(controllerOf(s));
                try {
                    tk::componentFromText("object Controller: TbsSkinForm\n  WindowState = wsMaximized\nend\n", alive.get());
                } catch (const tk::ReadError& error) {
                    EXPECT_FALSE(alive) << error.what();
                }
            } },
    });
    sweep.addWays(controller, "OnRestore", {
        { "RestoreButton", clickObject("maxbutton"), maximized },
        { "CaptionDoubleClick", clickObject("caption", 2), maximized },
        { "SetWindowState", [](Scene& s) { setState(s, FormWindowState::Normal); }, maximized },
        { "SysCommand", command(SC_RESTORE), maximized },
        { "DragDown",
            [](Scene& s) {
                // Grabbed above the program's main form and let go on it: a window of this thread
                // hears the release that ends the move loop, whatever the handler deleted.
                const RECT host = test::windowRect(s.host().handle());
                const POINT grab { host.left + 40, objectCentre(s, "caption").y };
                test::dragThrough({ grab, { grab.x, grab.y + 40 }, { grab.x, host.top + 40 }, { grab.x, host.top + 80 } });
            },
            maximized },
        { "SysCommandFromIconic", command(SC_RESTORE), systemMinimized },
        // The case's MDI child restores, and the main form's controller restores the other
        // maximized child with it.
        { "OtherMdiChildRestores", [](Scene& s) { setState(s, FormWindowState::Normal); }, maximized, {},
            placeOtherMdiChildController },
        // Maximized, the items are Minimize, Restore, a divider, Close.
        systemMenuItem(1, maximized),
        // The main form's controller restores its minimized MDI child before it tiles them.
        // The main form's window menu's item of the minimized child shows it.
        { "WindowMenuItem", [](Scene& s) { s.host().windowMenu()->item(0)->click(); },
            [](Scene& s) { setState(s, FormWindowState::Minimized); }, {}, placeMdiChildInWindowMenu },
        { "MainFormTiles", [](Scene& s) { FormController::ofForm(&s.host())->tile(); },
            [](Scene& s) { setState(s, FormWindowState::Minimized); }, {}, placeMdiChildUnderMainController },
        // The system's frame takes over from a maximized skinned one: restored first, then
        // maximized again by the system.
        inSuite({ "SkinnableOff", [](Scene& s) { setSkinnable(s, false); }, maximized }),
    });
    sweep.addWays(controller, "OnChangeRollUpState", {
        { "RollUp", [](Scene& s) { controllerOf(s)->applyRollUp(true); } },
        { "RestoreRollsDown", [](Scene& s) { setState(s, FormWindowState::Normal); },
            [](Scene& s) {
                maximized(s);
                controllerOf(s)->applyRollUp(true);
            } },
    });
    sweep.addWays(controller, "OnMinimizeToTray", {
        { "MinimizeToTray", [](Scene& s) { controllerOf(s)->minimizeToTray(); }, trayIconAdded, restoreProgram },
        { "MinimizeButton", clickObject("minbutton"),
            [](Scene& s) {
                trayIconAdded(s);
                controllerOf(s)->setAlwaysMinimizeToTray(true);
            },
            restoreProgram },
    });
    sweep.addWays(controller, "OnRestoreFromTray", {
        { "RestoreFromTray", [](Scene& s) { controllerOf(s)->restoreFromTray(); }, inTray, restoreProgram },
        { "TrayDoubleClick",
            [](Scene& s) {
                HWND tray = controllerOf(s)->trayIcon()->handle();
                for (UINT input : { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP })
                    trayInput(tray, input);
            },
            inTray, restoreProgram },
    });
    // The form the program hid as it went to the tray shows again within the restore, and its
    // frame paints as it shows: the restore goes on after, also when the icon went.
    sweep.addWays(controller, "OnCaptionPaint", {
        inSuite(withTargets(
            { "RestoreFromTray", [](Scene& s) { controllerOf(s)->restoreFromTray(); }, sentToTray, restoreProgram },
            addTrayIconTarget)),
    });
    sweep.addWays(controller, "OnAcceptToMDITabsBar", {
        { "MdiChildShows", [](Scene& s) { s.form()->show(); }, [](Scene& s) { s.form()->hide(); }, {},
            placeMdiChildController },
    });
}

} // namespace skin::sweep
