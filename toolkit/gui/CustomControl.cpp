#include "toolkit/gui/CustomControl.h"

#include "toolkit/base/ClassInfo.h"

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
    const int saved = SaveDC(dc);
    try {
        paint(dc);
    } catch (...) {
        RestoreDC(dc, saved);
        throw;
    }
    RestoreDC(dc, saved);
}

} // namespace tk
