#include "toolkit/graphics/Bitmap.h"

#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/DibSurface.h"

namespace tk {

HBITMAP Bitmap::handle()
{
    return static_cast<DibSurface&>(*m_surface).handle();
}

Canvas& Bitmap::canvas()
{
    return static_cast<DibSurface&>(*m_surface).canvas();
}

void Bitmap::draw(Canvas& canvas, const Rect& rect) const
{
    const HDC target = canvas.handle();
    const HDC source = static_cast<DibSurface&>(*m_surface).dc();
    if (transparent()) {
        TransparentBlt(target, rect.left, rect.top, rect.width(), rect.height(), source, 0, 0, m_width, m_height,
                       static_cast<UINT>(colorToRgb(transparentColor())));
        return;
    }
    SetStretchBltMode(target, COLORONCOLOR);
    StretchBlt(target, rect.left, rect.top, rect.width(), rect.height(), source, 0, 0, m_width, m_height,
               canvas.copyMode());
}

} // namespace tk
