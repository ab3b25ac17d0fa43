#pragma once
// The tray round trip of a form controller's form, through the controller's tray icon:
// minimizing to the tray minimizes the application with the icon's minimize-to-tray flag on,
// so that the icon hides the main form and shows itself; restoring brings the main form back,
// restores the application and hides the icon unless the controller always shows it.
// Nothing happens without a tray icon.

#include "skin/forms/controller/FormWindowStates.h"

namespace skin {

class FormController;

class FrameTray : public FormWindowStates {
public:
    explicit FrameTray(FormController& controller)
        : m_controller(controller)
    {
    }

    void minimizeToTray() override;
    void restoreFromTray() override;

private:
    FormController& m_controller;
};

// The controller's form heard it is back from the tray: with a layered border around it, it
// comes to the foreground, then every visible stay-on-top form, so that the borders stack
// with their forms.
void bringForwardFromTray(FormController& controller);

} // namespace skin
