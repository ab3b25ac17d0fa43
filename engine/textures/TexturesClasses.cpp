#include "engine/textures/TexturesClasses.h"

#include "engine/core/persistence/CoreClasses.h"
#include "engine/textures/Material.h"
#include "toolkit/base/ClassRegistry.h"

namespace engine {

void registerTexturesClasses()
{
    static const bool registered = [] {
        registerCoreClasses();
        tk::registerClasses({
            &FaceProperties::staticClassInfo(),
            &DepthProperties::staticClassInfo(),
            &BlendingParameters::staticClassInfo(),
            &Material::staticClassInfo(),
        });
        return true;
    }();
    (void)registered;
}

} // namespace engine
