#include "skin/controls/SkinControlsClasses.h"

#ifdef _WIN32
#include "skin/controls/NumericEdit.h"
#endif

#include "skin/graphics/SkinGraphicsClasses.h"
#include "toolkit/base/ClassRegistry.h"

namespace skin {

void registerSkinControlsClasses()
{
    static const bool registered = [] {
        registerSkinGraphicsClasses();
        tk::registerClasses({
#ifdef _WIN32
            &NumericEdit::staticClassInfo(),
#endif
        });
        return true;
    }();
    (void)registered;
}

} // namespace skin
