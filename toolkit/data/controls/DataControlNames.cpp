#include "toolkit/data/controls/DataControlNames.h"

#include "toolkit/base/ClassRegistry.h"
#include "toolkit/data/DataClasses.h"
#include "toolkit/data/controls/DataGrid.h"
#include "toolkit/data/controls/DataNavigator.h"

namespace tk::data {

const DataControlNames& dataControlNames()
{
    // Indexed by GridOption, NavigatorButton and ColumnAlignment.
    static const DataControlNames names {
        .gridOptions = { "dgEditing", "dgAlwaysShowEditor", "dgTitles", "dgIndicator", "dgColumnResize", "dgColLines",
            "dgRowLines", "dgTabs", "dgRowSelect", "dgAlwaysShowSelection", "dgConfirmDelete", "dgCancelOnExit",
            "dgMultiSelect", "dgTitleClick", "dgTitleHotTrack" },
        .navigatorButtons = { "nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert", "nbDelete", "nbEdit", "nbPost",
            "nbCancel", "nbRefresh" },
        .alignment = { "taLeftJustify", "taRightJustify", "taCenter" },
    };
    return names;
}

void registerDataControlClasses()
{
    static const bool registered = [] {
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
