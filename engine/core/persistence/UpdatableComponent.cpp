/*
 * Passes a change to an UpdatableComponent owner, naming itself as the sender.
 */
#include "engine/core/persistence/UpdatableComponent.h"

namespace engine {

void UpdatableComponent::notifyChange(tk::Persistent*)
{
    if (auto* parent = dynamic_cast<UpdatableComponent*>(owner()))
        parent->notifyChange(this);
}

} // namespace engine
