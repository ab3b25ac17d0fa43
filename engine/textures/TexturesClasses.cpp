#include "engine/textures/TexturesClasses.h"

#include "engine/core/persistence/CoreClasses.h"

namespace engine {

void registerTexturesClasses()
{
    static const bool registered = [] {
        registerCoreClasses();
        return true;
    }();
    (void)registered;
}

} // namespace engine
