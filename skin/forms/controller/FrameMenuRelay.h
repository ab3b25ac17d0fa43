#pragma once
// The form controller's part that hands the frame's menu input to the skinned menus: Alt and
// F10 go to the main menu bar or the ribbon (never to the system's menu), a right click on
// the caption opens the skinned system menu, and a skin menu that is told to close, closes.

#include "toolkit/gui/Control.h"

namespace skin {

class FormController;

class FrameMenuRelay {
public:
    explicit FrameMenuRelay(FormController& controller);

    // The menu key and the skin menu's close request, whatever the frame.
    bool handleKeyMessage(tk::Message& message);
    // Right clicks on the controller's caption.
    bool handleFrameMessage(tk::Message& message);

private:
    void keyMenu();

    FormController& m_controller;
};

} // namespace skin
