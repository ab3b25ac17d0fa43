/*
 * Sizes stored pixels and their padded rows.
 */
#include "toolkit/graphics/PixelFormat.h"

namespace tk {

int bytesPerPixel(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Bit8: return 1;
    case PixelFormat::Bit24: return 3;
    case PixelFormat::Bit32:
    case PixelFormat::Device: return 4;
    default: return 0;
    }
}

int rowStride(int width, PixelFormat format)
{
    // Adding 3 and clearing two bits rounds up: three Bit24 pixels take 9 bytes, so 12.
    return (width * bytesPerPixel(format) + 3) & ~3;
}

} // namespace tk
