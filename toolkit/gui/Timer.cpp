/*
 * Drives a system timer on a message-only window. Setters and loaded() go through update(), which
 * compares the wanted state with m_running and starts or stops the timer only when they differ.
 */
#include "toolkit/gui/Timer.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/UtilityWindow.h"

namespace tk {

namespace {

constexpr UINT_PTR timerId = 1;

} // namespace

const ClassInfo& Timer::staticClassInfo()
{
    static const ClassInfo info("TTimer", &Component::staticClassInfo(),
        {
            property<Timer>("Enabled", &Timer::enabled, &Timer::setEnabled).defaultValue(true),
            property<Timer>("Interval", &Timer::interval, &Timer::setInterval).defaultValue(1000),
            eventProperty<Timer>("OnTimer", &Timer::onTimer),
        },
        [](Component* owner) { return new Timer(owner); });
    return info;
}

Timer::Timer(Component* owner)
    : Component(owner)
    , m_window(std::make_unique<UtilityWindow>([this](UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // m_window is still null while the UtilityWindow is being built, but that window forwards
        // no message until its constructor has finished its setup.
        if (msg == WM_TIMER && wParam == timerId) {
            // KillTimer leaves a WM_TIMER already queued in place; this drops one that arrives
            // after the stop.
            if (m_running)
                onTimer(this);
            return 0;
        }
        return DefWindowProcW(m_window->handle(), msg, wParam, lParam);
    }))
{
    update();
}

Timer::~Timer()
{
    if (m_running)
        KillTimer(m_window->handle(), timerId);
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    update();
}

void Timer::setInterval(int milliseconds)
{
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    // Clearing m_running makes update() see a difference and start anew: going from 1000 to 250
    // restarts at 250, going to 0 leaves the timer stopped though still enabled.
    if (m_running) {
        KillTimer(m_window->handle(), timerId);
        m_running = false;
    }
    update();
}

void Timer::loaded()
{
    Component::loaded();
    update();
}

void Timer::update()
{
    const bool wanted = m_enabled && m_interval > 0 && !hasState(ComponentState::Loading);
    if (wanted == m_running)
        return;
    // If SetTimer fails, m_running stays false, and a later update() tries again.
    if (wanted)
        m_running = SetTimer(m_window->handle(), timerId, static_cast<UINT>(m_interval), nullptr) != 0;
    else {
        KillTimer(m_window->handle(), timerId);
        m_running = false;
    }
}

} // namespace tk
