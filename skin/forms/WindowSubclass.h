#pragma once
// Hears the messages of a window whose procedure belongs to someone else (the application's
// window, a form), before they go on to that procedure. Every listener of one window shares
// one procedure put in front of the window's, by pointer-sized calls.
//
// A listener can go at any time, in any order, even while the window's messages are being
// handled. When the window's procedure is still the shared one once the last listener went,
// the previous procedure is put back. When another party put its own procedure in front later
// (and will call the shared one as its previous), the shared procedure stays in the chain and
// only passes messages on: nothing that was freed is ever called. The window's destruction
// ends every listening to it.

#include <functional>

#include <windows.h>

namespace skin {

class WindowSubclass {
public:
    using Listener = std::function<void(UINT msg, WPARAM wParam, LPARAM lParam)>;

    WindowSubclass(HWND window, Listener listener);
    ~WindowSubclass();
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;

    // The window listened to; null once it has been destroyed.
    HWND window() const { return m_window; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_window;
    Listener m_listener;
};

} // namespace skin
