/*
 * Drives a form's opacity, fade-in, inactive picture and drop shadow through its window styles and
 * one window timer. showing() makes the window layered at alpha 0 and starts the timer; its
 * message returns through handleMessage() to fadeIn(), which raises the opacity in a loop or lets
 * the layered border fade instead. Both answer false once a handler has deleted the controller,
 * and the caller must then touch nothing of it. setOpacity() keeps a border in use at the form's
 * value on the way.
 */
#include "skin/forms/controller/FrameEffects.h"

#include "skin/data/SkinData.h"
#include "skin/forms/controller/ClientInactivePanel.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameLayering.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/border/LayeredFrameRules.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/DrawTargets.h"
#include "skin/graphics/WindowServices.h"
#include "toolkit/gui/Application.h"

#include <algorithm>

namespace skin {

namespace {

// The window timer that runs the fade-in once the form shows.
constexpr UINT_PTR fadeInTimer = 1;
// The fade-in takes a step whenever more than this many milliseconds passed since the last.
constexpr DWORD fadeStepMs = 5;

void setLayered(HWND window, bool layered)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    // The layered bit alone changes; the rest of the extended style is written back as it was
    // read.
    SetWindowLongPtrW(window, GWL_EXSTYLE, layered ? style | WS_EX_LAYERED : style & ~LONG_PTR(WS_EX_LAYERED));
}

bool layeredWindowsAvailable()
{
    return isWindows2000OrLater(windowsVersion());
}

bool animatesAllWindows(const FormController& controller)
{
    const SkinData* store = controller.skinData();
    return store && store->animationForAllWindows();
}

} // namespace

FrameEffects::FrameEffects(FormController& controller)
    : m_controller(controller)
{
}

FrameEffects::~FrameEffects() = default;

void FrameEffects::applyAlphaBlend()
{
    tk::Form* form = m_controller.form();
    if (!form || !form->handleAllocated() || !layeredWindowsAvailable()
        || m_controller.hasState(tk::ComponentState::Loading) || m_controller.hasState(tk::ComponentState::Reading)
        || m_controller.hasState(tk::ComponentState::Designing))
        return;
    HWND window = form->handle();
    if (m_controller.alphaBlend()) {
        // The layered style comes first, since the system takes an alpha value for layered windows
        // only.
        setLayered(window, true);
        setLayeredAlpha(window, static_cast<BYTE>(m_controller.alphaBlendValue()));
    } else if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) {
        // A window that is not layered is left alone, so its style is not rewritten for nothing.
        setLayered(window, false);
    }
}

bool FrameEffects::showing()
{
    FormController& controller = m_controller;
    const bool skinnable = controller.skinnableForm();
    const bool allWindows = animatesAllWindows(controller);
    // The 255 is stored on the controller, so fadeIn() later plans with it as well; an opacity of
    // 0 would leave nothing to see.
    if (skinnable && allWindows && controller.alphaBlendValue() == 0)
        controller.setAlphaBlendValue(255);
    const bool fades = layeredWindowsAvailable()
        && fadesIn(controller.alphaBlend(), controller.alphaBlendAnimation(), allWindows);
    // Neither the form nor its border fades: the form shows in the ordinary way and no timer is
    // started.
    if (!fades && !(skinnable && controller.layering().isLayerFrameFadeIn()))
        return true;
    HWND window = controller.form()->handle();
    // The system's own show animation would run before the fade.
    if (skinnable)
        turnTransitionsOff();
    setLayered(window, true);
    // Set before the form shows, so that it does not flash at full opacity ahead of the first
    // step.
    setLayeredAlpha(window, 0);
    if (skinnable && borderInUse() && controller.layering().formShowing()) {
        // A full border's objects paint as it shows: their handlers may delete the form with
        // the controller, and nothing is left to fade in.
        const tk::ComponentWatch<FormController> alive(&controller);
        LayeredBorder& border = controller.layeredBorder();
        border.checkFormAlpha(0, false);
        border.showWithForm();
        if (!alive)
            return false;
    }
    // The system delivers timer messages when nothing else waits in the queue, so the fade starts
    // after the messages of the showing itself.
    SetTimer(window, fadeInTimer, 1, nullptr);
    return true;
}

void FrameEffects::turnTransitionsOff()
{
    tk::Form* form = m_controller.form();
    // The flag makes repeated calls harmless and tells turnTransitionsOn() whether there is
    // anything to undo.
    if (m_transitionsOff || !form || !isWindowsVistaOrLater(windowsVersion()))
        return;
    setDwmTransitions(form->handle(), false);
    m_transitionsOff = true;
}

void FrameEffects::turnTransitionsOn()
{
    tk::Form* form = m_controller.form();
    if (!m_transitionsOff || !form)
        return;
    setDwmTransitions(form->handle(), true);
    m_transitionsOff = false;
}

bool FrameEffects::borderInUse() const
{
    return m_controller.layering().canUseLayeredBorder() && m_controller.layeredBorder().hasFrame();
}

void FrameEffects::setOpacity(HWND window, int opacity)
{
    setLayeredAlpha(window, static_cast<BYTE>(opacity));
    if (borderInUse())
        m_controller.layeredBorder().checkFormAlpha(opacity, true);
}

// Ends a fade that still waits for its timer. A loop already running in fadeIn() goes on, since it
// killed the timer itself and does not depend on it.
void FrameEffects::stop()
{
    tk::Form* form = m_controller.form();
    if (form && form->handleAllocated() && IsWindow(form->handle()))
        KillTimer(form->handle(), fadeInTimer);
}

bool FrameEffects::fadeIn()
{
    HWND window = m_controller.form()->handle();
    // Window timers repeat. Killed first, this one runs the fade once and cannot enter here again
    // while processMessages() below handles what is pending.
    KillTimer(window, fadeInTimer);
    LayeredBorder& border = m_controller.layeredBorder();
    // A change of the border's activity repaints a full border, whose objects' handlers may
    // delete the form with this controller: then the fade ends there.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    if (m_controller.skinnableForm() && m_controller.layering().isLayerFrameFadeIn()) {
        // The border fades in; the form shows at once.
        setLayered(window, false);
        if (borderInUse() && m_controller.layering().formShowing()) {
            border.setActive(m_controller.isFormActive(), false);
            if (!alive)
                return false;
            border.checkFormAlpha(255, true);
        }
        return true;
    }
    const bool allWindows = animatesAllWindows(m_controller);
    if (!layeredWindowsAvailable() || !fadesIn(m_controller.alphaBlend(), m_controller.alphaBlendAnimation(), allWindows))
        return true;
    if (borderInUse()) {
        border.setActive(m_controller.isFormActive(), false);
        if (!alive)
            return false;
    }
    // The plan gives the opacity to reach, the size of a step and whether to animate at all; an
    // opaque end is handled apart, after the fade.
    const FadeInPlan plan = fadeInPlan(m_controller.alphaBlend(), m_controller.alphaBlendAnimation(), allWindows,
        m_controller.alphaBlendValue());
    if (plan.animate) {
        // The form paints itself before it fades in. Whatever is pending is handled now, and
        // one of those messages may delete the form and this controller with it, or destroy
        // its window: then the fade ends here.
        tk::application().processMessages();
        if (!alive || !m_controller.form() || !IsWindow(window))
            return false;
        int opacity = 0;
        // Dated back by 6 ms, one more than the step time, so the first pass of the loop raises
        // the opacity without waiting.
        DWORD last = GetTickCount() - fadeStepMs - 1;
        // Holds the thread until the target is reached, so the step must be above 0. A target of 0
        // skips the loop.
        while (opacity < plan.target) {
            if (GetTickCount() - last > fadeStepMs) {
                // The last step is cut to the target: with a step of 20 and a target of 255, 240
                // goes to 255 and not to 260, which the cast to a byte would turn into 4.
                opacity = std::min(opacity + plan.step, plan.target);
                setOpacity(window, opacity);
                last = GetTickCount();
            } else {
                Sleep(1);
            }
        }
        if (borderInUse() && !border.fullBorder())
            border.setBoundsWithForm();
    } else if (!plan.opaqueAtEnd()) {
        // No animation, but a translucent end: the opacity is set in one go.
        setOpacity(window, plan.target);
    }
    if (plan.opaqueAtEnd()) {
        // A form that ends opaque needs no alpha, so it drops the layered style. This bypasses
        // setOpacity(), hence the border gets its 255 separately.
        setLayered(window, false);
        if (borderInUse())
            border.checkFormAlpha(255, true);
    }
    return true;
}

void FrameEffects::showClientInactiveEffect()
{
    // Takes away a panel still there, so that at most one exists.
    hideClientInactiveEffect();
    auto* panel = new ClientInactivePanel(&m_controller);
    // Kept before it shows, so clientInactivePanel() answers the new panel while that one draws.
    m_panel.reset(panel);
    m_clientInactiveDraw = true;
    panel->showPanel(m_controller.form(), m_controller.clientInactiveEffectType());
    m_clientInactiveDraw = false;
}

void FrameEffects::hideClientInactiveEffect()
{
    if (ClientInactivePanel* panel = m_panel.get()) {
        // Cleared before the panel hides: a call that comes back here meanwhile finds no panel and
        // cannot delete it twice.
        m_panel.reset(nullptr);
        panel->hidePanel();
        delete panel;
    }
}

void FrameEffects::enableShadow(bool showShadow, bool hideFormBefore)
{
    tk::Form* form = m_controller.form();
    if (!form || !layeredWindowsAvailable() || showShadow == m_haveShadow)
        return;
    // Records what was last asked for here; the class style itself is not consulted to decide
    // whether there is a change.
    m_haveShadow = showShadow;
    HWND window = form->handle();
    // A form that was not visible is neither hidden nor shown, so changing the shadow does not
    // bring it up.
    const bool hide = hideFormBefore && IsWindowVisible(window);
    if (hide)
        form->hide();
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    // The shadow is a style of the window class, so other windows of the same class share the
    // change.
    SetClassLongPtrW(window, GCL_STYLE,
        static_cast<LONG_PTR>(showShadow ? style | CS_DROPSHADOW : style & ~ULONG_PTR(CS_DROPSHADOW)));
    if (hide)
        form->show();
}

bool FrameEffects::handleMessage(tk::Message& message)
{
    if (message.msg != WM_TIMER || message.wParam != fadeInTimer)
        return false;
    // After false the controller is gone, so the message cannot be passed on through it; it still
    // counts as handled.
    if (fadeIn())
        m_controller.callOldWindowProc(message);
    return true;
}

} // namespace skin
