#pragma once
// A timer owned by a control, made on first use and running one tick function. Stopping only
// disables it, so that a tick may stop its own timer: the timer is never freed while its tick
// runs, only with the control.

#include "toolkit/gui/Timer.h"

#include <functional>
#include <memory>

namespace skin {

class ControlTimer {
public:
    explicit ControlTimer(std::function<void()> tick)
        : m_tick(std::move(tick))
    {
    }

    // Starts afresh with the interval, also when running.
    void start(int interval)
    {
        if (!m_timer) {
            m_timer = std::make_unique<tk::Timer>();
            m_timer->setEnabled(false);
            m_timer->onTimer = [this](tk::Persistent*) { m_tick(); };
        }
        m_timer->setEnabled(false);
        m_timer->setInterval(interval);
        m_timer->setEnabled(true);
    }
    void stop()
    {
        if (m_timer)
            m_timer->setEnabled(false);
    }
    // The interval of the last start or change; a change while running restarts the count.
    int interval() const { return m_timer ? m_timer->interval() : 0; }
    void setInterval(int interval)
    {
        if (m_timer)
            m_timer->setInterval(interval);
    }
    bool running() const { return m_timer && m_timer->enabled(); }
    // The running timer, null while stopped; tests read its interval and give its ticks.
    tk::Timer* timer() const { return running() ? m_timer.get() : nullptr; }

private:
    std::function<void()> m_tick;
    std::unique_ptr<tk::Timer> m_timer;
};

} // namespace skin
