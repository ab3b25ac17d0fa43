/*
 * Keeps a PNG picture as Bit24 rows and an optional alpha plane, and links it to the codec and to
 * other graphics. Loading and assigning replace both planes together with the stored colour type
 * and depth, then call changed(). The alpha plane being empty is the sole sign of a picture
 * without alpha, so the code that replaces the planes must keep it either empty or at width *
 * height bytes. Unlike the colour rows, alpha rows have no padding.
 */
#include "toolkit/graphics/PngImage.h"

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/GraphicError.h"
#include "toolkit/base/ClassInfo.h"

#include <algorithm>
#include <cstring>

namespace tk {

PngImage::PngImage(int width, int height, bool withAlpha)
    : m_colorType(withAlpha ? PngColorType::RgbAlpha : PngColorType::Rgb), m_colors(width, height, PixelFormat::Bit24)
{
    // Zero means fully transparent, so a new picture with alpha shows nothing until its alpha
    // bytes are set.
    if (withAlpha)
        m_alpha.assign(static_cast<size_t>(width) * height, 0);
}

const ClassInfo& PngImage::staticClassInfo()
{
    static const ClassInfo info("TPngImage", &Graphic::staticClassInfo(), {},
                                [](Component*) -> Persistent* { return new PngImage; });
    return info;
}

std::unique_ptr<Graphic> PngImage::clone() const
{
    return std::make_unique<PngImage>(*this);
}

void PngImage::resize(int width, int height)
{
    if (width == this->width() && height == this->height())
        return;
    PixelBuffer colors(width, height, PixelFormat::Bit24);
    // A picture without alpha gets a zero-length plane here, so hasAlpha() stays false after the
    // move below.
    std::vector<std::uint8_t> alpha(hasAlpha() ? static_cast<size_t>(width) * height : 0);
    const int rows = std::min(height, this->height());
    const int columns = std::min(width, this->width());
    for (int y = 0; y < rows; ++y) {
        // Rows are copied one by one because the strides differ: growing from width 3 to 5 changes
        // the stride from 12 to 16, with 9 bytes copied.
        std::memcpy(colors.scanLine(y), m_colors.scanLine(y), static_cast<size_t>(columns) * 3);
        if (hasAlpha())
            std::memcpy(alpha.data() + static_cast<size_t>(y) * width, alphaScanLine(y), static_cast<size_t>(columns));
    }
    m_colors = std::move(colors);
    m_alpha = std::move(alpha);
    changed();
}

void PngImage::checkRow(int y) const
{
    if (y < 0 || y >= height())
        throwInvalidGraphic("PNG image", "scan line index out of range");
}

std::uint8_t* PngImage::scanLine(int y)
{
    checkRow(y);
    return m_colors.scanLine(y);
}

const std::uint8_t* PngImage::scanLine(int y) const
{
    checkRow(y);
    return m_colors.scanLine(y);
}

std::uint8_t* PngImage::alphaScanLine(int y)
{
    // The row is checked first, so a bad index throws even when there is no alpha plane.
    checkRow(y);
    return hasAlpha() ? m_alpha.data() + static_cast<size_t>(y) * width() : nullptr;
}

const std::uint8_t* PngImage::alphaScanLine(int y) const
{
    checkRow(y);
    return hasAlpha() ? m_alpha.data() + static_cast<size_t>(y) * width() : nullptr;
}

Color PngImage::pixel(int x, int y) const
{
    if (x < 0 || x >= width() || y < 0 || y >= height())
        return colors::None;
    return m_colors.pixel(x, y);
}

void PngImage::setPixel(int x, int y, Color color)
{
    if (x < 0 || x >= width() || y < 0 || y >= height())
        return;
    // The rows hold plain B, G, R bytes, so a system-colour reference has to be resolved before it
    // is stored.
    m_colors.setPixel(x, y, colorToRgb(color));
}

size_t PngImage::loadFromBytes(std::span<const std::uint8_t> data, std::string_view source)
{
    // Decoding into a local first leaves the present picture untouched when damaged data throws.
    DecodedPng decoded = decodePng(data, source);
    m_colorType = decoded.colorType;
    m_bitDepth = decoded.bitDepth;
    m_colors = std::move(decoded.colors);
    m_alpha = std::move(decoded.alpha);
    changed();
    // The whole span counts as consumed, whatever length the PNG itself has.
    return data.size();
}

std::vector<std::uint8_t> PngImage::saveToBytes() const
{
    return encodePng(m_colors, m_alpha);
}

PixelBuffer PngImage::toPixels() const
{
    if (!hasAlpha())
        return m_colors;
    // The conversion fills the fourth byte with 255; the loop then puts the real alpha in its
    // place.
    PixelBuffer pixels = m_colors.converted(PixelFormat::Bit32);
    for (int y = 0; y < height(); ++y) {
        std::uint8_t* row = pixels.scanLine(y);
        const std::uint8_t* alpha = alphaScanLine(y);
        for (int x = 0; x < width(); ++x)
            row[x * 4 + 3] = alpha[x];
    }
    return pixels;
}

void PngImage::assignGraphic(const Graphic& source)
{
    // A bitmap's fourth byte is not reliably alpha, so only its colours are taken.
    const PixelBuffer pixels = source.toPixels();
    const bool withAlpha = pixels.format() == PixelFormat::Bit32 && !dynamic_cast<const Bitmap*>(&source);
    m_colors = pixels.converted(PixelFormat::Bit24);
    // The old plane must go even when no new one follows, or hasAlpha() would stay true with a
    // plane of the former size.
    m_alpha.clear();
    if (withAlpha) {
        m_alpha.resize(static_cast<size_t>(pixels.width()) * pixels.height());
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                m_alpha[static_cast<size_t>(y) * pixels.width() + x] = pixels.scanLine(y)[x * 4 + 3];
    }
    m_colorType = withAlpha ? PngColorType::RgbAlpha : PngColorType::Rgb;
    m_bitDepth = 8;
    changed();
}

} // namespace tk
