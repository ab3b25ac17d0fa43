#pragma once
// The application object: title, main form, the message loop with idle handling, the
// default exception handler, the message-hook stack, the mouse control (enter and leave)
// and hints. One per process, reached through application().

#include "toolkit/base/Event.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/gui/Types.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

namespace tk {

class Control;
class Form;
class HintWindow;
class Persistent;

class Application {
public:
    // Answers true when the hook handled the message, which then is not dispatched.
    using MessageHook = std::function<bool(MSG&)>;
    using ExceptionEvent = std::function<void(Persistent* sender, const std::exception& error)>;
    // The hint about to show for a control: the handler may change its text or cancel it.
    using ShowHintEvent = std::function<void(std::wstring& text, bool& canShow, Control& control)>;
    using HintWindowFactory = std::function<std::unique_ptr<HintWindow>()>;

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void initialize();
    const std::wstring& title() const { return m_title; }
    void setTitle(const std::wstring& title);
    // A hidden top-level window that owns the forms when they are not on the task bar.
    HWND handle();
    bool mainFormOnTaskBar() const { return m_mainFormOnTaskBar; }
    void setMainFormOnTaskBar(bool onTaskBar) { m_mainFormOnTaskBar = onTaskBar; }

    // Minimizes the application as a whole: the main form is minimized and the other visible
    // forms hide until the application is restored. onMinimize follows.
    void minimize();
    // Brings a minimized application back: the main form is restored and the forms that
    // hid with it show again. onRestore and the restore listeners follow.
    void restore();
    // The application was minimized (by minimize() or the system minimizing the main form)
    // and is not yet restored.
    bool minimized() const { return m_minimized; }
    // The main form reports its own size changes here, so that a main form the system
    // minimizes or restores minimizes or restores the application too.
    void mainFormSized(WPARAM sizeKind);
    std::function<void()> onMinimize;
    std::function<void()> onRestore;
    // Components that must hear of every restore (whatever onRestore holds) add a listener
    // and remove it by its id before they go; removing is safe from within a listener.
    int addRestoreListener(std::function<void()> listener);
    void removeRestoreListener(int id);

    // The application's icon: the application window's, and what the tray and forms
    // without an icon of their own show. Owned, the application destroys it; null sets none.
    const Icon& icon() const { return m_icon; }
    void setIcon(HICON icon, bool owned);
    // The icon set, or the system's application icon when none is.
    HICON iconHandle() const;

    Form* mainForm() const { return m_mainForm; }
    // The first form created becomes the main form.
    void formCreated(Form* form);
    void formDestroyed(Form* form);
    const std::vector<Form*>& forms() const { return m_forms; }
    // The top-level form activated last, while it lives; it stays the active form when
    // another program takes the activation. Null before any form was activated.
    Form* activeForm() const { return m_activeForm; }
    void formActivated(Form* form) { m_activeForm = form; }

    // Shows the main form (unless showMainForm() is off) and runs the message loop until it
    // closes or terminate().
    void run();
    // Off, run() leaves the main form hidden: a tray icon starts the application in the tray.
    bool showMainForm() const { return m_showMainForm; }
    void setShowMainForm(bool show) { m_showMainForm = show; }
    void terminate();
    bool terminated() const { return m_terminated; }
    // Handles the messages that are waiting, then returns.
    void processMessages();
    // Waits for and handles one message, running the idle handler when the queue is empty.
    void handleMessage();
    std::function<void(bool& done)> onIdle;

    // Shows the current exception (called from within a catch block) unless it is the
    // silent abort; onException replaces the message box.
    void handleException(Persistent* sender);
    void showException(const std::exception& error);
    ExceptionEvent onException;

    // The message hooks run, newest first, on every message the loop takes before it is
    // dispatched. Removing one (by its id) is safe in any order, even from within a hook.
    int addMessageHook(MessageHook hook);
    void removeMessageHook(int id);
    int messageHookCount() const { return int(m_hooks.size()); }

    // The control under the mouse: controls hear of it by mouse-enter and mouse-leave
    // messages, and a hint appears after hintPause.
    Control* mouseControl() const { return m_mouseControl; }
    void setMouseControl(Control* control);
    void controlDestroyed(Control* control);
    bool showHint() const { return m_showHint; }
    void setShowHint(bool showHint) { m_showHint = showHint; }
    int hintPause() const { return m_hintPause; }
    void setHintPause(int milliseconds) { m_hintPause = milliseconds; }
    int hintHidePause() const { return m_hintHidePause; }
    void setHintHidePause(int milliseconds) { m_hintHidePause = milliseconds; }
    void cancelHint();
    HintWindow* hintWindow() const { return m_hintWindow.get(); }
    // Makes the windows that show hints from now on (a skinned hint window, say); null
    // brings back the toolkit's own.
    void setHintWindowFactory(HintWindowFactory factory);
    const HintWindowFactory& hintWindowFactory() const { return m_hintWindowFactory; }
    ShowHintEvent onShowHint;

    // Asks for help topic `context` (of helpFile when given): onHelp shows it. The system
    // has no help viewer of its own, so without a handler nothing shows.
    using HelpEvent = std::function<void(int context, const std::wstring& helpFile)>;
    void helpContext(int context, const std::wstring& helpFile = {});
    HelpEvent onHelp;

    // A cursor shown over every control while not Default (an hourglass while busy).
    Cursor screenCursor() const { return m_screenCursor; }
    void setScreenCursor(Cursor cursor);

private:
    bool processMessage(MSG& msg);
    bool runHooks(MSG& msg);
    // The MDI keys (Ctrl+F4, Ctrl+F6) of an MDI main form's children.
    bool isMdiKey(MSG& msg);
    bool isKeyMessage(MSG& msg);
    void idle();
    void hintTimerFired(UINT_PTR id);
    void showHintFor(Control* control);
    void notifyRestored();
    // The application window shows the icon set (none when none is).
    void applyIcon();
    static LRESULT CALLBACK windowProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    std::wstring m_title;
    HWND m_handle { nullptr };
    bool m_mainFormOnTaskBar { false };
    Form* m_mainForm { nullptr };
    Form* m_activeForm { nullptr };
    std::vector<Form*> m_forms;
    bool m_terminated { false };
    bool m_running { false };
    bool m_showMainForm { true };
    std::vector<std::pair<int, MessageHook>> m_hooks;
    int m_nextHookId { 1 };
    Control* m_mouseControl { nullptr };
    Control* m_hintControl { nullptr };
    bool m_showHint { true };
    int m_hintPause { 500 };
    int m_hintHidePause { 2500 };
    std::unique_ptr<HintWindow> m_hintWindow;
    HintWindowFactory m_hintWindowFactory;
    Cursor m_screenCursor { Cursor::Default };
    bool m_minimized { false };
    // The forms minimize() hid, shown again by restore().
    std::vector<Form*> m_hiddenByMinimize;
    std::vector<std::pair<int, std::function<void()>>> m_restoreListeners;
    int m_nextRestoreListenerId { 1 };
    Icon m_icon;
};

Application& application();

} // namespace tk
