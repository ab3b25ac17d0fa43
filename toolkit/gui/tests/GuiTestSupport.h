#pragma once
// Helpers for tests that drive real windows: pumping the message queue for a while, acting
// on controls as the user does and reading what the default exception handler would have
// shown.

#include "toolkit/base/Rect.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/WinControl.h"

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tk::test {

// Handles messages until the condition holds or the time is up; answers the condition.
// The default bound is generous: it is only reached when the awaited event never comes,
// and a loaded machine may take seconds to deliver one that does.
inline bool pumpUntil(const std::function<bool()>& condition, int milliseconds = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        application().processMessages();
        Sleep(5);
    }
    return true;
}

// As pumpUntil, but the condition is checked after every single message: for a state that
// later messages would end unseen, such as a short timer whose ticks pile up on a loaded machine.
inline bool pumpEachUntil(const std::function<bool()>& condition, int milliseconds = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        MSG waiting {};
        if (PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE))
            application().handleMessage();
        else
            Sleep(5);
    }
    return true;
}

// A new control owned by and placed on `parent` at the given bounds.
template <typename T>
T* place(WinControl& parent, int left, int top, int width, int height)
{
    auto* control = new T(&parent);
    control->setParent(&parent);
    control->setBounds(left, top, width, height);
    return control;
}

inline void pumpFor(int milliseconds)
{
    pumpUntil([] { return false; }, milliseconds);
}

// Picks an item of a combo box's list as the user does with the mouse: the list selects it
// and the combo box tells its parent.
inline void pickItem(ComboBox& combo, int index)
{
    SendMessageW(combo.handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(combo.handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo.handle()), CBN_SELCHANGE),
        reinterpret_cast<LPARAM>(combo.handle()));
}

// Replaces the text in a combo box's edit field key by key, as the user types it (an empty
// text is the whole field selected and deleted).
inline void typeText(ComboBox& combo, const std::wstring& text)
{
    HWND edit = FindWindowExW(combo.handle(), nullptr, L"Edit", nullptr);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    if (text.empty())
        SendMessageW(edit, WM_CHAR, VK_BACK, 0);
    for (wchar_t key : text)
        SendMessageW(edit, WM_CHAR, key, 0);
}

// Collects the messages of exceptions that reach the application's handler.
class ExceptionRecorder {
public:
    ExceptionRecorder()
    {
        // The sender's class is read as a program's handler would read it: a sender that was
        // deleted faults on the freed-page heap.
        application().onException = [this](Persistent* sender, const std::exception& error) {
            senders.push_back(sender ? sender->className() : std::string());
            messages.push_back(error.what());
        };
    }
    ~ExceptionRecorder() { application().onException = nullptr; }
    std::vector<std::string> messages;
    // The class of each exception's sender, empty where there was none.
    std::vector<std::string> senders;
};

} // namespace tk::test

// Window rectangles compare by value in EXPECT_EQ, and a failure prints both of them.
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline void PrintTo(const RECT& rect, std::ostream* stream)
{
    *stream << tk::Rect { rect.left, rect.top, rect.right, rect.bottom };
}
