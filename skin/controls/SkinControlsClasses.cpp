#include "skin/controls/SkinControlsClasses.h"

#include "skin/graphics/SkinGraphicsClasses.h"
#include "toolkit/base/ClassRegistry.h"

namespace skin {

void registerSkinControlsClasses()
{
    static const bool registered = [] {
        registerSkinGraphicsClasses();
        tk::registerClasses({
        });
        return true;
    }();
    (void)registered;
}

} // namespace skin
