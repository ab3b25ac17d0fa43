#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tk::doc {

// Pixels as a device-independent bitmap holds them: rows of blue, green, red (and a fourth,
// unused byte at 32 bits per pixel), `stride` bytes apart, the bottom row first unless
// `topDown` says otherwise.
struct PixelData {
    int width { 0 };
    int height { 0 };
    int bitsPerPixel { 24 };
    std::size_t stride { 0 };
    bool topDown { false };
    std::span<const std::uint8_t> bytes;
};

// A picture placed in a document: RGB pixels and the resolution at which it was shown, which
// gives its size on the page.
class Picture {
public:
    static constexpr double screenPixelsPerInch = 96.0;

    // Copies the pixels; malformed pixel data raises an exception that names `source`.
    Picture(const PixelData& pixels, const std::string& source, double pixelsPerInch = screenPixelsPerInch);

    int width() const { return m_width; }
    int height() const { return m_height; }
    double pixelsPerInch() const { return m_pixelsPerInch; }
    // Top row first, three bytes (red, green, blue) per pixel, no padding.
    const std::vector<std::uint8_t>& rgb() const { return m_rgb; }

    // Its size on the page in points.
    double widthInPoints() const { return m_width * 72.0 / m_pixelsPerInch; }
    double heightInPoints() const { return m_height * 72.0 / m_pixelsPerInch; }

private:
    int m_width { 0 };
    int m_height { 0 };
    double m_pixelsPerInch { screenPixelsPerInch };
    std::vector<std::uint8_t> m_rgb;
};

} // namespace tk::doc
