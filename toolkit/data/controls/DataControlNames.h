#pragma once
// The names the data-bound controls store in layouts: the members of the grid's options
// and of the navigator's button set.

#include "toolkit/base/Properties.h"

namespace tk::data {

struct DataControlNames {
    EnumNames gridOptions;
    EnumNames navigatorButtons;
    EnumNames alignment;
};

const DataControlNames& dataControlNames();

} // namespace tk::data
