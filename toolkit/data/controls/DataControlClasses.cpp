/*
 * Registers the data-bound control classes through a static local's initializer, which C++ runs
 * once even with concurrent callers; the GUI and data classes go in first, and later calls skip
 * the whole block.
 */
#include "toolkit/data/controls/DataControlClasses.h"

#include "toolkit/base/ClassRegistry.h"
#include "toolkit/data/DataClasses.h"
#include "toolkit/data/controls/DataGrid.h"
#include "toolkit/data/controls/DataNavigator.h"
#include "toolkit/gui/GuiClasses.h"

namespace tk::data {

void registerDataControlClasses()
{
    static const bool registered = [] {
        registerGuiClasses();
        registerDataClasses();
        registerClasses({
            &DataGrid::staticClassInfo(),
            &Column::staticClassInfo(),
            &DataNavigator::staticClassInfo(),
        });
        return true;
    }();
    (void)registered;
}

} // namespace tk::data
