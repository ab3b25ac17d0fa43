#pragma once

#include "engine/core/persistence/UpdatableObject.h"

namespace engine {

// Stores a property's new value and reports the change; a value equal to the stored one
// changes nothing and reports nothing.
template <typename T>
void setAndNotify(UpdatableObject& object, T& field, T value)
{
    if (field == value)
        return;
    field = value;
    object.notifyChange(&object);
}

} // namespace engine
