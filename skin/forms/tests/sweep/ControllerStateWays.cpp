// The form controller's events of its window states: minimize, maximize and restore by the
// frame's buttons, a double click on the caption, a drag of the maximized caption, the system's
// commands and the program's calls; rolling up and down; the tray's round trip; and an MDI
// child shown asking to join its main form's tabs bar.

#include "FormsWays.h"

#include "FormScreen.h"
#include "FrameInput.h"
#include "SkinnedScene.h"
#include "SweepTray.h"

#include "skin/forms/controller/FormController.h"
#include "skin/forms/tray/TrayIcon.h"

#include "GuiTestSupport.h"

namespace skin::sweep {

namespace {

void setState(Scene& scene, FormWindowState state)
{
    controllerOf(scene)->setWindowState(state);
}

void maximized(Scene& scene)
{
    setState(scene, FormWindowState::Maximized);
    tk::test::pumpFor(50);
}

std::function<void(Scene&)> command(WPARAM command)
{
    return [command](Scene& s) { SendMessageW(s.form()->handle(), WM_SYSCOMMAND, command, 0); };
}

std::function<void(Scene&)> clickObject(const char* idName, int clicks = 1)
{
    return [idName, clicks](Scene& s) { clickAt(objectCentre(s, idName), clicks); };
}

void trayIconAdded(Scene& scene)
{
    addTrayIcon(scene);
}

void inTray(Scene& scene)
{
    addTrayIcon(scene);
    controllerOf(scene)->minimizeToTray();
    tk::test::pumpFor(100);
}

// An MDI child of the program's main form, with its controller, the raiser.
void placeMdiChildController(Scene& scene, const tk::ClassInfo&)
{
    auto* child = new tk::Form();
    child->setFormStyle(tk::FormStyle::MdiChild);
    scene.adoptForm(child);
    child->setBounds(10, 10, 240, 150);
    scene.setRaiser(controllerOf(scene), nullptr);
}

} // namespace

void addControllerStateWays(Sweep& sweep)
{
    const std::string& controller = FormController::staticClassInfo().name();
    sweep.addWays(controller, "OnMinimize", {
        { "MinimizeButton", clickObject("minbutton") },
        { "SetWindowState", [](Scene& s) { setState(s, FormWindowState::Minimized); } },
        { "SysCommand", command(SC_MINIMIZE) },
    });
    sweep.addWays(controller, "OnMaximize", {
        { "MaximizeButton", clickObject("maxbutton") },
        { "CaptionDoubleClick", clickObject("caption", 2) },
        { "SetWindowState", maximized },
        { "SysCommand", command(SC_MAXIMIZE) },
    });
    sweep.addWays(controller, "OnRestore", {
        { "RestoreButton", clickObject("maxbutton"), maximized },
        { "CaptionDoubleClick", clickObject("caption", 2), maximized },
        { "SetWindowState", [](Scene& s) { setState(s, FormWindowState::Normal); }, maximized },
        { "SysCommand", command(SC_RESTORE), maximized },
        { "DragDown",
            [](Scene& s) {
                const POINT grab = objectCentre(s, "caption");
                test::dragThrough({ grab, { grab.x, grab.y + 40 }, { grab.x, grab.y + 80 }, { grab.x, grab.y + 120 } });
            },
            maximized },
        { "SysCommandFromIconic", command(SC_RESTORE),
            [](Scene& s) {
                controllerOf(s)->setMinimizeDefault(true);
                setState(s, FormWindowState::Minimized);
                tk::test::pumpUntil([&] { return IsIconic(s.form()->handle()) != FALSE; }, 2000);
            } },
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
    sweep.addWays(controller, "OnAcceptToMDITabsBar", {
        { "MdiChildShows", [](Scene& s) { s.form()->show(); }, [](Scene& s) { s.form()->hide(); }, {},
            placeMdiChildController },
    });
}

} // namespace skin::sweep
