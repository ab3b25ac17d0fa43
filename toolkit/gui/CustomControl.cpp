#include "toolkit/gui/CustomControl.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/gui/SavedDC.h"

namespace tk {

const ClassInfo& CustomControl::staticClassInfo()
{
    static const ClassInfo info("TCustomControl", &WinControl::staticClassInfo(), {});
    return info;
}

CustomControl::CustomControl(Component* owner)
    : WinControl(owner)
{
}

void CustomControl::paint(HDC) {}

void CustomControl::paintWindow(HDC dc)
{
    SavedDC saved(dc);
    paint(dc);
}

} // namespace tk
