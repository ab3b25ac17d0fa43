/*
 * Describes CoordinatesUpdatableComponent under the class name TGLCoordinatesUpdateAbleComponent,
 * derived from UpdatableComponent; unlike the list classes, it passes no factory.
 */
#include "engine/core/persistence/CoordinatesUpdatableComponent.h"

#include "engine/core/persistence/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& CoordinatesUpdatableComponent::staticClassInfo()
{
    static const tk::ClassInfo info("TGLCoordinatesUpdateAbleComponent", &UpdatableComponent::staticClassInfo(), {});
    return info;
}

} // namespace engine
