#include "toolkit/gui/GraphicControl.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/gui/SavedDC.h"
#include "toolkit/gui/WinControl.h"

namespace tk {

const ClassInfo& GraphicControl::staticClassInfo()
{
    static const ClassInfo info("TGraphicControl", &Control::staticClassInfo(), {});
    return info;
}

GraphicControl::GraphicControl(Component* owner)
    : Control(owner)
{
}

void GraphicControl::paint(HDC) {}

void GraphicControl::wmPaint(Message& message)
{
    if (message.wParam) {
        HDC dc = reinterpret_cast<HDC>(message.wParam);
        SavedDC saved(dc);
        paint(dc);
    }
    message.result = 0;
}

void GraphicControl::cmVisibleChanged(Message& message)
{
    invalidate();
    defaultHandler(message);
}

} // namespace tk
