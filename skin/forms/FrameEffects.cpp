/*
 * Controls a form's opacity through the layered window style, either at the controller's fixed
 * value or by a fade-in. Showing the form makes it fully transparent and starts a short timer, and
 * the timer's message then runs the fade-in once. A stop before that message removes the timer;
 * after it, the fade runs to its end.
 */
#include "skin/forms/FrameEffects.h"

#include "skin/forms/FormController.h"

#include <algorithm>

namespace skin {

namespace {

// The window timer that runs the fade-in once the form shows.
constexpr UINT_PTR fadeInTimer = 1;

void setLayered(HWND window, bool layered)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    // The other extended style bits are read back and kept, since the call replaces the whole
    // value.
    SetWindowLongPtrW(window, GWL_EXSTYLE, layered ? style | WS_EX_LAYERED : style & ~LONG_PTR(WS_EX_LAYERED));
}

} // namespace

FrameEffects::FrameEffects(FormController& controller)
    : m_controller(controller)
{
}

void FrameEffects::applyAlphaBlend()
{
    tk::Form* form = m_controller.form();
    // Testing for an allocated handle first avoids asking a form without a window for one. While
    // loading, reading or designing, the window is left as it is.
    if (!form || !form->handleAllocated() || m_controller.hasState(tk::ComponentState::Loading)
        || m_controller.hasState(tk::ComponentState::Reading) || m_controller.hasState(tk::ComponentState::Designing))
        return;
    HWND window = form->handle();
    if (m_controller.alphaBlend()) {
        setLayered(window, true);
        SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(m_controller.alphaBlendValue()), LWA_ALPHA);
    } else if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) {
        setLayered(window, false);
    }
}

void FrameEffects::showing()
{
    if (!m_controller.alphaBlend() && !m_controller.alphaBlendAnimation())
        return;
    HWND window = m_controller.form()->handle();
    setLayered(window, true);
    SetLayeredWindowAttributes(window, 0, 0, LWA_ALPHA);
    SetTimer(window, fadeInTimer, 1, nullptr);
}

void FrameEffects::stop()
{
    tk::Form* form = m_controller.form();
    if (form && form->handleAllocated() && IsWindow(form->handle()))
        KillTimer(form->handle(), fadeInTimer);
}

void FrameEffects::fadeIn()
{
    HWND window = m_controller.form()->handle();
    KillTimer(window, fadeInTimer);
    const bool blend = m_controller.alphaBlend();
    const bool animate = m_controller.alphaBlendAnimation();
    if (!blend && !animate)
        return;
    // Animation alone ends fully opaque at 255; with translucency on, the controller's value is
    // the end point.
    const int target = animate && !blend ? 255 : m_controller.alphaBlendValue();
    if (animate) {
        // The form is painted first, then its opacity rises in about fifteen steps.
        UpdateWindow(window);
        // A target of 255 gives steps of 17 and takes 15 of them. A target of 100 gives steps of
        // 6, and the seventeenth is cut from 102 to 100. Targets below 15 would divide to 0 and
        // never advance, hence the minimum of 1.
        const int step = std::max(1, target / 15);
        int opacity = 0;
        // Starting 6 milliseconds in the past lets the first step happen at once. The loop blocks
        // the window's thread until the target is reached.
        DWORD last = GetTickCount() - 6;
        while (opacity < target) {
            if (GetTickCount() - last > 5) {
                opacity = std::min(opacity + step, target);
                SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(opacity), LWA_ALPHA);
                last = GetTickCount();
            } else {
                Sleep(1);
            }
        }
    } else {
        SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(target), LWA_ALPHA);
    }
    // A fully opaque window no longer needs the layered style, so it is removed.
    if (target == 255)
        setLayered(window, false);
}

bool FrameEffects::handleMessage(tk::Message& message)
{
    if (message.msg != WM_TIMER || message.wParam != fadeInTimer)
        return false;
    fadeIn();
    m_controller.callOldWindowProc(message);
    return true;
}

} // namespace skin
