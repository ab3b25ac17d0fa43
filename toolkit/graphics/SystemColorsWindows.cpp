#include "toolkit/graphics/Color.h"

#include <windows.h>

namespace tk {

Color systemColor(int index)
{
    return static_cast<Color>(GetSysColor(index) & 0xFFFFFF);
}

} // namespace tk
