/*
 * Sends a part's change to its owner first and to its own event handler second, and holds both
 * back while the update depth is above zero. Nothing records whether a change came in during a
 * bracket, so closing the outermost one reports even when nothing changed.
 */
#include "engine/core/objects/UpdatableObject.h"

#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/UpdatableComponent.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

namespace engine {

const tk::ClassInfo& UpdatableObject::staticClassInfo()
{
    static const tk::ClassInfo info("TGLUpdateAbleObject", &tk::Persistent::staticClassInfo(), {},
        ownedFactoryOf<UpdatableObject>());
    return info;
}

UpdatableObject::UpdatableObject(tk::Persistent* owner)
    : m_owner(owner)
{
}

void UpdatableObject::notifyChange(tk::Persistent*)
{
    if (m_updating != 0)
        return;
    if (auto* object = dynamic_cast<UpdatableObject*>(m_owner))
        object->notifyChange(this);
    else if (auto* component = dynamic_cast<UpdatableComponent*>(m_owner))
        component->notifyChange(this);
    onNotifyChange(this);
}

void UpdatableObject::endUpdate()
{
    TK_ASSERT(m_updating > 0, "Assertion failure");
    // With two nested brackets the depth goes 2, 1, 0 and just the second call notifies. The depth
    // must already be 0 by then, or notifyChange would return at its own check.
    if (--m_updating == 0)
        notifyChange(this);
}

} // namespace engine
