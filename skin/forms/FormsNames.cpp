#include "skin/forms/FormsNames.h"

namespace skin {

const FormsNames& formsNames()
{
    static const FormsNames names {
        .borderIcon = { "biSystemMenu", "biMinimize", "biMaximize", "biRollUp", "biMinimizeToTray" },
        .positionInMonitor = { "bspDefault", "bspScreenCenter", "bspDesktopCenter" },
        .clientInactiveEffect = { "bsieSemiTransparent", "bsieBlur" },
    };
    return names;
}

} // namespace skin
