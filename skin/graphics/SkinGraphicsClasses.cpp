/*
 * Registers the skin graphics classes from the initializer of a static local, which the language
 * runs once, even when several threads call together.
 */
#include "skin/graphics/SkinGraphicsClasses.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/BitmapLink.h"
#include "toolkit/base/ClassRegistry.h"

namespace skin {

void registerSkinGraphicsClasses()
{
    static const bool registered = [] {
        tk::registerClasses({
            &Bitmap::staticClassInfo(),
            &BitmapLink::staticClassInfo(),
        });
        return true;
    }();
    (void)registered;
}

} // namespace skin
