#pragma once

#include "engine/core/objects/UpdatableObject.h"

namespace engine {

// Stores a property's new value and reports the change (an updatable object or a scene
// object, as its own sender); a value equal to the stored one changes nothing and reports
// nothing.
template <typename Object, typename T>
void setAndNotify(Object& object, T& field, T value)
{
    if (field == value)
        return;
    field = value;
    object.notifyChange(static_cast<tk::Persistent*>(&object));
}

} // namespace engine
