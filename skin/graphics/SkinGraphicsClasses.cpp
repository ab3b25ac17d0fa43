#include "skin/graphics/SkinGraphicsClasses.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/BitmapLink.h"
#include "skin/graphics/ResourceStrings.h"
#include "toolkit/base/ClassRegistry.h"

namespace skin {

void registerSkinGraphicsClasses()
{
    static const bool registered = [] {
        tk::registerClasses({
            &Bitmap::staticClassInfo(),
            &BitmapLink::staticClassInfo(),
            &ResourceStrings::staticClassInfo(),
        });
        return true;
    }();
    (void)registered;
}

} // namespace skin
