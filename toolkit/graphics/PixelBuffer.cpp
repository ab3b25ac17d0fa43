/*
 * Stores pixels in memory as 8-bit palette indexes or as 24 or 32-bit blue, green, red bytes, and
 * converts between these forms. The row helpers read and write one pixel as a Color, and
 * converted() uses that as the common ground between formats.
 */
#include "toolkit/graphics/PixelBuffer.h"

#include "toolkit/graphics/GraphicError.h"

#include <cstring>

namespace tk {

PixelBuffer::PixelBuffer(int width, int height, PixelFormat format)
    : m_width(width), m_height(height), m_format(format == PixelFormat::Device ? PixelFormat::Bit32 : format)
{
    // The size is checked before the stride and byte count are computed from it. The storage
    // starts zeroed, so a new Bit32 buffer is fully transparent.
    checkPictureSize(width, height);
    if (bytesPerPixel(m_format) == 0)
        throwInvalidGraphic("pixels", "this pixel format has no storage");
    m_stride = rowStride(width, m_format);
    m_bytes.assign(static_cast<size_t>(m_stride) * static_cast<size_t>(height), 0);
    if (m_format == PixelFormat::Bit8)
        m_palette = standardPalette();
}

Color pixelInRow(const std::uint8_t* row, int x, PixelFormat format, const Palette& palette)
{
    switch (format) {
    case PixelFormat::Bit8: {
        const std::uint8_t index = row[x];
        // An index past the end of a short palette reads as black instead of reaching outside the
        // palette.
        if (index >= palette.size())
            return colors::Black;
        const PaletteEntry& entry = palette[index];
        return rgb(entry.red, entry.green, entry.blue);
    }
    case PixelFormat::Bit24: return rgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    default: return rgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    }
}

void setPixelInRow(std::uint8_t* row, int x, PixelFormat format, const Palette& palette, Color color)
{
    if (format == PixelFormat::Bit8) {
        row[x] = nearestPaletteIndex(palette, color);
        return;
    }
    // Only the three colour bytes are written; in a Bit32 row the alpha byte keeps its value.
    std::uint8_t* pixel = row + x * bytesPerPixel(format);
    pixel[0] = blueOf(color);
    pixel[1] = greenOf(color);
    pixel[2] = redOf(color);
}

PixelBuffer PixelBuffer::converted(PixelFormat format) const
{
    PixelBuffer result(m_width, m_height, format);
    // Compares with the result's format, not the requested one, because the constructor turns
    // Device into Bit32. The palette is copied too, since the indexes mean nothing without it.
    if (result.m_format == m_format) {
        std::memcpy(result.bits(), bits(), m_bytes.size());
        result.m_palette = m_palette;
        return result;
    }
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* target = result.scanLine(y);
        for (int x = 0; x < m_width; ++x) {
            // Both formats begin with the same three colour bytes, so dropping alpha needs no trip
            // through Color.
            if (m_format == PixelFormat::Bit32 && result.m_format == PixelFormat::Bit24)
                std::memcpy(target + x * 3, scanLine(y) + x * 4, 3);
            else {
                result.setPixel(x, y, pixel(x, y));
                // The source has no alpha, and setPixel does not supply one, so the zeroed byte
                // would leave the pixel transparent.
                if (result.m_format == PixelFormat::Bit32)
                    target[x * 4 + 3] = 255;
            }
        }
    }
    return result;
}

Palette standardPalette()
{
    Palette palette;
    palette.reserve(256);
    // Six levels per channel in steps of 51 (0, 51, ... 255) give 216 colours.
    for (int red = 0; red < 6; ++red)
        for (int green = 0; green < 6; ++green)
            for (int blue = 0; blue < 6; ++blue)
                palette.push_back({static_cast<std::uint8_t>(blue * 51), static_cast<std::uint8_t>(green * 51),
                                   static_cast<std::uint8_t>(red * 51), 0});
    // The remaining 40 entries are greys between black and white, from 255 / 41 = 6 up to 40 * 255
    // / 41 = 248; both ends are already among the 216 colours.
    for (int grey = 1; palette.size() < 256; ++grey) {
        const auto level = static_cast<std::uint8_t>(grey * 255 / 41);
        palette.push_back({level, level, level, 0});
    }
    return palette;
}

std::uint8_t nearestPaletteIndex(const Palette& palette, Color rgbColor)
{
    int best = 0;
    // Larger than any possible distance, which is at most 3 * 255 * 255 = 195075, so the first
    // entry is always taken. An empty palette gives 0.
    int bestDistance = 1 << 30;
    for (size_t i = 0; i < palette.size() && i < 256; ++i) {
        const int dr = palette[i].red - redOf(rgbColor);
        const int dg = palette[i].green - greenOf(rgbColor);
        const int db = palette[i].blue - blueOf(rgbColor);
        const int distance = dr * dr + dg * dg + db * db;
        // On a tie the lower index stays. In the standard palette (50, 50, 50) is at distance 3
        // from both entry 43 (level 51) and entry 223 (level 49), and 43 is chosen.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return static_cast<std::uint8_t>(best);
}

} // namespace tk
