#pragma once
// The form controller's part for the form's visual effects: the whole form translucent at
// the controller's opacity, and the fade-in from transparent when the form shows.

#include "toolkit/gui/Control.h"

#include <windows.h>

namespace skin {

class FormController;

class FrameEffects {
public:
    explicit FrameEffects(FormController& controller);

    // Makes the window translucent at the controller's opacity, or opaque again.
    void applyAlphaBlend();
    // The form shows: a translucent or fading form starts transparent, and the fade-in runs
    // from the window's timer once the form has shown.
    void showing();
    // Stops a fade-in that has not run yet.
    void stop();

    // The fade-in's timer.
    bool handleMessage(tk::Message& message);

private:
    // Raises the opacity of a form that shows translucent or fading in.
    void fadeIn();

    FormController& m_controller;
};

} // namespace skin
