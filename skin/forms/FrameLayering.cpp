/*
 * Decides from the controller's settings, the loaded skin and the Windows version whether the form
 * may have a layered border, and whether that border fades in or collapses. The methods only
 * gather the inputs; free functions of the same names in namespace skin weigh them. The class also
 * keeps one saved set of form bounds, which a restore uses up, and the smart-effects flag, which
 * two window messages switch and the border decision reads.
 */
#include "skin/forms/FrameLayering.h"

#include "skin/data/SkinData.h"
#include "skin/forms/FormController.h"
#include "skin/forms/FramePlacement.h"
#include "skin/graphics/DrawTargets.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/gui/Application.h"

#include <utility>

namespace skin {

namespace {

tk::Rect formBounds(tk::Form& form)
{
    RECT bounds {};
    GetWindowRect(form.handle(), &bounds);
    return { bounds.left, bounds.top, bounds.right, bounds.bottom };
}

} // namespace

FrameLayering::FrameLayering(FormController& controller)
    : m_controller(controller)
{
}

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
    // The skin:: qualifier is needed: inside this method the plain name finds the method itself
    // and hides the free function.
    return skin::canUseLayeredBorder(facts);
}

bool FrameLayering::isLayerFrameFadeIn() const
{
    const SkinData* store = m_controller.skinData();
    return skin::isLayerFrameFadeIn(isWindowsVistaOrLater(windowsVersion()), canUseLayeredBorder(),
        m_controller.alphaBlend(), m_controller.alphaBlendAnimation(), store && store->animationForAllWindows());
}

bool FrameLayering::isCollapsedLayerFrame() const
{
    const SkinData* store = m_controller.skinData();
    const tk::Form* form = m_controller.form();
    // Both pointers are tested first, since the arguments after them read through store.
    return form && store
        && skin::isCollapsedLayerFrame(store->layerFrame.fullBorder, m_controller.rolledUp(),
            m_controller.placement().storedWindowState() == FormWindowState::Minimized,
            tk::application().mainForm() == form);
}

void FrameLayering::saveBounds()
{
    tk::Form* form = m_controller.form();
    if (!form || !form->handleAllocated())
        return;
    // A second save before a restore replaces the first one.
    m_saved = { SavedBoundsKind::Form, formBounds(*form) };
}

void FrameLayering::restoreBoundsAfterLayer()
{
    // Kept bounds are used once: a later change keeps the form where it is then.
    const SavedFormBounds saved = std::exchange(m_saved, {});
    // The saved bounds are already taken at this point, so a form without a window handle uses
    // them up too.
    tk::Form* form = m_controller.form();
    if (!form || !form->handleAllocated())
        return;
    const std::optional<tk::Rect> bounds = boundsAfterLayer(saved, false, {}, m_controller.rolledUp(),
        m_controller.placement().minimumSize().height);
    if (!bounds)
        return;
    SetWindowPos(form->handle(), nullptr, bounds->left, bounds->top, bounds->width(), bounds->height(),
        SWP_NOZORDER | SWP_NOACTIVATE);
}

bool FrameLayering::handleMessage(tk::Message& message)
{
    switch (message.msg) {
    case msg::BeginSmartEffects:
        m_smartEffects = true;
        break;
    case msg::EndSmartEffects:
        m_smartEffects = false;
        break;
    default:
        return false;
    }
    // The flag changes before the old procedure runs, so whatever that call reaches already sees
    // the new value.
    m_controller.callOldWindowProc(message);
    return true;
}

} // namespace skin
