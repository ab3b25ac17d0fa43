#pragma once
// The form controller's part for the form's visual effects: the whole form translucent at
// the controller's opacity, the fade-in from transparent when the form shows, the picture of
// the client area (blurred or veiled) over an inactive form, and the drop shadow.

#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Control.h"

#include <windows.h>

namespace skin {

class ClientInactivePanel;
class FormController;

class FrameEffects {
public:
    explicit FrameEffects(FormController& controller);
    ~FrameEffects();
    FrameEffects(const FrameEffects&) = delete;
    FrameEffects& operator=(const FrameEffects&) = delete;

    // Makes the window translucent at the controller's opacity, or opaque again.
    void applyAlphaBlend();
    // The form shows: a translucent or fading form starts transparent, and the fade-in runs
    // from the window's timer once the form has shown. Answers whether the controller goes on:
    // a full border shown here paints its objects, whose handlers may delete it.
    [[nodiscard]] bool showing();
    // Stops a fade-in that has not run yet.
    void stop();

    // The picture of the client area over the inactive form, and its end.
    void showClientInactiveEffect();
    void hideClientInactiveEffect();
    ClientInactivePanel* clientInactivePanel() const { return m_panel.get(); }
    // Set while the panel asks the form for its background.
    bool clientInactiveDraw() const { return m_clientInactiveDraw; }

    // Gives the form's window class the system's drop shadow, or takes it away; a form hidden
    // first shows again. Nothing when asked for what it has.
    void enableShadow(bool showShadow, bool hideFormBefore);
    bool haveShadow() const { return m_haveShadow; }

    // The window's show and hide transitions off while the form or its border fades in
    // (once, where the system has them), and on again.
    void turnTransitionsOff();
    void turnTransitionsOn();

    // The fade-in's timer.
    bool handleMessage(tk::Message& message);

private:
    // Raises the opacity of a form that shows translucent or fading in. False when the form
    // went while pending messages were handled: then nothing of it may be touched.
    bool fadeIn();
    // The form's opacity, which a layered border in use follows.
    void setOpacity(HWND window, int opacity);
    bool borderInUse() const;

    FormController& m_controller;
    tk::ComponentWatch<ClientInactivePanel> m_panel;
    bool m_clientInactiveDraw { false };
    bool m_haveShadow { false };
    // The window's show and hide transitions were turned off for the fade-in.
    bool m_transitionsOff { false };
};

} // namespace skin
