/*
 * Registers the ribbon's component classes with the toolkit, after those of the controls and
 * forms.
 */
#include "skin/ribbon/RibbonClasses.h"

#include "skin/controls/SkinControlsClasses.h"
#include "skin/forms/FormsClasses.h"
#include "skin/ribbon/AppButton.h"
#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/AppMenuPage.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonPage.h"
#include "toolkit/base/ClassRegistry.h"

namespace skin {

void registerRibbonClasses()
{
    // The static's initializer runs on the first call only, so repeated calls are harmless; if it
    // throws, the next call tries again.
    static const bool registered = [] {
        registerSkinControlsClasses();
        registerSkinFormsClasses();
        tk::registerClasses({ &Ribbon::staticClassInfo(), &RibbonPage::staticClassInfo(), &AppButton::staticClassInfo(),
            &AppMenu::staticClassInfo(), &AppMenuPage::staticClassInfo() });
        return true;
    }();
    (void)registered;
}

} // namespace skin
