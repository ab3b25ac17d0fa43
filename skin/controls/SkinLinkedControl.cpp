/*
 * Ties a control to a section of a skin data store and paints by the result. The store and section
 * name are kept, and getSkinData turns them into m_index, which section() and paint() use. The
 * lookup is repeated on each paint and skin change, so a new name needs no work of its own. Store
 * and image list are held as plain pointers, and notification() clears them when their component
 * is removed.
 */
#include "skin/controls/SkinLinkedControl.h"

#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/SkinData.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ComponentReference.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ImageListComponent.h"

namespace skin {

template <typename Base>
template <typename C>
std::vector<std::shared_ptr<const tk::PropertyInfo>> SkinLinkedControl<Base>::linkProperties()
{
    // C is the concrete control class, so the accessors are bound to that class and not to this
    // template.
    return {
        tk::property<C>(
            "HintTitle", [](const C& c) { return tk::fromWide(c.hintTitle()); },
            [](C& c, std::string text) { c.setHintTitle(tk::toWide(text)); }),
        tk::property<C>("HintImageIndex", &C::hintImageIndex, &C::setHintImageIndex).defaultValue(0),
        tk::componentProperty<C>("HintImageList", &C::hintImageList, &C::setHintImageList),
        tk::componentProperty<C>("SkinData", &C::skinData, &C::setSkinData),
        tk::property<C>("SkinDataName", &C::skinDataName, &C::setSkinDataName),
        tk::eventProperty<C, tk::NotifyEvent>("OnMouseEnter", &C::onMouseEnter),
        tk::eventProperty<C, tk::NotifyEvent>("OnMouseLeave", &C::onMouseLeave),
    };
}

template <typename Base>
void SkinLinkedControl<Base>::setSkinData(SkinData* skinData)
{
    // The old store is released before the pointer is replaced; otherwise it would keep this
    // control on its notification list. Setting the same store again removes and re-adds the
    // entry.
    if (m_skinData)
        m_skinData->removeFreeNotification(this);
    m_skinData = skinData;
    if (!m_skinData)
        return;
    m_skinData->freeNotification(this);
    // An empty store, or a control being designed, gets no lookup or repaint here; the next paint
    // does the lookup.
    if (!m_skinData->empty() && !this->hasState(tk::ComponentState::Designing))
        changeSkinData();
}

template <typename Base>
void SkinLinkedControl<Base>::setHintImageList(tk::ImageListComponent* list)
{
    tk::replaceReference(*this, m_hintImageList, list);
}

template <typename Base>
void SkinLinkedControl<Base>::getSkinData()
{
    // Also runs with a null store, after the store has been removed. An index of -1 stands for no
    // section.
    m_index = findSection(m_skinData, m_skinDataName);
}

template <typename Base>
const ControlData* SkinLinkedControl<Base>::section() const
{
    return sectionAt(m_skinData, m_index);
}

template <typename Base>
void SkinLinkedControl<Base>::changeSkinData()
{
    // The lookup comes first, so that the repaint works with the new index. It is virtual, so a
    // derived control's own version runs here too.
    getSkinData();
    this->repaint();
}

template <typename Base>
void SkinLinkedControl<Base>::paint()
{
    // Without an area there is nothing to render, and no buffer is asked for.
    if (this->width() <= 0 || this->height() <= 0)
        return;
    getSkinData();
    paintBuffered([this](Bitmap& buffer) {
        if (m_index == -1)
            paintDefault(buffer);
        else
            paintSkinned(buffer);
    });
}

template <typename Base>
void SkinLinkedControl<Base>::notification(tk::Component* component, tk::Operation operation)
{
    Base::notification(component, operation);
    if (operation != tk::Operation::Remove)
        return;
    // A store that goes takes the section with it: the control forgets what it took from it
    // at once, as a handler may delete the store while the control is busy.
    if (component == m_skinData) {
        // Cleared before the lookup, which would otherwise search the store that is going away.
        m_skinData = nullptr;
        getSkinData();
    }
    if (component == m_hintImageList)
        m_hintImageList = nullptr;
}

// The base's OnMouseEnter and OnMouseLeave may delete the control: its own do not run then.
template <typename Base>
void SkinLinkedControl<Base>::cmMouseEnter(tk::Message& message)
{
    // Must be created before the base call, since afterwards the control may no longer exist to be
    // watched.
    const tk::ComponentWatch<SkinLinkedControl> alive(this);
    Base::cmMouseEnter(message);
    if (alive && !this->hasState(tk::ComponentState::Designing))
        onMouseEnter(this);
}

template <typename Base>
void SkinLinkedControl<Base>::cmMouseLeave(tk::Message& message)
{
    const tk::ComponentWatch<SkinLinkedControl> alive(this);
    Base::cmMouseLeave(message);
    if (alive && !this->hasState(tk::ComponentState::Designing))
        onMouseLeave(this);
}

// The member definitions are in this source file, so a further base needs its own instantiation
// here to link.
template class SkinLinkedControl<tk::CustomControl>;
template class SkinLinkedControl<tk::GraphicControl>;
// Instantiating the class does not instantiate its member templates, so linkProperties is listed
// separately for each control class that uses it.
template std::vector<std::shared_ptr<const tk::PropertyInfo>>
SkinLinkedControl<tk::CustomControl>::linkProperties<SkinControl>();
template std::vector<std::shared_ptr<const tk::PropertyInfo>>
SkinLinkedControl<tk::GraphicControl>::linkProperties<GraphicSkinControl>();

} // namespace skin
