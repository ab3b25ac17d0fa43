#pragma once
// Tells a single click on a tray icon from a double click. Each left press starts a timer
// that runs for the system's double-click time; a release seen before it ends makes a click
// only once it ends without a double click, and a release after it ends makes a click at
// once. A double click makes a double click and no click. Portable: the timer is handed in,
// so a test can drive it by hand.

#include <functional>

namespace skin {

// The double-click timer: it calls back once the double-click time has passed after start(),
// until stop(); start() on a running timer does not restart it.
class ClickTimer {
public:
    virtual ~ClickTimer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

class TrayClicks {
public:
    explicit TrayClicks(ClickTimer& timer)
        : m_timer(timer)
    {
    }

    // The mouse messages of the tray icon's left button, and the timer's tick.
    void press();
    void release();
    void doubleClick();
    void timerTick();

    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

private:
    void click();

    ClickTimer& m_timer;
    bool m_clickStart { false };
    bool m_clickReady { false };
    bool m_doubleClick { false };
};

} // namespace skin
