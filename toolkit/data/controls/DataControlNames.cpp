/*
 * Holds the option, button and alignment names in one table, built on the first call and shared by
 * reference.
 */
#include "toolkit/data/controls/DataControlNames.h"

namespace tk::data {

// Position ties a name to its enumerator, so both orders must change together:
// ColumnAlignment::Right is 1 and therefore reads "taRightJustify".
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

} // namespace tk::data
