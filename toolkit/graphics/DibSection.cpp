/*
 * Wraps pixel rows in GDI bitmap descriptions and draws them on a device context. DibInfo builds
 * the header and colour table used both by createDibSection and by StretchDIBits. drawPixels
 * chooses the path by format: Bit32 pixels go through a temporary premultiplied DIB section and
 * AlphaBlend, while the others are stretched straight from the buffer's own rows.
 */
#include "toolkit/graphics/DibSection.h"

#include "toolkit/graphics/GraphicError.h"

#include <algorithm>
#include <cstring>

namespace tk {

DibInfo::DibInfo(int width, int height, PixelFormat format, const Palette& palette)
{
    header.biSize = sizeof header;
    header.biWidth = width;
    // A negative biHeight tells GDI that row 0 is the top one; a positive value would turn the
    // picture upside down.
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bytesPerPixel(format) * 8);
    header.biCompression = BI_RGB;
    if (format == PixelFormat::Bit8) {
        // Entries past 256 are dropped because colors has no room for them. With an empty palette
        // biClrUsed stays 0, which GDI reads as a full table of 256, here all black.
        const size_t count = std::min<size_t>(palette.size(), 256);
        header.biClrUsed = static_cast<DWORD>(count);
        for (size_t i = 0; i < count; ++i)
            colors[i] = {palette[i].blue, palette[i].green, palette[i].red, 0};
    }
}

HBITMAP createDibSection(int width, int height, PixelFormat format, const Palette& palette, void** bits)
{
    const DibInfo info(width, height, format, palette);
    HBITMAP bitmap = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, bits, nullptr, 0);
    if (!bitmap)
        throwInvalidGraphic("bitmap", "out of system resources for a " + std::to_string(width) + " x " +
                                          std::to_string(height) + " bitmap");
    return bitmap;
}

namespace {

// AlphaBlend takes premultiplied colours from a 32-bit bitmap in a device context.
void blendPixels(HDC dc, const Rect& rect, const PixelBuffer& pixels)
{
    void* bits = nullptr;
    HBITMAP bitmap = createDibSection(pixels.width(), pixels.height(), PixelFormat::Bit32, {}, &bits);
    auto* target = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < pixels.height(); ++y) {
        const std::uint8_t* source = pixels.scanLine(y);
        std::uint8_t* row = target + static_cast<size_t>(y) * pixels.stride();
        for (int x = 0; x < pixels.width() * 4; x += 4) {
            const int alpha = source[x + 3];
            // Adding 127 rounds to the nearest value: a channel of 200 at alpha 200 gives 40127 /
            // 255 = 157, where plain division would give 156.
            for (int channel = 0; channel < 3; ++channel)
                row[x + channel] = static_cast<std::uint8_t>((source[x + channel] * alpha + 127) / 255);
            row[x + 3] = static_cast<std::uint8_t>(alpha);
        }
    }
    HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ original = SelectObject(memory, bitmap);
    // The constant alpha of 255 leaves the strength of the blend to each pixel's own alpha.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, rect.left, rect.top, rect.width(), rect.height(), memory, 0, 0, pixels.width(), pixels.height(), blend);
    // GDI does not delete a bitmap that is still selected, so the original goes back before the
    // clean-up.
    SelectObject(memory, original);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

} // namespace

void drawPixels(HDC dc, const Rect& rect, const PixelBuffer& pixels)
{
    if (pixels.empty())
        return;
    if (pixels.format() == PixelFormat::Bit32) {
        blendPixels(dc, rect, pixels);
        return;
    }
    const DibInfo info(pixels.width(), pixels.height(), pixels.format(), pixels.palette());
    // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining them
    // bitwise. The mode stays set on the caller's context afterwards.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, rect.left, rect.top, rect.width(), rect.height(), 0, 0, pixels.width(), pixels.height(),
                  pixels.bits(), info.info(), DIB_RGB_COLORS, SRCCOPY);
}

} // namespace tk
