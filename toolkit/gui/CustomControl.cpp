/*
 * Turns a window's request to paint into a call of the virtual paint(), with the canvas on the
 * given context meanwhile.
 */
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

void CustomControl::paint() {}

void CustomControl::paintWindow(HDC dc)
{
    m_canvas.paintOn(dc, [this] { paint(); });
}

} // namespace tk
