// The tray icon's events, from the notification area's messages for the icon (what the system
// sends for a click, a click held past the double click's time, a double click, a right press, the pointer and a balloon's click) and from
// its picture cycle's timer (also as its form fades in); and the program's main form hidden by the icon as the program
// minimizes to the tray. The icon is the controller's, as a skinned form holds one.

#include "FormsWays.h"

#include "SkinnedScene.h"
#include "SweepSteps.h"
#include "SweepMenus.h"
#include "SweepTray.h"

#include "skin/forms/controller/FormController.h"
#include "skin/forms/tray/TrayIcon.h"

#include "GuiTestSupport.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ImageListComponent.h"

#include <initializer_list>

namespace skin::sweep {

namespace {

TrayIcon& trayOf(const Scene& scene)
{
    return scene.raiserAs<TrayIcon>();
}

std::function<void(Scene&)> inputs(std::initializer_list<UINT> messages)
{
    return [sent = std::vector<UINT>(messages)](Scene& s) {
        HWND window = trayOf(s).handle();
        for (UINT message : sent)
            trayInput(window, message);
    };
}

// The same inputs queued, as the system posts them, and then handled: the press's menu handles
// the release before it shows.
std::function<void(Scene&)> queuedInputs(std::initializer_list<UINT> messages)
{
    return [posted = std::vector<UINT>(messages)](Scene& s) {
        HWND window = trayOf(s).handle();
        for (UINT message : posted)
            PostMessageW(window, TrayIconRecord::callbackMessage, TrayIconRecord::iconId, message);
        settleInput();
    };
}

void cyclingFast(Scene& scene)
{
    TrayIcon& tray = trayOf(scene);
    auto* list = new tk::ImageListComponent(scene.form());
    tk::Bitmap strip;
    strip.setSize(32, 16);
    strip.canvas().fillRect({ 0, 0, 32, 16 });
    list->list().add(strip);
    tray.setIconList(list);
    tray.setAnimateTimerInterval(30);
}

// The icon cycling beside its form, hidden, which fades in as it shows again.
void cyclingBesideFadingForm(Scene& scene)
{
    cyclingFast(scene);
    FormController& controller = *controllerOf(scene);
    controller.setAlphaBlend(true);
    controller.setAlphaBlendAnimation(true);
    scene.form()->hide();
    settleInput();
}

// The form shows, and the icon starts cycling; both timers run out before a message is handled,
// the fade's first, so that the cycle's tick is among the messages the fade handles as it starts.
void formShowsAsIconCycles(Scene& scene)
{
    scene.form()->show();
    trayOf(scene).setCycleIcons(true);
    Sleep(100);
    settleInput();
}

// The program minimized: the icon, minimizing to the tray, hides the main form.
void minimizeProgram(Scene&)
{
    tk::application().minimize();
    settleInput();
}

// The main form shown again and restored, as the icon does when it brings the program back, and
// its handler of hiding taken off.
void mainFormBack(Scene& scene)
{
    tk::Form& main = scene.host();
    main.onHide = nullptr;
    main.setVisible(true);
    restoreProgram(scene);
}

} // namespace

void addTrayWays(Sweep& sweep)
{
    const std::string& tray = TrayIcon::staticClassInfo().name();
    sweep.addPlacement(tray, [](Scene& s, const tk::ClassInfo&) {
        s.makeForm();
        s.setRaiser(&addTrayIcon(s), nullptr);
    });
    sweep.addWays(tray, "OnClick", {
        { "Click", inputs({ WM_LBUTTONDOWN, WM_LBUTTONUP }) },
        // Held past the double click's time, the icon clicks as the button comes up, before the
        // release's own event.
        { "LongPress", inputs({ WM_LBUTTONUP }),
            [](Scene& s) {
                trayInput(trayOf(s).handle(), WM_LBUTTONDOWN);
                tk::test::pumpFor(static_cast<int>(GetDoubleClickTime()) + 100);
            } },
    });
    sweep.addWays(tray, "OnDblClick", {
        { "DoubleClick", inputs({ WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP }) },
    });
    sweep.addWays(tray, "OnBalloonHintClick", { { "BalloonClick", inputs({ NIN_BALLOONUSERCLICK }) } });
    sweep.addWays(tray, "OnMouseDown", {
        { "Press", inputs({ WM_LBUTTONDOWN, WM_LBUTTONUP }) },
        // The right press opens the icon's menu, the controller's tray menu, after the handler.
        { "RightPress", inputs({ WM_RBUTTONDOWN, WM_RBUTTONUP }),
            {}, closeMenus },
    });
    sweep.addWays(tray, "OnMouseUp", {
        { "Release", inputs({ WM_LBUTTONDOWN, WM_LBUTTONUP }) },
        { "QueuedRightClick", queuedInputs({ WM_RBUTTONDOWN, WM_RBUTTONUP }), {}, closeMenus },
    });
    sweep.addWays(tray, "OnMouseMove", { { "PointerMoves", inputs({ WM_MOUSEMOVE }) } });
    // The program's main form hidden by the icon as the program minimizes to the tray: the
    // form's OnHide, which the program assigns, is swept with the icon.
    sweep.addCodeEvent(TrayIcon::staticClassInfo(), "MainForm.OnHide", [](tk::Component&, std::function<void()> call) {
        tk::application().mainForm()->onHide = [call](tk::Persistent*) { call(); };
    });
    sweep.addWays(tray, "MainForm.OnHide", {
        { "MinimizedToTray", minimizeProgram, [](Scene& s) { trayOf(s).setMinimizeToTray(true); }, mainFormBack },
    });
    sweep.addWays(tray, "OnCycle", {
        { "CycleTimer", [](Scene& s) { trayOf(s).setCycleIcons(true); }, cyclingFast },
        { "CycleAsFormFadesIn", formShowsAsIconCycles, cyclingBesideFadingForm },
    });
}

} // namespace skin::sweep
