/*
 * Passes a change to an UpdateAbleComponent owner; without one, the notice ends here.
 */
#include "engine/core/persistence/UpdateAbleComponent.h"

namespace engine {

void UpdateAbleComponent::notifyChange(tk::Persistent*)
{
    if (auto* parent = dynamic_cast<UpdateAbleComponent*>(owner()))
        parent->notifyChange(this);
}

} // namespace engine
