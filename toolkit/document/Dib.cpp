/*
 * Decodes a packed bitmap with the graphics library and hands its pixels to Picture.
 */
#include "toolkit/document/Dib.h"

#include "toolkit/graphics/BmpCodec.h"

namespace tk::doc {

Picture pictureFromDib(std::span<const std::uint8_t> dib, const std::string& source, double pixelsPerInch)
{
    PixelBuffer pixels = decodeDib(dib, source);
    // Picture takes only 24 or 32 bits per pixel, so 8-bit pixels are widened first.
    if (pixels.format() == PixelFormat::Bit8)
        pixels = pixels.converted(PixelFormat::Bit24);
    PixelData data;
    data.width = pixels.width();
    data.height = pixels.height();
    data.bitsPerPixel = bytesPerPixel(pixels.format()) * 8;
    data.stride = static_cast<std::size_t>(pixels.stride());
    data.topDown = true;
    // The span borrows from pixels, which must live until Picture has copied it.
    data.bytes = std::span(pixels.bits(), pixels.byteSize());
    return Picture(data, source, pixelsPerInch);
}

} // namespace tk::doc
