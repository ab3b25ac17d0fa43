#pragma once
// Converts the toolkit's stored colours to the RGB values GDI takes.

#include "toolkit/gui/Control.h"

namespace tk {

// System colours (top byte 0xFF) are looked up, the "default" colour is the button face;
// plain colours pass unchanged.
inline Color colorToRgb(Color color)
{
    if (color == 0x20000000)
        return static_cast<Color>(GetSysColor(COLOR_BTNFACE));
    if (color < 0)
        return static_cast<Color>(GetSysColor(color & 0xFF));
    return color & 0x00FFFFFF;
}

} // namespace tk
