// The events the toolkit raises towards code that assigns them without publishing them. They
// belong to the application object, which is no component and has one instance: each is swept
// with the class of what it is about (the control whose hint shows, the control whose window
// takes the message, a form of the application), whose scene's targets its handler deletes.

#include "Input.h"
#include "ToolkitWays.h"
#include "WayHelpers.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"
#include "toolkit/base/Exception.h"
#include "toolkit/gui/Application.h"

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
}

} // namespace tk::sweep
