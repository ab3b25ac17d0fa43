/*
 * Shows the splash until its timer ticks, then stops the timer, shows the main window if one was
 * set, and hides itself.
 */
#include "app/windows/SplashWindow.h"

#include "toolkit/gui/Timer.h"

namespace app {

SplashWindow::SplashWindow(tk::Component* owner)
    : tk::Form(owner)
{
    publishHandler("TimerTimer", tk::NotifyEvent::Function([this](tk::Persistent*) { handOver(); }));
    loadLayout(L"SplashWindow");
}

void SplashWindow::setMainWindow(tk::Form* window)
{
    m_mainWindow = window;
    if (auto* timer = dynamic_cast<tk::Timer*>(findComponent("Timer")); timer && timer->enabled()) {
        // Switching a running timer off and on starts its interval afresh; a stopped one is left
        // stopped.
        timer->setEnabled(false);
        timer->setEnabled(true);
    }
}

void SplashWindow::handOver()
{
    if (auto* timer = dynamic_cast<tk::Timer*>(findComponent("Timer")))
        timer->setEnabled(false);
    if (m_mainWindow)
        m_mainWindow->show();
    hide();
}

} // namespace app
