#pragma once
// The names the form controller stores in layouts: the values of its enumerations. Class
// names are defined beside their classes; the classes a layout may create are listed in
// FormsClasses.cpp.

#include "toolkit/base/Properties.h"

namespace skin {

struct FormsNames {
    tk::EnumNames borderIcon;
    tk::EnumNames positionInMonitor;
    tk::EnumNames clientInactiveEffect;
};

const FormsNames& formsNames();

} // namespace skin
