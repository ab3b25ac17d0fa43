#pragma once
// A hidden message-only window whose messages go to a function: for timers and other
// objects that need a window to receive messages but show nothing.

#include <functional>

#include <windows.h>

namespace tk {

class UtilityWindow {
public:
    // Answers the message's result.
    using Handler = std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)>;

    explicit UtilityWindow(Handler handler);
    ~UtilityWindow();
    UtilityWindow(const UtilityWindow&) = delete;
    UtilityWindow& operator=(const UtilityWindow&) = delete;

    HWND handle() const { return m_handle; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    Handler m_handler;
    HWND m_handle { nullptr };
};

} // namespace tk
