#pragma once
// Hears the messages of a window whose procedure belongs to someone else (the application's
// window, a form, an MDI client window), before they go on to that procedure, or answers them
// in its place. Every listener of one window shares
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
    // Answers a message in place of the window's procedure: true, with the result set, ends
    // the message there (once every listener heard it).
    using Answer = std::function<bool(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)>;

    WindowSubclass(HWND window, Listener listener);
    WindowSubclass(HWND window, Answer answer);
    ~WindowSubclass();
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;

    // The window listened to; null once it has been destroyed.
    HWND window() const { return m_window; }
    // The window's own procedure, for an answer that lets it run first; 0 once the window is gone.
    LRESULT callPrevious(UINT msg, WPARAM wParam, LPARAM lParam) const;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_window;
    Listener m_listener;
    Answer m_answer;
};

} // namespace skin
