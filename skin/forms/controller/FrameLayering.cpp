/*
 * Decides when a form's layered border may show and keeps the form in place while the border comes
 * or goes. canUseLayeredBorder() is the gate that the showing paths here ask first. saveBounds()
 * before a change and restoreBoundsAfterLayer() after it work as a pair through m_saved, and
 * layeredBordersChanged() runs both around its own change. The smart effects' messages set and
 * clear a flag that feeds the gate, and their end shows the border with its animation.
 */
#include "skin/forms/controller/FrameLayering.h"

#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameEffects.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/controller/FrameWindow.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/graphics/DrawTargets.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"

#include <cstdint>
#include <utility>

namespace skin {

FrameLayering::FrameLayering(FormController& controller)
    : m_controller(controller)
{
}

// Collects the facts afresh on each call, so a change of skin, style or smart effects counts at
// the next one. Without a form or a store the answer is no.
bool FrameLayering::canUseLayeredBorder() const
{
    const tk::Form* form = m_controller.form();
    const SkinData* store = m_controller.skinData();
    if (!form || !store)
        return false;
    LayeredBorderFacts facts;
    facts.skinLoaded = !store->empty();
    facts.showLayeredBorders = store->showLayeredBorders();
    // A picture index of -1 means that the skin has no layer frame.
    facts.hasLayerFrame = store->layerFrame.pictureIndex != -1;
    facts.layeredWindows = isWindows2000OrLater(windowsVersion());
    facts.skinnable = m_controller.skinnableForm();
    facts.disabled = m_controller.alwaysDisableLayeredFrames();
    facts.borderless = form->borderStyle() == tk::BorderStyle::None;
    facts.mdiChild = form->formStyle() == tk::FormStyle::MdiChild;
    facts.smartEffects = m_smartEffects;
    return skin::canUseLayeredBorder(facts);
}

bool FrameLayering::isLayerFrameFadeIn() const
{
    const SkinData* store = m_controller.skinData();
    // Without a store, the switch that animates all windows counts as off.
    return skin::isLayerFrameFadeIn(isWindowsVistaOrLater(windowsVersion()), canUseLayeredBorder(),
        m_controller.alphaBlend(), m_controller.alphaBlendAnimation(), store && store->animationForAllWindows());
}

bool FrameLayering::formShowing() const
{
    const tk::Form* form = m_controller.form();
    return form && (form->visible() || form->tag() == msg::RestoreFromTrayTag);
}

void FrameLayering::saveBounds()
{
    tk::Form* form = m_controller.form();
    if (!form || !form->handleAllocated())
        return;
    const LayeredBorder& border = m_controller.layeredBorder();
    const tk::Rect bounds = windowBounds(form);
    // The kind kept with the bounds records how the border stood before the change, so this must
    // run before the border is shown or hidden.
    if (border.visible() && border.fullBorder()) {
        // The outer bounds: the form's grown by the border's sizes, which the form loses again
        // once the change is done.
        const LayeredBorderMetrics& m = border.metrics();
        // For example, a form at 100, 100 of 400 by 300 with border sizes 8 left, 30 top, 8 right
        // and 8 bottom is kept as 92, 70 of 416 by 338. The sums are made in 64 bits, so large
        // coordinates do not overflow on the way.
        m_saved = { SavedBoundsKind::Outer,
            tk::Rect::sized(std::int64_t(bounds.left) - m.leftSize, std::int64_t(bounds.top) - m.topSize,
                bounds.wideWidth() + m.leftSize + m.rightSize, bounds.wideHeight() + m.topSize + m.bottomSize) };
    } else {
        m_saved = { SavedBoundsKind::Form, bounds };
    }
}

void FrameLayering::restoreBoundsAfterLayer()
{
    // Kept bounds are used once: a later change keeps the form where it is then.
    const SavedFormBounds saved = std::exchange(m_saved, {});
    tk::Form* form = m_controller.form();
    if (!form || !form->handleAllocated())
        return;
    const LayeredBorder& border = m_controller.layeredBorder();
    // Read after the change: together with the saved kind it tells whether a full border came,
    // went or stayed, and so how the bounds convert.
    const bool fullBorderShown = canUseLayeredBorder() && border.visible() && border.fullBorder();
    const LayeredBorderMetrics& metrics = border.metrics();
    const std::optional<tk::Rect> bounds = boundsAfterLayer(saved, fullBorderShown,
        { metrics.leftSize, metrics.topSize, metrics.rightSize, metrics.bottomSize }, m_controller.rolledUp(),
        m_controller.placement().minimumSize().height);
    // No bounds means that the form stays where it is. Otherwise it moves and resizes without
    // changing its place in the stacking order or taking the activation.
    if (bounds)
        SetWindowPos(form->handle(), nullptr, bounds->left, bounds->top, bounds->width(), bounds->height(),
            SWP_NOZORDER | SWP_NOACTIVATE);
}

void FrameLayering::formShown()
{
    // A fading form has shown its border already (FrameEffects::showing).
    LayeredBorder& border = m_controller.layeredBorder();
    if (!m_controller.skinnableForm() || border.visible() || !formShowing() || !canUseLayeredBorder())
        return;
    // The activity is set before the border shows, so that it appears in the right state from the
    // start.
    border.setActive(m_controller.isFormActive(), false);
    border.showWithForm();
}

void FrameLayering::layeredBordersChanged()
{
    tk::Form* form = m_controller.form();
    if (!form || !form->handleAllocated())
        return;
    // Must come before anything below shows or hides the border, as the bounds kept depend on
    // whether a full border is visible now.
    saveBounds();
    LayeredBorder& border = m_controller.layeredBorder();
    FrameEffects& effects = m_controller.effects();
    // A full border's objects paint as it shows: their handlers, and the form's as it shows,
    // may delete the form with the controller, or the store.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    if (canUseLayeredBorder()) {
        // A form that is not visible gets no border here; formShown() brings it when the form
        // shows.
        if (form->visible() && !border.visible()) {
            effects.turnTransitionsOff();
            border.setActive(m_controller.isFormActive(), false);
            border.showWithForm();
            if (!alive)
                return;
            // Follows the showing, because the restore asks whether the border is visible.
            restoreBoundsAfterLayer();
            form->show();
            if (!alive)
                return;
        }
    } else if (border.visible()) {
        border.hide();
        // Restored after the border is hidden, so the bounds are worked out for a form that has no
        // full border around it.
        restoreBoundsAfterLayer();
        effects.turnTransitionsOn();
    }
    // The store is asked for again, since the handlers above may have deleted it. For a full
    // border the skin is applied even when neither branch above changed anything.
    if (const SkinData* store = m_controller.skinData(); store && store->layerFrame.fullBorder)
        m_controller.applySkinData();
}

void FrameLayering::aeroBlurChanged()
{
    LayeredBorder& border = m_controller.layeredBorder();
    if (!border.visible() || !canUseLayeredBorder())
        return;
    // Hidden and shown anew to take up the changed blur. A border that is not showing needs
    // nothing now.
    border.hide();
    border.showWithForm();
}

bool FrameLayering::handleMessage(tk::Message& message)
{
    switch (message.msg) {
    case msg::BeginSmartEffects:
        m_smartEffects = true;
        break;
    case msg::EndSmartEffects:
        // An end without a begin shows no border; the message is just passed on.
        if (!m_smartEffects)
            break;
        // Cleared before the gate is asked, since the flag is one of its facts.
        m_smartEffects = false;
        if (formShowing() && canUseLayeredBorder()) {
            // Whatever waits is handled first; it may delete the form or destroy its window.
            tk::ComponentWatch<FormController> controller(&m_controller);
            const HWND window = m_controller.form()->handle();
            tk::application().processMessages();
            // The return skips the old window procedure, which would be reached through a
            // controller or window that may be gone.
            if (!controller || !controller->form() || !IsWindow(window))
                return true;
            LayeredBorder& border = m_controller.layeredBorder();
            border.setActive(m_controller.isFormActive(), false);
            border.showWithFormAnimation();
            // The animated showing is followed by the same question, before the controller is used
            // to pass the message on.
            if (!controller || !controller->form())
                return true;
        }
        break;
    default:
        return false;
    }
    m_controller.callOldWindowProc(message);
    return true;
}

} // namespace skin
