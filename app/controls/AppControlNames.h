#pragma once
// The names the application's placeholder controls store in layouts: the enumeration
// values of their published properties and the message dialog's captions and buttons.

#include "toolkit/base/Properties.h"

#include <string>
#include <vector>

namespace app {

struct DialogButtonName {
    std::string name;      // the button control's Name in the dialog
    std::wstring caption;  // its caption, with the accelerator mark
    int modalResult;
};

struct DialogTypeName {
    std::wstring caption;
    int systemIcon; // the IDI_ number of the icon shown, 0 for none
};

struct AppControlNames {
    tk::EnumNames valueType;
    // Indexed by MessageDialog::Type and MessageDialog::Button.
    std::vector<DialogTypeName> dialogTypes;
    std::vector<DialogButtonName> dialogButtons;
};

const AppControlNames& appControlNames();

} // namespace app
