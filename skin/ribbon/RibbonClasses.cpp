#include "skin/ribbon/RibbonClasses.h"

#include "skin/forms/FormsClasses.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonPage.h"
#include "toolkit/base/ClassRegistry.h"

namespace skin {

void registerRibbonClasses()
{
    static const bool registered = [] {
        registerSkinFormsClasses();
        tk::registerClasses({ &Ribbon::staticClassInfo(), &RibbonPage::staticClassInfo() });
        return true;
    }();
    (void)registered;
}

} // namespace skin
