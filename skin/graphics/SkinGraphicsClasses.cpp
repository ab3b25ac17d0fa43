#include "skin/graphics/SkinGraphicsClasses.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/BitmapLink.h"
#include "skin/graphics/CompressedSkinList.h"
#include "skin/graphics/CompressedStoredSkin.h"
#include "skin/graphics/ResourceStrings.h"
#include "skin/graphics/SkinData.h"
#include "toolkit/base/ClassRegistry.h"

namespace skin {

void registerSkinGraphicsClasses()
{
    static const bool registered = [] {
        tk::registerClasses({
            &Bitmap::staticClassInfo(),
            &BitmapLink::staticClassInfo(),
            &ResourceStrings::staticClassInfo(),
            &SkinData::staticClassInfo(),
            &CompressedStoredSkin::staticClassInfo(),
            &CompressedSkinList::staticClassInfo(),
        });
        return true;
    }();
    (void)registered;
}

} // namespace skin
