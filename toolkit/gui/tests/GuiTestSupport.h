#pragma once
// Helpers for tests that drive real windows: pumping the message queue for a while and
// reading what the default exception handler would have shown.

#include "toolkit/gui/Application.h"
#include "toolkit/gui/WinControl.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tk::test {

// Handles messages until the condition holds or the time is up; answers the condition.
inline bool pumpUntil(const std::function<bool()>& condition, int milliseconds = 3000)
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

// Collects the messages of exceptions that reach the application's handler.
class ExceptionRecorder {
public:
    ExceptionRecorder()
    {
        application().onException = [this](Persistent*, const std::exception& error) { messages.push_back(error.what()); };
    }
    ~ExceptionRecorder() { application().onException = nullptr; }
    std::vector<std::string> messages;
};

} // namespace tk::test
