// What the controller does for the menus and controls of its form and of an MDI form's
// children when a message or a press dismisses popups.

#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinCustomEdit.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Messages.h"

namespace skin {

namespace {

bool isShownMdiForm(const tk::Form* form)
{
    return form && form->formStyle() == tk::FormStyle::MdiForm && form->visible();
}

} // namespace

FormController* FrameMenus::activeMdiChildController() const
{
    const tk::Form* form = m_controller.form();
    if (!isShownMdiForm(form))
        return nullptr;
    FormController* child = FormController::ofForm(form->activeMdiChild());
    return child != &m_controller ? child : nullptr;
}

void FrameMenus::cancelModeInSkinControls()
{
    tk::Form* form = m_controller.form();
    if (!isShownMdiForm(form))
        return;
    for (const auto state : { tk::ComponentState::Loading, tk::ComponentState::Reading, tk::ComponentState::Writing,
             tk::ComponentState::Destroying, tk::ComponentState::Designing })
        if (form->hasState(state))
            return;
    // A handler of the message may delete controls, or the form with them and this part: the
    // walk reads only the watched controls, the form's own, which go with it.
    const tk::ComponentWatchList<tk::Component> skinned(form->components(), [](const tk::Component* component) {
        return dynamic_cast<const SkinControl*>(component) || dynamic_cast<const SkinCustomEdit*>(component);
    });
    for (size_t i = 0; i < skinned.size(); ++i) {
        auto* control = dynamic_cast<tk::WinControl*>(skinned[i]);
        if (control && control->visible() && control->enabled() && control->handleAllocated())
            SendMessageW(control->handle(), tk::cm::CancelMode, 0, 0);
    }
}

void FrameMenus::pressOutsideForm()
{
    // The menu's close handlers may delete the form with this part.
    tk::ComponentWatch<FormController> alive(&m_controller);
    if (m_skinMenu->visible())
        m_skinMenu->hide();
    if (!alive)
        return;
    const auto cancelMode = [](const tk::Form* form) {
        tk::WinControl* control = form ? form->activeControl() : nullptr;
        if (control && control->handleAllocated())
            SendMessageW(control->handle(), tk::cm::CancelMode, 0, 0);
    };
    // The message may close the form's child, or delete the form with this part: the child
    // is asked for only now, of a form that is still there.
    const tk::ComponentWatch<tk::Form> form(m_controller.form());
    cancelMode(form.get());
    if (form && form->formStyle() == tk::FormStyle::MdiForm)
        cancelMode(form->activeMdiChild());
}

} // namespace skin
