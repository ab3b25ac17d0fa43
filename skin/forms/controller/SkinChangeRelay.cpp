#include "skin/forms/controller/SkinChangeRelay.h"

#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinCustomEdit.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameLayering.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ComponentWatch.h"

#include <functional>

namespace skin {

namespace {

// Runs visit on control and on every control placed on it, windowed ones recursively. A
// control repaints as it changes its skin, and its handlers may delete controls, the form
// among them: the walk passes over those that went. A parent that goes takes its children with
// it, so the walk over them finds none left but those a handler placed elsewhere first.
void forEachControl(tk::Control& control, const std::function<void(tk::Control&)>& visit)
{
    const tk::ComponentWatch<tk::Control> alive(&control);
    visit(control);
    auto* parent = alive ? dynamic_cast<tk::WinControl*>(&control) : nullptr;
    if (!parent)
        return;
    const tk::ComponentWatchList<tk::Control> children(parent->controls());
    for (size_t i = 0; i < children.size(); ++i)
        if (tk::Control* child = children[i])
            forEachControl(*child, visit);
}

// Whether a control that uses `own` follows a change of `changed` (every store when null).
bool follows(const SkinData* own, const SkinData* changed)
{
    return !changed || own == changed;
}

} // namespace

SkinChangeRelay::SkinChangeRelay(FormController& controller)
    : m_controller(controller)
{
}

void SkinChangeRelay::beforeChangeSkinControls(SkinData* store)
{
    if (!m_controller.form())
        return;
    forEachControl(*m_controller.form(), [store](tk::Control& control) {
        if (auto* skinned = dynamic_cast<SkinControl*>(&control); skinned && follows(skinned->skinData(), store))
            skinned->beforeChangeSkinData();
    });
}

void SkinChangeRelay::changeSkinControls(SkinData* store)
{
    if (!m_controller.form())
        return;
    forEachControl(*m_controller.form(), [store](tk::Control& control) {
        if (auto* skinned = dynamic_cast<SkinControl*>(&control)) {
            if (follows(skinned->skinData(), store))
                skinned->changeSkinData();
        } else if (auto* graphic = dynamic_cast<GraphicSkinControl*>(&control)) {
            if (follows(graphic->skinData(), store))
                graphic->changeSkinData();
        } else if (auto* edit = dynamic_cast<SkinCustomEdit*>(&control)) {
            if (follows(edit->skinData(), store))
                edit->changeSkinData();
        } else if (auto* label = dynamic_cast<SkinStdLabel*>(&control)) {
            if (follows(label->skinData(), store))
                label->changeSkinData();
        }
    });
}

void SkinChangeRelay::relay(UINT message, SkinData* store)
{
    const bool ours = store && store == m_controller.skinData();
    switch (message) {
    case msg::BeforeChangeSkinData:
        // The form's controls that use the store (every one when none is named) prepare for
        // its change, whichever store the frame uses: until the change, their sections may no
        // longer exist.
        beforeChangeSkinControls(store);
        if (!ours)
            break;
        m_stopPainting = true;
        m_controller.skinChangeStarts();
        break;
    case msg::ChangeSkinData: {
        m_stopPainting = false;
        // The skin change's handlers may delete the form with the controller and this part.
        const tk::ComponentWatch<FormController> alive(&m_controller);
        if (ours)
            m_controller.applySkinData();
        // The form's controls that use the store (every one when none is named) follow it,
        // whichever store the frame uses.
        if (alive)
            changeSkinControls(store);
        break;
    }
    case msg::AfterChangeSkinData: {
        const tk::ComponentWatch<FormController> alive(&m_controller);
        if (ours)
            m_controller.resizeMdiChildren();
        if (alive)
            m_controller.onAfterChangeSkinData(&m_controller);
        break;
    }
    case msg::SkinnableFormChanged:
        if (ours && !m_controller.useRibbon() && m_controller.form()->formStyle() != tk::FormStyle::MdiChild)
            m_controller.setSkinnableForm(store->skinnableForm());
        break;
    case msg::ResourceStringsChanged:
        m_controller.objects().updateHints();
        break;
    case msg::LayeredBordersChanged:
        if (ours)
            m_controller.layering().layeredBordersChanged();
        break;
    case msg::AeroBlurChanged:
        if (ours)
            m_controller.layering().aeroBlurChanged();
        break;
    default:
        break;
    }
}

bool SkinChangeRelay::handleMessage(tk::Message& message)
{
    // The change's handlers may delete the form with the controller and this part.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    relay(message.msg, reinterpret_cast<SkinData*>(message.wParam));
    if (alive && m_controller.form())
        m_controller.callOldWindowProc(message);
    return true;
}

} // namespace skin
