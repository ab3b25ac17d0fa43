/*
 * Builds the class description of an abstract component on first use; it names no factory, as
 * coordinateChanged() is still pure virtual.
 */
#include "engine/core/objects/CoordinatesUpdatableComponent.h"

#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& CoordinatesUpdatableComponent::staticClassInfo()
{
    static const tk::ClassInfo info("TGLCoordinatesUpdateAbleComponent", &UpdatableComponent::staticClassInfo(), {});
    return info;
}

} // namespace engine
