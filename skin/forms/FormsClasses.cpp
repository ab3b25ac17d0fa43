#include "skin/forms/FormsClasses.h"

#include "skin/data/SkinDataClasses.h"
#include "skin/forms/FormController.h"
#include "skin/forms/MdiTabsBar.h"
#include "skin/forms/MessageDialog.h"
#include "skin/forms/SkinHint.h"
#include "skin/forms/TrayIcon.h"
#include "toolkit/base/ClassRegistry.h"

namespace skin {

void registerSkinFormsClasses()
{
    static const bool registered = [] {
        registerSkinDataClasses();
        tk::registerClasses(
            { &FormController::staticClassInfo(), &MessageDialog::staticClassInfo(), &TrayIcon::staticClassInfo(),
                &MdiTabsBar::staticClassInfo(), &SkinHint::staticClassInfo() });
        return true;
    }();
    (void)registered;
}

} // namespace skin
