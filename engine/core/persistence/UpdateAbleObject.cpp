/*
 * Passes a change notice from an object up to its owner, then to its own hook. Notices are dropped
 * while m_updating is non-zero; the endUpdate that brings it back to zero sends one for the whole
 * batch.
 */
#include "engine/core/persistence/UpdateAbleObject.h"

#include "engine/core/persistence/UpdateAbleComponent.h"
#include "toolkit/base/Exception.h"

namespace engine {

UpdateAbleObject::UpdateAbleObject(tk::Persistent* owner)
    : m_owner(owner)
{
}

void UpdateAbleObject::notifyChange(tk::Persistent*)
{
    if (m_updating != 0)
        return;
    // A null owner, or one of neither type, fails both casts and is skipped.
    if (auto* object = dynamic_cast<UpdateAbleObject*>(m_owner))
        object->notifyChange(this);
    else if (auto* component = dynamic_cast<UpdateAbleComponent*>(m_owner))
        component->notifyChange(this);
    onNotifyChange(this);
}

void UpdateAbleObject::endUpdate()
{
    TK_ASSERT(m_updating > 0, "Assertion failure");
    if (--m_updating == 0)
        notifyChange(this);
}

} // namespace engine
