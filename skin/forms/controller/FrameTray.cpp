#include "skin/forms/controller/FrameTray.h"

#include "skin/forms/controller/FormController.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/tray/TrayIcon.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"

namespace skin {

void FrameTray::minimizeToTray()
{
    TrayIcon* tray = m_controller.trayIcon();
    if (!tray)
        return;
    tray->setMinimizeToTray(true);
    tray->watchWindows();
    tk::ComponentWatch<FormController> alive(&m_controller);
    tk::application().minimize();
    if (alive)
        m_controller.onMinimizeToTray(&m_controller);
}

void FrameTray::restoreFromTray()
{
    if (!m_controller.trayIcon())
        return;
    // Each step may run handlers that delete the controller or the icon.
    tk::ComponentWatch<FormController> alive(&m_controller);
    tk::ComponentWatch<TrayIcon> tray(m_controller.trayIcon());
    tray->setMinimizeToTray(false);
    tray->showMainForm();
    tk::application().restore();
    if (!alive)
        return;
    if (tray && !m_controller.alwaysShowInTray())
        tray->setIconVisible(false);
    m_controller.onRestoreFromTray(&m_controller);
    if (alive)
        m_controller.checkAppLayeredBorders();
}

void bringForwardFromTray(FormController& controller)
{
    tk::Form* form = controller.form();
    if (!form || !controller.layeredBorder().hasFrame() || !form->handleAllocated())
        return;
    // Each form brought forward runs its activation's handlers at once, which may delete forms:
    // the walk goes over the forms as they were, skipping those deleted since.
    const tk::ComponentWatchList<tk::Form> forms(tk::application().forms());
    SetForegroundWindow(form->handle());
    for (size_t i = 0; i < forms.size(); ++i) {
        tk::Form* other = forms[i];
        if (other && other != form && other->formStyle() == tk::FormStyle::StayOnTop && other->handleAllocated()
            && IsWindowVisible(other->handle()))
            SetForegroundWindow(other->handle());
    }
}

} // namespace skin
