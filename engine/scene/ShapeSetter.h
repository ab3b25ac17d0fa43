#pragma once
// The setter of a value that shapes an object's drawing: stores a changed value and
// reports a structure change; an equal value changes and reports nothing.

#include "engine/scene/BaseSceneObject.h"

namespace engine {

template <typename T>
bool setShapeValue(BaseSceneObject& object, T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    object.structureChanged();
    return true;
}

} // namespace engine
