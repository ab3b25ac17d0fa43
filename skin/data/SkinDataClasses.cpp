/*
 * Makes the skin data classes known to the toolkit's class registry once per process, however many
 * times it is called.
 */
#include "skin/data/SkinDataClasses.h"

#include "skin/data/CompressedSkinList.h"
#include "skin/data/CompressedStoredSkin.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/SkinGraphicsClasses.h"
#include "toolkit/base/ClassRegistry.h"

namespace skin {

void registerSkinDataClasses()
{
    // The lambda runs on the first call only; the language makes concurrent callers wait for it.
    static const bool registered = [] {
        registerSkinGraphicsClasses();
        tk::registerClasses({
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
