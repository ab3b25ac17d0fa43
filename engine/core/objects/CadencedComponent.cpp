/*
 * Builds the class description of CadencedComponent on first use, under tk::Component's, with a
 * factory that passes on the owner.
 */
#include "engine/core/objects/CadencedComponent.h"

#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& CadencedComponent::staticClassInfo()
{
    static const tk::ClassInfo info("TGLCadenceAbleComponent", &tk::Component::staticClassInfo(), {},
        ownedFactoryOf<CadencedComponent>());
    return info;
}

} // namespace engine
