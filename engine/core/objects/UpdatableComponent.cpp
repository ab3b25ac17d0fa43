/*
 * A change report climbs the ownership chain: an updatable component passes itself on, not the
 * original sender, and the climb ends at an owner of another kind or at none.
 */
#include "engine/core/objects/UpdatableComponent.h"

#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& UpdatableComponent::staticClassInfo()
{
    static const tk::ClassInfo info("TGLUpdateAbleComponent", &CadencedComponent::staticClassInfo(), {},
        ownedFactoryOf<UpdatableComponent>());
    return info;
}

void UpdatableComponent::notifyChange(tk::Persistent*)
{
    if (auto* parent = dynamic_cast<UpdatableComponent*>(owner()))
        parent->notifyChange(this);
}

} // namespace engine
