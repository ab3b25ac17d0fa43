#pragma once
// The common part of the skinned controls a user presses (the push button, the check and
// radio box): they may take the focus (canFocused, which also sets the tab stop) and take it
// on a press, know whether the mouse is over them, hold the mouse while pressed, and with a
// skin that asks for it morph between their normal and active look in steps of 20 ms.

#include "skin/controls/ButtonState.h"
#include "skin/controls/ControlTimer.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/data/IniValues.h"

#include <functional>

namespace skin {

class SkinPressControl : public SkinCustomControl {
public:
    explicit SkinPressControl(tk::Component* owner = nullptr);

    bool canFocused() const { return m_canFocused; }
    void setCanFocused(bool canFocused);

    // The mouse is over the control (or, for a default button, it is highlighted).
    bool mouseIn() const { return m_mouseIn; }
    // The morph position: 0 the normal look, 1 the active one.
    double morphFactor() const { return m_morphKf; }
    // The morph timer while it runs, null otherwise; a test can give its ticks by hand.
    tk::Timer* morphTimer() const { return m_morphTimer.timer(); }

protected:
    // Whether the store and the section ask for morphing.
    virtual bool morphingApplies() const = 0;
    bool isFocused();
    // The control counts as active while hovered or focused.
    bool morphActive() { return m_mouseIn || isFocused(); }
    // Starts the morph where it applies, else repaints.
    void morphOrRepaint();
    void startMorph();
    void stopMorph() { m_morphTimer.stop(); }
    // Draws the normal look blended towards the active one by the morph factor.
    void drawMorph(Bitmap& target, const std::function<void(Bitmap&, bool active)>& render, MorphKind kind);
    // The caption's accelerator: focus taken, then the control's own press.
    virtual void accelerated() {}

    void wndProc(tk::Message& message) override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void cmDialogChar(tk::Message& message) override;
    void cmTextChanged(tk::Message& message) override;
    void cmEnabledChanged(tk::Message& message) override;

    bool m_mouseIn { false };
    double m_morphKf { 0 };

private:
    void morphTick();

    bool m_canFocused { true };
    bool m_clicksDisabled { false };
    ControlTimer m_morphTimer { [this] { morphTick(); } };
};

} // namespace skin
