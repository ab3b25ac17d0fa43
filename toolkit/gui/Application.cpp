/*
 * Runs the program's message loop and what depends on it: the list of forms, keyboard routing,
 * hints and the display of uncaught exceptions. run() repeats handleMessage(), which takes one
 * message from the queue or, when there is none, calls idle() and may wait. A message is offered
 * to the hooks, then to the MDI accelerators, then to the key handling, and is dispatched if none
 * of them takes it. Forms and controls are held as plain pointers, so formDestroyed() and
 * controlDestroyed() must be told when one goes away, and code that calls handlers checks its
 * pointers again afterwards.
 */
#include "toolkit/gui/Application.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/HintWindow.h"
#include "toolkit/gui/WindowEntry.h"

#include <algorithm>

#include <commctrl.h>

namespace tk {

namespace {

constexpr UINT_PTR hintShowTimer = 1;
constexpr UINT_PTR hintHideTimer = 2;

bool isDialogKey(WPARAM key) { return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_CANCEL; }

} // namespace

Application& application()
{
    static Application instance;
    return instance;
}

Application::Application() = default;

Application::~Application()
{
    m_hintWindow.reset();
    if (m_handle)
        DestroyWindow(m_handle);
}

void Application::initialize()
{
    INITCOMMONCONTROLSEX controls { sizeof(INITCOMMONCONTROLSEX),
        ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_WIN95_CLASSES };
    InitCommonControlsEx(&controls);
    // Called for its effect: the application window is created now rather than at first use.
    handle();
}

// Creates the window on first use. It has no size and is not made visible; it receives the hint
// timers. A title or icon set earlier takes effect here. On failure m_handle stays null, so a
// later call tries again.
HWND Application::handle()
{
    if (m_handle)
        return m_handle;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof(WNDCLASSEXW);
    windowClass.lpfnWndProc = &Application::windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"tk.Application";
    RegisterClassExW(&windowClass);
    m_handle = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, m_title.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr,
        nullptr, instance, nullptr);
    if (!m_handle) {
        // The error code is read first, before another system call can overwrite it.
        const std::uint32_t code = lastSystemError();
        throw OsError("Cannot create the application window: " + systemErrorMessage(code), code);
    }
    if (m_icon.handle())
        applyIcon();
    return m_handle;
}

LRESULT CALLBACK Application::windowProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TIMER && (wParam == hintShowTimer || wParam == hintHideTimer)) {
        // An exception must not leave a window procedure, as it would have to unwind through the
        // system's own frames.
        try {
            application().hintTimerFired(wParam);
        } catch (...) {
            application().handleException(nullptr);
        }
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

void Application::setTitle(const std::wstring& title)
{
    m_title = title;
    if (m_handle)
        SetWindowTextW(m_handle, title.c_str());
}

void Application::formCreated(Form* form)
{
    m_forms.push_back(form);
    // The first form becomes the main one. If it is destroyed, the next form created takes its
    // place, not one that already exists.
    if (!m_mainForm)
        m_mainForm = form;
}

void Application::formDestroyed(Form* form)
{
    std::erase(m_forms, form);
    std::erase(m_hiddenByMinimize, form);
    if (m_mainForm == form)
        m_mainForm = nullptr;
    if (m_activeForm == form)
        m_activeForm = nullptr;
}

void Application::run()
{
    m_running = true;
    // A failure while showing the main form is reported, and the loop below still starts.
    try {
        if (m_showMainForm && m_mainForm && !m_mainForm->visible())
            m_mainForm->show();
    } catch (...) {
        handleException(m_mainForm);
    }
    while (!m_terminated)
        handleMessage();
    m_running = false;
}

void Application::terminate()
{
    // A repeated call must not post a second quit message.
    if (m_terminated)
        return;
    m_terminated = true;
    PostQuitMessage(0);
}

void Application::processMessages()
{
    MSG msg {};
    while (processMessage(msg)) {
    }
}

void Application::handleMessage()
{
    MSG msg {};
    if (!processMessage(msg))
        idle();
}

void Application::idle()
{
    // With no handler, or one that leaves this true, the loop sleeps until the next message. A
    // handler sets it to false to be called again as soon as the queue is empty.
    bool done = true;
    try {
        if (onIdle)
            onIdle(done);
    } catch (...) {
        handleException(nullptr);
    }
    // The handler may have called terminate(), and then run() should end without waiting.
    if (done && !m_terminated)
        WaitMessage();
}

bool Application::processMessage(MSG& msg)
{
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    // PeekMessageW, unlike GetMessageW, does not signal WM_QUIT through its result, so it is
    // recognised here. Returning true keeps handleMessage() from going idle.
    if (msg.message == WM_QUIT) {
        m_terminated = true;
        return true;
    }
    try {
        if (!runHooks(msg) && !isMdiKey(msg) && !isKeyMessage(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    } catch (...) {
        handleException(nullptr);
    }
    return true;
}

int Application::addMessageHook(MessageHook hook)
{
    // Ids count up and are not reused, so removing an old id cannot hit a newer hook.
    const int id = m_nextHookId++;
    m_hooks.emplace_back(id, std::move(hook));
    return id;
}

void Application::removeMessageHook(int id)
{
    std::erase_if(m_hooks, [id](const auto& entry) { return entry.first == id; });
}

bool Application::runHooks(MSG& msg)
{
    if (m_hooks.empty())
        return false;
    // A snapshot, so that hooks may add or remove hooks while they run.
    const auto hooks = m_hooks;
    // The newest hook runs first, and the first to return true ends the search and consumes the
    // message.
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        const int id = it->first;
        // A hook removed by another during this pass is still in the snapshot, so it is looked up
        // in the live list before being called. A hook added meanwhile waits for the next message.
        const bool registered = std::any_of(m_hooks.begin(), m_hooks.end(), [id](const auto& entry) { return entry.first == id; });
        if (registered && it->second(msg))
            return true;
    }
    return false;
}

bool Application::isMdiKey(MSG& msg)
{
    return m_mainForm && m_mainForm->clientHandle() && TranslateMDISysAccel(m_mainForm->clientHandle(), &msg);
}

// Returns true when the key has been used up and must not be dispatched. Shortcuts come first,
// then the focused control may claim a dialog key for itself, and only an unclaimed one goes to
// the form.
bool Application::isKeyMessage(MSG& msg)
{
    const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    if (!keyDown && msg.message != WM_SYSCHAR)
        return false;
    WinControl* control = nullptr;
    // The message may belong to an inner window that is no control of the toolkit, such as the
    // edit field inside a combo box, so the search climbs to the nearest parent that is one.
    for (HWND window = msg.hwnd; window && !control; window = GetParent(window))
        control = WindowEntry::find(window);
    Form* form = control ? control->parentForm() : nullptr;
    if (!form)
        return false;
    if (msg.message == WM_SYSCHAR)
        return form->perform(cm::DialogChar, msg.wParam, msg.lParam) != 0;
    // The form's OnShortCut, and the control's answers to which keys it wants (a window
    // procedure a program put in front of its own may answer), may delete the focused control
    // or the form: the key was theirs, and goes no further.
    const ComponentWatch<WinControl> focused(control);
    const ComponentWatch<Form> formAlive(form);
    const auto gone = [&] { return !focused || !formAlive; };
    if (form->isShortCut(static_cast<WORD>(msg.wParam), keyboardShiftState()) || gone())
        return true;
    if (!isDialogKey(msg.wParam))
        return false;
    const bool wanted = control->perform(cm::WantSpecialKey, msg.wParam, 0) != 0;
    if (gone())
        return true;
    if (wanted)
        return false;
    // This asks the window that holds the focus, which can be an inner window rather than the
    // control found above.
    const LRESULT code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (gone())
        return true;
    if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))
        return false;
    // Tab moves the focus unless the window asks for it, as an editor that accepts tabs does.
    if (msg.wParam == VK_TAB && (code & DLGC_WANTTAB))
        return false;
    return form->perform(cm::DialogKey, msg.wParam, msg.lParam) != 0;
}

// Must be called from inside a catch block: the bare throw raises the current exception again to
// sort it by type, and without one it would end the program. Abort is dropped silently.
void Application::handleException(Persistent* sender)
{
    try {
        throw;
    } catch (const Abort&) {
    } catch (const std::exception& error) {
        try {
            if (onException)
                onException(sender, error);
            else
                showException(error);
        } catch (...) {
            // A failing exception handler must not take the program down.
        }
    } catch (...) {
        showException(Exception("Unknown exception"));
    }
}

void Application::showException(const std::exception& error)
{
    std::wstring text = toWide(error.what());
    // Adds a full stop after a letter or digit, whose codes lie above that of the dot. Text ending
    // in "." or "!" stays as it is.
    if (!text.empty() && text.back() > L'.')
        text += L'.';
    MessageBoxW(GetActiveWindow(), text.c_str(), m_title.c_str(), MB_OK | MB_ICONSTOP);
}

void Application::setMouseControl(Control* control)
{
    if (control == m_mouseControl)
        return;
    Control* previous = m_mouseControl;
    // Stored before the leave message goes out, so that a handler that asks or changes it sees the
    // new state.
    m_mouseControl = control;
    if (previous)
        previous->perform(cm::MouseLeave);
    // The leave handler may have moved on to another control or deleted this one, and then it must
    // not get an enter message.
    if (m_mouseControl != control)
        return;
    if (control)
        control->perform(cm::MouseEnter);
    // The enter handler may delete the control, which then is forgotten.
    if (m_mouseControl != control)
        return;
    cancelHint();
    if (control && m_showHint && !control->hint().empty() && control->effectiveShowHint()) {
        m_hintControl = control;
        // The hint appears only if the mouse stays for the pause: entering another control cancels
        // this timer first.
        SetTimer(handle(), hintShowTimer, static_cast<UINT>(m_hintPause), nullptr);
    }
}

void Application::controlDestroyed(Control* control)
{
    if (m_mouseControl == control)
        m_mouseControl = nullptr;
    // Also stops the timers, which would otherwise fire for a control that is gone.
    if (m_hintControl == control)
        cancelHint();
    // A hint window that a handler deleted is forgotten, not deleted again.
    if (m_hintWindow.get() == control)
        (void)m_hintWindow.release();
}

void Application::cancelHint()
{
    // Tests the member instead of calling handle(), which would create the window just to stop
    // timers it never had.
    if (m_handle) {
        KillTimer(m_handle, hintShowTimer);
        KillTimer(m_handle, hintHideTimer);
    }
    m_hintControl = nullptr;
    if (m_hintWindow)
        m_hintWindow->releaseHint();
}

void Application::hintTimerFired(UINT_PTR id)
{
    // Windows timers repeat, so each is stopped at its first tick to make it fire once.
    KillTimer(handle(), id);
    if (id == hintShowTimer && m_hintControl) {
        showHintFor(m_hintControl);
        SetTimer(handle(), hintHideTimer, static_cast<UINT>(m_hintHidePause), nullptr);
    } else if (id == hintHideTimer && m_hintWindow) {
        m_hintWindow->releaseHint();
    }
}

void Application::showHintFor(Control* control)
{
    // A copy, so the handler can change the text shown without changing the control's own hint.
    std::wstring text = control->hint();
    bool canShow = true;
    // The handler may delete the control: no hint shows for it then.
    const ComponentWatch<Control> alive(control);
    if (onShowHint)
        onShowHint(text, canShow, *control);
    if (!alive || !canShow || text.empty())
        return;
    if (!m_hintWindow)
        m_hintWindow = m_hintWindowFactory ? m_hintWindowFactory() : std::make_unique<HintWindow>();
    // A factory may make no window: no hint shows then, and the next hint asks it again.
    if (!m_hintWindow)
        return;
    POINT cursor {};
    GetCursorPos(&cursor);
    // Half the cursor's height plus 4 puts the hint below the pointer: 20 pixels down for a cursor
    // 32 high.
    m_hintWindow->activateHint(text, { cursor.x, cursor.y + GetSystemMetrics(SM_CYCURSOR) / 2 + 4 });
}

void Application::setHintWindowFactory(HintWindowFactory factory)
{
    cancelHint();
    // Dropping the window makes the next hint build one with the new factory, or a plain
    // HintWindow if the factory is empty.
    m_hintWindow.reset();
    m_hintWindowFactory = std::move(factory);
}

void Application::helpContext(int context, const std::wstring& helpFile)
{
    if (onHelp)
        onHelp(context, helpFile);
}

void Application::setScreenCursor(Cursor cursor)
{
    m_screenCursor = cursor;
    // Sets the cursor at once; otherwise the change would show only when the mouse next moves.
    SetCursor(cursorHandle(cursor));
}

} // namespace tk
