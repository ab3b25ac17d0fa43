#include "skin/forms/tray/TrayClicks.h"

namespace skin {

// Every step settles the state before it calls a handler, and touches nothing after it: a
// handler may delete the recognition with its tray icon.

void TrayClicks::press()
{
    m_timer.start();
    m_clickStart = true;
}

void TrayClicks::release()
{
    const bool started = m_clickStart;
    m_clickStart = false;
    if (!started)
        return;
    if (m_timer.running()) {
        m_clickReady = true;
        return;
    }
    m_clickReady = false;
    click();
}

void TrayClicks::doubleClick()
{
    m_clickReady = false;
    m_doubleClick = true;
    if (onDoubleClick)
        onDoubleClick();
}

void TrayClicks::timerTick()
{
    m_timer.stop();
    const bool fire = m_clickReady && !m_doubleClick;
    if (fire)
        m_clickReady = false;
    m_doubleClick = false;
    if (fire)
        click();
}

void TrayClicks::click()
{
    if (onClick)
        onClick();
}

} // namespace skin
