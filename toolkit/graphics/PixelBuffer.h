#pragma once

#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/PixelFormat.h"

#include <cstdint>
#include <vector>

namespace tk {

// One palette entry in the order a bitmap file stores it.
struct PaletteEntry {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
    bool operator==(const PaletteEntry&) const = default;
};

using Palette = std::vector<PaletteEntry>;

// One pixel of a row in a stored format, as an RGB colour (palette resolved), and setting it;
// a Bit32 pixel keeps its alpha, and a Bit8 pixel takes the nearest palette entry.
Color pixelInRow(const std::uint8_t* row, int x, PixelFormat format, const Palette& palette);
void setPixelInRow(std::uint8_t* row, int x, PixelFormat format, const Palette& palette, Color color);

// Pixels in device-independent layout, without a device: rows top first, each padded to
// four bytes; Bit24 stores B, G, R, Bit32 B, G, R, A and Bit8 an index into the palette.
// The decoders fill it, the encoders read it, and bitmaps copy it into their own storage.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, PixelFormat format);

    int width() const { return m_width; }
    int height() const { return m_height; }
    PixelFormat format() const { return m_format; }
    int stride() const { return m_stride; }
    bool empty() const { return m_width == 0 || m_height == 0; }

    std::uint8_t* scanLine(int y) { return m_bytes.data() + static_cast<size_t>(y) * m_stride; }
    const std::uint8_t* scanLine(int y) const { return m_bytes.data() + static_cast<size_t>(y) * m_stride; }
    std::uint8_t* bits() { return m_bytes.data(); }
    const std::uint8_t* bits() const { return m_bytes.data(); }
    size_t byteSize() const { return m_bytes.size(); }

    const Palette& palette() const { return m_palette; }
    void setPalette(Palette palette) { m_palette = std::move(palette); }

    Color pixel(int x, int y) const { return pixelInRow(scanLine(y), x, m_format, m_palette); }
    void setPixel(int x, int y, Color color) { setPixelInRow(scanLine(y), x, m_format, m_palette, color); }

    // A copy in another stored format: 24 -> 32 gets alpha 255, 32 -> 24 drops alpha, an
    // 8-bit target gets a fixed 256-colour palette.
    PixelBuffer converted(PixelFormat format) const;

private:
    int m_width = 0;
    int m_height = 0;
    PixelFormat m_format = PixelFormat::Bit32;
    int m_stride = 0;
    std::vector<std::uint8_t> m_bytes;
    Palette m_palette;
};

// A 256-colour palette of 6 x 7 x 6 levels plus greys, used when pixels go to 8 bits.
Palette standardPalette();
std::uint8_t nearestPaletteIndex(const Palette& palette, Color rgbColor);

} // namespace tk
