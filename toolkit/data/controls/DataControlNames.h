#pragma once
// The names the data-bound controls store in layouts: the members of the grid's options
// and of the navigator's button set, and the registration of every class a layout may
// create.

#include "toolkit/base/Properties.h"

namespace tk::data {

struct DataControlNames {
    EnumNames gridOptions;
    EnumNames navigatorButtons;
    EnumNames alignment;
};

const DataControlNames& dataControlNames();

// Registers the grid, its columns, the navigator and the data source (once; later calls
// do nothing).
void registerDataControlClasses();

} // namespace tk::data
