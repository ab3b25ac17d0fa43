/*
 * Connects a Bitmap to its DIB section on Windows and fills one from a module's resources. The
 * surface lends its device context for drawing, while resource bytes go through decodeDib and then
 * setPixels.
 */
#include "toolkit/graphics/Bitmap.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/BmpCodec.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/DibSurface.h"
#include "toolkit/graphics/GraphicError.h"

namespace tk {

HBITMAP Bitmap::handle()
{
    // The unchecked cast requires m_surface to be a DibSurface, as canvas() and draw() also do.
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
    // The colour-keyed copy takes no raster operation, so the canvas's copy mode affects opaque
    // bitmaps only.
    if (transparent()) {
        TransparentBlt(target, rect.left, rect.top, rect.width(), rect.height(), source, 0, 0, m_width, m_height,
                       static_cast<UINT>(colorToRgb(transparentColor())));
        return;
    }
    SetStretchBltMode(target, COLORONCOLOR);
    StretchBlt(target, rect.left, rect.top, rect.width(), rect.height(), source, 0, 0, m_width, m_height,
               canvas.copyMode());
}

void Bitmap::loadFromResourceName(HMODULE module, const std::wstring& name)
{
    const std::string source = "resource " + fromWide(name);
    HRSRC resource = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(2));
    HGLOBAL data = resource ? LoadResource(module, resource) : nullptr;
    const auto* bytes = data ? static_cast<const std::uint8_t*>(LockResource(data)) : nullptr;
    // A failed find, load or lock leaves bytes null, so one test covers all three.
    if (!bytes)
        throwInvalidGraphic(source, "no such bitmap resource");
    setPixels(decodeDib({ bytes, SizeofResource(module, resource) }, source));
}

} // namespace tk
