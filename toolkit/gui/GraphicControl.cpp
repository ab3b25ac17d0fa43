/*
 * Draws a windowless control by lending its canvas the device context carried in wParam for one
 * paint() call; descendants override paint().
 */
#include "toolkit/gui/GraphicControl.h"

#include "toolkit/base/ClassInfo.h"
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

void GraphicControl::paint() {}

void GraphicControl::wmPaint(Message& message)
{
    // With a zero wParam nothing is drawn, but the message is still answered with 0.
    if (message.wParam)
        m_canvas.paintOn(reinterpret_cast<HDC>(message.wParam), [this] { paint(); });
    message.result = 0;
}

void GraphicControl::cmVisibleChanged(Message& message)
{
    invalidate();
    defaultHandler(message);
}

} // namespace tk
