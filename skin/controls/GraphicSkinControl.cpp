#include "skin/controls/GraphicSkinControl.h"

#include "skin/controls/SkinControlNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"

namespace skin {

const tk::ClassInfo& GraphicSkinControl::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::graphicSkinControlClass),
        &tk::GraphicControl::staticClassInfo(), linkProperties<GraphicSkinControl>());
    return info;
}

GraphicSkinControl::GraphicSkinControl(tk::Component* owner)
    : SkinLinkedControl(owner)
{
    // The control covers its rectangle whole; a transparent one clears this.
    setStyle(tk::ControlStyle::Opaque, true);
}

void GraphicSkinControl::paintBuffered(const std::function<void(Bitmap&)>& render)
{
    Bitmap buffer;
    buffer.setSize(width(), height());
    // The rendering may run handlers that delete the control.
    const tk::ComponentWatch<GraphicSkinControl> alive(this);
    render(buffer);
    // A render may resize the buffer (a fixed section draws at its own size).
    if (alive)
        BitBlt(canvas().handle(), 0, 0, buffer.width(), buffer.height(), buffer.dc(), 0, 0, SRCCOPY);
}

// GraphicSkinCustomControl -------------------------------------------------------------------

const tk::ClassInfo& GraphicSkinCustomControl::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::graphicSkinCustomControlClass),
        &GraphicSkinControl::staticClassInfo(), ninePartProperties<GraphicSkinCustomControl>());
    return info;
}

GraphicSkinCustomControl::GraphicSkinCustomControl(tk::Component* owner)
    : NinePartControl(owner)
{
}

} // namespace skin
