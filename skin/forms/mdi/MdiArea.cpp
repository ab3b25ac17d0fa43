/*
 * Measures the room the main form's aligned controls leave and makes the MDI children follow it.
 * The main form's controller sends MdiChildResize to each live child; fitMaximizedMdiChild answers
 * it for a maximized child by taking the size from mdiAreaRect. Both steps run handlers that may
 * delete forms and controllers, so each holds a watch before going on.
 */
#include "skin/forms/mdi/MdiArea.h"

#include "skin/forms/controller/FormController.h"
#include "skin/forms/mdi/MdiAreaGeometry.h"
#include "skin/forms/mdi/MdiChildren.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace skin {

namespace {

// Alignments that hold no single edge give nothing, and their controls do not narrow the area.
std::optional<MdiAreaEdge> edgeOf(tk::Align align)
{
    switch (align) {
    case tk::Align::Left:
        return MdiAreaEdge::Left;
    case tk::Align::Top:
        return MdiAreaEdge::Top;
    case tk::Align::Right:
        return MdiAreaEdge::Right;
    case tk::Align::Bottom:
        return MdiAreaEdge::Bottom;
    default:
        return std::nullopt;
    }
}

} // namespace

tk::Rect mdiAreaOfForm(const tk::Form& form)
{
    std::vector<EdgeControl> edges;
    for (const tk::Control* control : form.controls()) {
        const std::optional<MdiAreaEdge> edge = edgeOf(control->align());
        if (!control->visible() || !edge)
            continue;
        const RECT bounds = control->boundsRect();
        edges.push_back({ *edge, { bounds.left, bounds.top, bounds.right, bounds.bottom } });
    }
    return mdiAreaRect(edges, { form.clientWidth(), form.clientHeight() });
}

bool fitMaximizedMdiChild(FormController& controller, tk::Message& message)
{
    tk::Form* form = controller.form();
    if (message.msg != msg::MdiChildResize || !form || form->formStyle() != tk::FormStyle::MdiChild
        || controller.windowState() != FormWindowState::Maximized || !form->handleAllocated())
        return false;
    const tk::Rect area = controller.mdiAreaRect();
    // The child's resize handlers may delete it, and its controller: the message is then
    // answered, so that nothing of the controller reads it on.
    const tk::ComponentWatch<FormController> alive(&controller);
    // An MDI child's position counts from the client window's corner, so only the area's size
    // matters. Overlapping controls can make it negative (left 300, right 200 gives -100), which
    // is held to 0.
    SetWindowPos(form->handle(), nullptr, 0, 0, std::max(area.width(), 0), std::max(area.height(), 0), SWP_NOZORDER | SWP_NOACTIVATE);
    return !alive;
}

tk::Rect FormController::mdiAreaRect() const
{
    const tk::Form* mainForm = tk::application().mainForm();
    // The area is always that of the application's main form, so a child's controller can ask its
    // own mdiAreaRect for it.
    return mainForm ? mdiAreaOfForm(*mainForm) : tk::Rect {};
}

void FormController::resizeMdiChildren()
{
    if (!m_form || m_form->formStyle() != tk::FormStyle::MdiForm)
        return;
    // A child's handlers may delete other children or this controller meanwhile.
    const tk::ComponentWatch<FormController> alive(this);
    forEachLiveChild(*this, m_form->mdiChildren(),
        [](tk::Form& child, size_t) { SendMessageW(child.handle(), msg::MdiChildResize, 0, 0); });
    // The watch is tested first, since the scroll bar setting is a member of a controller that may
    // be gone.
    if (alive && !m_showMdiScrollBars)
        arrangeMinimizedMdiChildren();
}

} // namespace skin
