/*
 * Turns a decoded PNG into a skin bitmap, joining the blue, green, red byte triples and the
 * separate alpha plane into 32-bit pixels.
 */
#include "skin/graphics/PngBitmap.h"

#include "skin/graphics/Bitmap.h"
#include "toolkit/graphics/PngImage.h"

namespace skin {

void assignPngToBitmap(Bitmap& bitmap, const tk::PngImage& png)
{
    bitmap.setSize(png.width(), png.height());
    // Stops when the bitmap did not take the picture's size, since the loops would then write
    // outside its rows.
    if (bitmap.width() != png.width() || bitmap.height() != png.height())
        return;
    for (int y = 0; y < png.height(); ++y) {
        const std::uint8_t* colors = png.scanLine(y);
        const std::uint8_t* alpha = png.alphaScanLine(y);
        Color* pixels = bitmap.scanLine(y);
        for (int x = 0; x < png.width(); ++x) {
            const std::uint8_t* bgr = colors + 3 * x;
            pixels[x] = packArgb(bgr[2], bgr[1], bgr[0], alpha ? alpha[x] : 255);
        }
    }
    bitmap.checkAlphaBlend();
}

} // namespace skin
