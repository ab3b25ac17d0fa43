// The events the toolkit raises towards code that assigns them without publishing them. Most
// belong to the application object, which is no component and has one instance: each is swept
// with the class of what it is about (the control whose hint shows, the control whose window
// takes the message, a form of the application), whose scene's targets its handler deletes. A
// control's replaced window procedure and the application's hint window factory are swept
// with a panel (and a label, windowless), which stands for every control: the code after them
// is the same for each. The application's hint window, which only its code makes, is placed
// here too.

#include "Input.h"
#include "ToolkitWays.h"
#include "WayHelpers.h"
#include "WindowProcWays.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"
#include "toolkit/base/Exception.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/HintWindow.h"
#include "toolkit/gui/Label.h"

#include <memory>

namespace tk::sweep {

namespace {

using Call = std::function<void()>;

// Binds `call` to an application event that takes no part of the raiser.
Binder application(void (*bind)(Call))
{
    return [bind](Component&, Call call) { bind(std::move(call)); };
}

// A hook that calls once for the first message to the raiser's window, then goes.
void hookRaiserWindow(Component& raiser, Call call)
{
    HWND window = dynamic_cast<WinControl&>(raiser).handle();
    auto id = std::make_shared<int>(0);
    *id = tk::application().addMessageHook([window, id, call](MSG& msg) {
        if (msg.hwnd == window) {
            tk::application().removeMessageHook(*id);
            call();
        }
        return false;
    });
}

void showHintOf(Component& raiser, Call call)
{
    tk::application().onShowHint = [raiser = &raiser, call](std::wstring&, bool&, Control& control) {
        if (&control == raiser)
            call();
    };
}

// The raiser with a hint that shows almost at once.
void giveHint(Scene& scene)
{
    raiserControl(scene).setHint(L"Swept hint");
    raiserControl(scene).setShowHint(true);
    tk::application().setHintPause(10);
}

void restoreHintPause(Scene&)
{
    tk::application().setHintPause(500);
    tk::application().cancelHint();
}

void restoreHintWindow(Scene& scene)
{
    restoreHintPause(scene);
    tk::application().setHintWindowFactory(nullptr);
}

// The raiser's window made anew: out of its parent and back, then asked for.
void remakeWindow(Scene& scene)
{
    WinControl& control = raiserWindow(scene);
    control.setParent(nullptr);
    control.setParent(&scene.panel());
    control.handleNeeded();
}

// The raiser's window taken away, and the raiser moved from the panel onto the form itself:
// nothing asks for a window of it until the form's own is made.
void moveOntoFormWithoutWindow(Scene& scene)
{
    WinControl& control = raiserWindow(scene);
    control.setParent(nullptr);
    control.setParent(scene.form());
}

void remakeFormWindow(Scene& scene)
{
    scene.form()->setBorderStyle(BorderStyle::Single);
}

// A windowed child in the raiser, whose window is made as the raiser's own is.
void giveWindowedChild(Scene& scene)
{
    tk::test::place<Panel>(raiserWindow(scene), 5, 5, 40, 30);
}

// A factory that makes the application's hint window, and calls first.
void hintWindowFactory(Component&, Call call)
{
    tk::application().setHintWindowFactory([call]() -> std::unique_ptr<HintWindow> {
        const Call handler = call;
        handler();
        return std::make_unique<HintWindow>();
    });
}

// Where the scene's hint window shows, over the spot a raiser stands on in the panel, so that
// the mouse reaches it there.
POINT hintSpot(Scene& scene)
{
    return screenPoint(scene.panel(), { Scene::raiserBounds.left, Scene::raiserBounds.top });
}

// A hint window shown over the panel as a program shows one, and a control in the panel with a
// hint of its own, the one it hints for: a target of its own.
void placeHintWindow(Scene& scene, const ClassInfo&)
{
    scene.makeForm();
    auto* hinted = tk::test::place<Panel>(scene.panel(), 240, 130, 150, 90);
    hinted->setName("Hinted");
    hinted->setHint(L"Swept hint of the hinted control");
    hinted->setShowHint(true);
    auto* window = new HintWindow;
    window->activateHint(L"Swept", hintSpot(scene));
    scene.setRaiser(window, nullptr);
    scene.addTarget("Hinted", hinted);
}

// The application's next hint window is the scene's, which then shows for the hinted control
// as the mouse rests on it.
void handHintWindowOver(Scene& scene)
{
    const auto placed = std::make_shared<ComponentWatch<HintWindow>>(&scene.raiserAs<HintWindow>());
    tk::application().setHintWindowFactory([placed]() -> std::unique_ptr<HintWindow> {
        HintWindow* window = placed->get();
        placed->reset(nullptr);
        return std::unique_ptr<HintWindow>(window ? window : new HintWindow);
    });
    tk::application().setHintPause(10);
    moveAndSettle(panelSpot(scene));
}

// The ways the class's nearest base with ways for the event has, but those a hint window cannot
// take: it stands in no parent and in no tab order, and keeps its window.
std::vector<Way> hintWindowWays(const Sweep& sweep, const std::string& event, const std::vector<std::string>& left)
{
    std::vector<Way> ways = *sweep.waysFor(HintWindow::staticClassInfo(), event);
    for (const std::string& name : left)
        ways = without(std::move(ways), name);
    return ways;
}

POINT hintedPoint(Scene& scene)
{
    return screenCentre(*dynamic_cast<Control*>(scene.target("Hinted")->watch.get()));
}

void minimizeApplication(Scene&)
{
    tk::application().minimize();
}

void restoreApplication(Scene&)
{
    tk::application().restore();
    settleInput();
}

// Handles messages, and when there are none the application is idle.
void idleAWhile(Scene&)
{
    for (int i = 0; i < 10; ++i) {
        Scene::later(10, [] {});
        tk::application().handleMessage();
    }
}

void throwOnClick(Scene& scene)
{
    raiserControl(scene).onClick = [](Persistent*) { throw Exception("swept failure"); };
}

} // namespace

void addToolkitCodeEvents(Sweep& sweep)
{
    const ClassInfo& control = Control::staticClassInfo();
    const ClassInfo& form = Form::staticClassInfo();
    sweep.addCodeEvent(control, "Application.OnShowHint", showHintOf);
    sweep.addCodeEvent(control, "Application.OnException", [](Component&, Call call) {
        tk::application().onException = [call](Persistent*, const std::exception&) { call(); };
    });
    sweep.addCodeEvent(WinControl::staticClassInfo(), "Application.MessageHook", hookRaiserWindow);
    sweep.addCodeEvent(form, "Application.OnMinimize", application([](Call call) { tk::application().onMinimize = call; }));
    sweep.addCodeEvent(form, "Application.OnRestore", application([](Call call) { tk::application().onRestore = call; }));
    sweep.addCodeEvent(form, "Application.RestoreListener",
        application([](Call call) { tk::application().addRestoreListener(call); }));
    sweep.addCodeEvent(form, "Application.OnIdle",
        application([](Call call) { tk::application().onIdle = [call](bool&) { call(); }; }));
    sweep.addCodeEvent(form, "Application.OnHelp",
        application([](Call call) { tk::application().onHelp = [call](int, const std::wstring&) { call(); }; }));
    sweep.addCodeEvent(Panel::staticClassInfo(), "Control.WindowProc", replaceWindowProc);
    sweep.addCodeEvent(Label::staticClassInfo(), "Control.WindowProc", replaceWindowProc);
    sweep.addCodeEvent(Panel::staticClassInfo(), "Application.HintWindowFactory", hintWindowFactory);

    sweep.addWays("TControl", "Application.OnShowHint", {
        { "Hover", [](Scene& scene) { moveTo(raiserPoint(scene)); },
            [](Scene& scene) { giveHint(scene); moveAndSettle(panelSpot(scene)); }, restoreHintPause },
    });
    sweep.addWays("TForm", "Application.OnShowHint", {
        { "Hover", [](Scene& scene) { moveTo(formSpot(scene)); },
            [](Scene& scene) { giveHint(scene); moveAndSettle(panelSpot(scene)); }, restoreHintPause },
    });
    sweep.addWays("TControl", "Application.OnException", {
        { "ClickHandlerThrows", [](Scene& scene) { clickAt(raiserPoint(scene)); }, throwOnClick },
    });
    sweep.addWays("TForm", "Application.OnException", {
        { "ClickHandlerThrows", [](Scene& scene) { clickAt(formSpot(scene)); }, throwOnClick },
    });
    sweep.addWays("TWinControl", "Application.MessageHook", {
        { "Click", [](Scene& scene) { clickAt(raiserPoint(scene)); } },
        { "Key", [](Scene&) { testsupport::pressKey('K'); }, focusRaiser },
    });
    sweep.addWays("TForm", "Application.MessageHook", {
        { "Click", [](Scene& scene) { clickAt(formSpot(scene)); } },
    });
    sweep.addWays("TForm", "Application.OnMinimize", {
        { "Minimize", minimizeApplication, {}, restoreApplication },
        { "MainFormMinimized", [](Scene& scene) { ShowWindow(scene.host().handle(), SW_MINIMIZE); }, {}, restoreApplication },
    });
    const std::vector<Way> restoring {
        { "Restore", restoreApplication, minimizeApplication },
        { "MainFormRestored", [](Scene& scene) { ShowWindow(scene.host().handle(), SW_RESTORE); }, minimizeApplication },
    };
    sweep.addWays("TForm", "Application.OnRestore", restoring);
    sweep.addWays("TForm", "Application.RestoreListener", restoring);
    sweep.addWays("TForm", "Application.OnIdle", { { "Idle", idleAWhile } });
    sweep.addWays("TForm", "Application.OnHelp", { { "HelpContext", [](Scene&) { tk::application().helpContext(1); } } });

    // A click; the parent's new font, which the control takes and then hears of as its own
    // font's change; the window made anew, whose first message the procedure sees, and with a
    // child, whose window is made within the making of the raiser's; the form's window made
    // anew, which makes the raiser's window where it had none and erases the raiser as it
    // shows; the raiser repainted; and the focused control taken out of its parent, whose window loses the focus as
    // it goes.
    const Way click = afterMessage("Click", WM_LBUTTONUP, [](Scene& scene) { clickAt(raiserPoint(scene)); });
    const Way parentFont = inSuite(afterMessage("ParentFont", cm::FontChanged, [](Scene& scene) { scene.panel().font().setSize(14); }));
    // Moved onto the form, a control that takes its parent's colour takes the form's first,
    // and its font after.
    const Way newParent = afterMessage("NewParent", cm::ParentColorChanged,
        [](Scene& scene) { raiserControl(scene).setParent(scene.form()); });
    // The panel painted, its windowless children in turn: a later label moved onto the form
    // before the panel went is painted there only.
    const Way paint = withTargets(afterMessage("Paint", WM_PAINT,
                                      [](Scene& scene) {
                                          scene.panel().invalidate();
                                          UpdateWindow(scene.panel().handle());
                                      }),
        panelKeepingLabelTarget());
    sweep.addWays("TControl", "Control.WindowProc", { click, parentFont, newParent, paint });
    sweep.addWays("TWinControl", "Control.WindowProc", {
        click,
        parentFont,
        inSuite(afterMessage("WindowMade", WM_CREATE, remakeWindow)),
        // The child's new window tells the raiser of itself while the raiser's is being made.
        afterMessage("ChildWindowMade", WM_PARENTNOTIFY, remakeWindow, giveWindowedChild),
        // The form's new window makes the window of a child that had none, and shows as the
        // last step of being made, which erases its children.
        afterMessage("FormWindowMade", WM_CREATE, remakeFormWindow, moveOntoFormWithoutWindow),
        afterMessage("FormWindowShown", WM_ERASEBKGND, remakeFormWindow),
        // A control that paints itself begins its paint, which erases its background first.
        afterMessage("Repainted", WM_ERASEBKGND, [](Scene& scene) {
            raiserWindow(scene).invalidate();
            raiserWindow(scene).update();
        }),
        inSuite(afterMessage("Removal", WM_KILLFOCUS, [](Scene& scene) { raiserWindow(scene).setParent(nullptr); }, focusRaiser)),
        // A picture of the panel, its windowed children painted into it in turn: a later sibling
        // moved onto the form before the panel went is left out of it.
        withTargets(afterMessage("PanelPaintedTo", WM_PAINT, [](Scene& scene) { paintIntoBitmap(scene.panel()); }),
            panelKeepingSiblingTarget()),
    });
    sweep.addWays("TControl", "Application.HintWindowFactory", {
        { "Hover", [](Scene& scene) { moveTo(raiserPoint(scene)); },
            [](Scene& scene) { giveHint(scene); moveAndSettle(panelSpot(scene)); }, restoreHintWindow },
    });

    sweep.addPlacement("THintWindow", placeHintWindow);
    sweep.addWays("THintWindow", "OnEnter", hintWindowWays(sweep, "OnEnter", { "Tab", "ShiftTab", "FormActivation" }));
    sweep.addWays("THintWindow", "OnExit",
        hintWindowWays(sweep, "OnExit", { "Tab", "Removal", "NewWindow", "NewWindowForIcons", "ParentHidden" }));
    // Its window class takes no double clicks. The pointer that leaves it, and its own hint
    // shown as the pointer rests on it, reach it in no way a user takes here: they are left.
    for (const char* event : { "OnDblClick", "OnMouseLeave", "Application.OnShowHint" })
        sweep.addWays("THintWindow", event, {});
    // Shown by the application for the control the mouse rests on, at a new size.
    sweep.addWays("THintWindow", "OnResize", {
        { "ApplicationShows", [](Scene& scene) { moveTo(hintedPoint(scene)); }, handHintWindowOver, restoreHintWindow },
    });
}

} // namespace tk::sweep
