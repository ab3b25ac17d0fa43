/*
 * Registers the classes of the toolkit, data controls, engine core and skin controls before the
 * application's own three.
 */
#include "app/controls/AppClasses.h"

#include "app/controls/MessageDialog.h"
#include "app/controls/NumericEdit.h"
#include "app/controls/SceneViewer.h"

#include "engine/core/persistence/CoreClasses.h"
#include "skin/controls/SkinControlsClasses.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/data/controls/DataControlClasses.h"
#include "toolkit/gui/GuiClasses.h"

namespace app {

void registerAppClasses()
{
    // The initialiser of this static runs the list once, at the first call; later calls find it
    // set and register nothing again.
    static const bool registered = [] {
        tk::registerGuiClasses();
        tk::data::registerDataControlClasses();
        engine::registerCoreClasses();
        skin::registerSkinControlsClasses();
        tk::registerClasses({
            &NumericEdit::staticClassInfo(),
            &MessageDialog::staticClassInfo(),
            &SceneViewer::staticClassInfo(),
        });
        return true;
    }();
    (void)registered;
}

} // namespace app
