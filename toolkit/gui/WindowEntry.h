#pragma once
// The one window procedure behind every toolkit window. A window is bound to its control
// through a window property; the first messages of a window under creation (before
// CreateWindowEx returns) go to the control that is creating it. Exceptions never cross
// the system's frames: one escaping a control's handler goes to the application's
// exception handler and the message answers 0.

#include <windows.h>

namespace tk {

class WinControl;

class WindowEntry {
public:
    static LRESULT CALLBACK procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    // The control bound to a window of this process, or null.
    static WinControl* find(HWND window);
    static void bind(HWND window, WinControl* control);
    static void unbind(HWND window);

    // Marks the control whose window is about to be created on this thread.
    class Creating {
    public:
        explicit Creating(WinControl* control);
        ~Creating();
        Creating(const Creating&) = delete;
        Creating& operator=(const Creating&) = delete;

    private:
        WinControl* m_previous;
    };
};

} // namespace tk
