#pragma once

#include "toolkit/graphics/PixelBuffer.h"
#include "toolkit/base/Rect.h"

#include <windows.h>

namespace tk {

// A BITMAPINFO with room for a full palette, describing top-down rows.
struct DibInfo {
    BITMAPINFOHEADER header{};
    RGBQUAD colors[256]{};

    DibInfo(int width, int height, PixelFormat format, const Palette& palette);
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// A DIB section of the given shape; bits receives its rows. Throws InvalidGraphic when GDI
// refuses it.
HBITMAP createDibSection(int width, int height, PixelFormat format, const Palette& palette, void** bits);

// Draws pixels stretched over rect: Bit32 pixels blend by their straight alpha, the other
// formats are copied.
void drawPixels(HDC dc, const Rect& rect, const PixelBuffer& pixels);

} // namespace tk
