/*
 * Hands the class descriptions of the skinned form components to the toolkit's registry, after the
 * skin data classes have been registered.
 */
#include "skin/forms/FormsClasses.h"

#include "skin/data/SkinDataClasses.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/mdi/MdiTabsBar.h"
#include "skin/forms/dialog/MessageDialog.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/forms/tray/TrayIcon.h"
#include "toolkit/base/ClassRegistry.h"

namespace skin {

void registerSkinFormsClasses()
{
    // The lambda runs when the static is first initialised, so later calls skip it and a
    // concurrent first call waits for it to finish.
    static const bool registered = [] {
        registerSkinDataClasses();
        tk::registerClasses(
            { &FormController::staticClassInfo(), &MessageDialog::staticClassInfo(), &TrayIcon::staticClassInfo(),
                &MdiTabsBar::staticClassInfo(), &SkinHint::staticClassInfo(), &SkinMainMenuBar::staticClassInfo() });
        return true;
    }();
    (void)registered;
}

} // namespace skin
