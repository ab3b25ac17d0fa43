/*
 * Links windows to their controls through a window property and dispatches messages to
 * windowProc(). Creating names the control whose window is about to be created on this thread; the
 * first message to an unbound window claims it through attachHandle(). It must therefore be alive
 * around the creating call.
 */
#include "toolkit/gui/WindowEntry.h"

#include "toolkit/gui/Application.h"
#include "toolkit/gui/WinControl.h"

namespace tk {

namespace {

thread_local WinControl* creatingControl = nullptr;

const wchar_t* controlProperty()
{
    static const ATOM atom = GlobalAddAtomW(L"tk.Control");
    return MAKEINTATOM(atom);
}

} // namespace

WindowEntry::Creating::Creating(WinControl* control)
    : m_previous(creatingControl)
{
    creatingControl = control;
}

WindowEntry::Creating::~Creating() { creatingControl = m_previous; }

WinControl* WindowEntry::find(HWND window)
{
    if (!window)
        return nullptr;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The property holds a pointer, meaningful only in the process that set it.
    if (process != GetCurrentProcessId())
        return nullptr;
    return static_cast<WinControl*>(GetPropW(window, controlProperty()));
}

void WindowEntry::bind(HWND window, WinControl* control) { SetPropW(window, controlProperty(), control); }

void WindowEntry::unbind(HWND window) { RemovePropW(window, controlProperty()); }

LRESULT CALLBACK WindowEntry::procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WinControl* control = find(window);
    if (!control && creatingControl) {
        control = creatingControl;
        // Cleared before attaching, so that another window created meanwhile is not claimed for
        // the same control.
        creatingControl = nullptr;
        control->attachHandle(window);
    }
    if (!control)
        return DefWindowProcW(window, msg, wParam, lParam);
    Message message { msg, wParam, lParam, 0 };
    try {
        control->windowProc()(message);
    } catch (...) {
        // The handler that failed may have deleted the control: its window then names none, and
        // the exception has no sender.
        application().handleException(find(window));
        // Answers 0 instead of letting the exception unwind into the system's calling code.
        return 0;
    }
    return message.result;
}

} // namespace tk
