/*
 * Checks raw bitmap pixels and copies them into a tightly packed, top-down RGB array, so that
 * later code needs no knowledge of stride, row order or padding.
 */
#include "toolkit/document/Picture.h"

#include "toolkit/base/Exception.h"

#include <cmath>
#include <limits>

namespace tk::doc {

namespace {

// Large enough for any screen, small enough that width * height * 4 cannot overflow.
constexpr int maximumSide = 1 << 15;

void check(bool condition, const std::string& source, const std::string& problem)
{
    if (!condition)
        throw Exception("Picture " + source + ": " + problem);
}

} // namespace

Picture::Picture(const PixelData& pixels, const std::string& source, double pixelsPerInch)
    : m_width(pixels.width), m_height(pixels.height), m_pixelsPerInch(pixelsPerInch)
{
    // This check comes first because the later ones convert the sizes to unsigned and divide by
    // the row count.
    check(pixels.width > 0 && pixels.height > 0 && pixels.width <= maximumSide && pixels.height <= maximumSide,
          source, "size " + std::to_string(pixels.width) + "x" + std::to_string(pixels.height) + " is not supported");
    check(pixels.bitsPerPixel == 24 || pixels.bitsPerPixel == 32, source,
          std::to_string(pixels.bitsPerPixel) + " bits per pixel are not supported (24 or 32 are)");
    check(std::isfinite(pixelsPerInch) && pixelsPerInch > 0, source, "resolution is not positive");
    const std::size_t pixelBytes = static_cast<std::size_t>(pixels.bitsPerPixel / 8);
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * pixelBytes;
    check(pixels.stride >= rowBytes, source, "rows are shorter than the width");
    const std::size_t rows = static_cast<std::size_t>(pixels.height);
    // The first test keeps the multiplication in the second from wrapping round. The last row may
    // lack its padding: two rows of 9 bytes with a stride of 12 need 21 bytes, not 24.
    check(pixels.stride <= (std::numeric_limits<std::size_t>::max() - rowBytes) / rows
              && pixels.bytes.size() >= pixels.stride * (rows - 1) + rowBytes,
          source, "pixel data is truncated");

    m_rgb.resize(rowBytes / pixelBytes * 3 * rows);
    auto out = m_rgb.begin();
    for (std::size_t y = 0; y < rows; ++y) {
        // In a bottom-up bitmap of three rows, output row 0 is read from stored row 2.
        const std::size_t row = pixels.topDown ? y : rows - 1 - y;
        const std::uint8_t* in = pixels.bytes.data() + row * pixels.stride;
        // Stepping by pixelBytes skips the fourth byte at 32 bits per pixel.
        for (int x = 0; x < pixels.width; ++x, in += pixelBytes) {
            *out++ = in[2];
            *out++ = in[1];
            *out++ = in[0];
        }
    }
}

} // namespace tk::doc
