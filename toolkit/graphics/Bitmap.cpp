/*
 * Keeps a bitmap's size, pixel format, palette and transparency settings in step with the surface
 * that stores its pixels. Operations that change the layout go through reshape(), which
 * reallocates the surface, fills it with white and copies back the pixels it is given. Callers
 * therefore take the old content out as a PixelBuffer first and set m_palette before the call.
 * reshape() itself does not call changed(); the public setters do so once the new state is
 * complete.
 */
#include "toolkit/graphics/Bitmap.h"

#include "toolkit/graphics/BmpCodec.h"
#include "toolkit/graphics/GraphicError.h"
#include "toolkit/base/ClassInfo.h"

#include <algorithm>
#include <cstring>

namespace tk {

// The surface object exists from the start, even for an empty bitmap, so the other methods use
// m_surface without a null check.
Bitmap::Bitmap() : m_surface(BitmapSurface::create()) {}

Bitmap::Bitmap(int width, int height, PixelFormat format) : Bitmap()
{
    reshape(width, height, format, nullptr);
}

// The copy gets a surface of its own, so later drawing on one bitmap does not show in the other.
// The palette is set before reshape(), which passes it on to the new surface and would otherwise
// choose the standard one for 8-bit pixels.
Bitmap::Bitmap(const Bitmap& other)
    : Graphic(other), m_transparentMode(other.m_transparentMode), m_transparentColor(other.m_transparentColor),
      m_surface(BitmapSurface::create())
{
    const PixelBuffer pixels = other.toPixels();
    m_palette = other.m_palette;
    reshape(pixels.width(), pixels.height(), pixels.format(), &pixels);
}

Bitmap::~Bitmap() = default;

const ClassInfo& Bitmap::staticClassInfo()
{
    static const ClassInfo info("TBitmap", &Graphic::staticClassInfo(), {},
                                [](Component*) -> Persistent* { return new Bitmap; });
    return info;
}

std::unique_ptr<Graphic> Bitmap::clone() const
{
    return std::make_unique<Bitmap>(*this);
}

// Size and format are checked before the surface is touched. `keep` may be null; otherwise it must
// already be in the target format, because its rows are copied without conversion, and must not
// point into the surface being reallocated.
void Bitmap::reshape(int width, int height, PixelFormat format, const PixelBuffer* keep)
{
    checkPictureSize(width, height, "bitmap");
    if (format == PixelFormat::Device)
        format = PixelFormat::Bit32;
    if (bytesPerPixel(format) == 0)
        throwInvalidGraphic("bitmap", "unsupported pixel format");
    if (format == PixelFormat::Bit8 && m_palette.empty())
        m_palette = standardPalette();
    m_surface->reallocate(width, height, format, m_palette);
    m_width = width;
    m_height = height;
    m_format = format;
    if (width == 0 || height == 0)
        return;
    const int lineBytes = width * bytesPerPixel(format);
    // An 8-bit pixel is a palette index, so white is the nearest entry; in the other formats white
    // has all its bits set.
    const std::uint8_t white = format == PixelFormat::Bit8 ? nearestPaletteIndex(m_palette, colors::White) : 0xFF;
    std::uint8_t* bits = m_surface->bits();
    // Goes row by row because a row can be longer than its pixels; only the pixel bytes are
    // filled.
    for (int y = 0; y < height; ++y)
        std::memset(bits + static_cast<size_t>(y) * stride(), white, static_cast<size_t>(lineBytes));
    // The fill also set each pixel's fourth byte to 0xFF. It is cleared here, so a blank pixel is
    // FF FF FF 00.
    if (format == PixelFormat::Bit32)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bits[static_cast<size_t>(y) * stride() + x * 4 + 3] = 0;
    if (!keep)
        return;
    // Only the overlap at the top left is kept: going from 10 x 4 to 6 x 8 copies 6 columns of 4
    // rows and leaves rows 4 to 7 white.
    const int rows = std::min(height, keep->height());
    const size_t bytes = static_cast<size_t>(std::min(width, keep->width())) * bytesPerPixel(format);
    for (int y = 0; y < rows; ++y)
        std::memcpy(bits + static_cast<size_t>(y) * stride(), keep->scanLine(y), bytes);
}

void Bitmap::setSize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    // The pixels must be taken out before reshape() reallocates the surface and paints it white.
    const PixelBuffer old = toPixels();
    reshape(width, height, m_format, &old);
    changed();
}

void Bitmap::setPixelFormat(PixelFormat format)
{
    if (format == PixelFormat::Device)
        format = PixelFormat::Bit32;
    if (format == m_format)
        return;
    if (bytesPerPixel(format) == 0)
        throwInvalidGraphic("bitmap", "unsupported pixel format");
    // The conversion can produce a new palette, which has to be in m_palette before reshape()
    // hands it to the surface.
    const PixelBuffer converted = toPixels().converted(format);
    m_palette = converted.palette();
    reshape(m_width, m_height, format, &converted);
    changed();
}

// Pixel values are not remapped: an 8-bit pixel keeps its index and takes the colour now found
// there.
void Bitmap::setPalette(Palette palette)
{
    if (palette == m_palette)
        return;
    m_palette = std::move(palette);
    m_surface->setPalette(m_palette);
    changed();
}

// An empty bitmap has no valid row, so each index is refused, 0 included.
void Bitmap::checkRow(int y) const
{
    if (y < 0 || y >= m_height)
        throwInvalidGraphic("bitmap", "scan line index out of range");
}

std::uint8_t* Bitmap::scanLine(int y)
{
    checkRow(y);
    return m_surface->bits() + static_cast<size_t>(y) * stride();
}

const std::uint8_t* Bitmap::scanLine(int y) const
{
    checkRow(y);
    return m_surface->bits() + static_cast<size_t>(y) * stride();
}

// Positions outside the bitmap give colors::None, whereas scanLine() throws for a bad row.
Color Bitmap::pixel(int x, int y) const
{
    if (x < 0 || x >= m_width || y < 0 || y >= m_height)
        return colors::None;
    return pixelInRow(scanLine(y), x, m_format, m_palette);
}

// Points outside the bitmap are ignored. Unlike the setters for size, format and palette, this
// does not call changed().
void Bitmap::setPixel(int x, int y, Color color)
{
    if (x < 0 || x >= m_width || y < 0 || y >= m_height)
        return;
    setPixelInRow(scanLine(y), x, m_format, m_palette, colorToRgb(color));
}

void Bitmap::setTransparentMode(TransparentMode mode)
{
    if (mode == m_transparentMode)
        return;
    m_transparentMode = mode;
    changed();
}

Color Bitmap::transparentColor() const
{
    if (m_transparentMode == TransparentMode::Fixed)
        return m_transparentColor;
    // Outside Fixed mode the colour is read from the bottom left pixel at each call, so it follows
    // changes to the picture.
    return empty() ? colors::None : pixel(0, m_height - 1);
}

void Bitmap::setTransparentColor(Color color)
{
    // Without the switch to Fixed, transparentColor() would go on returning the bottom left pixel
    // instead of this colour.
    m_transparentMode = TransparentMode::Fixed;
    if (color == m_transparentColor)
        return;
    m_transparentColor = color;
    changed();
}

size_t Bitmap::loadFromBytes(std::span<const std::uint8_t> data, std::string_view source)
{
    // Decoding finishes before anything is assigned, so if it throws the bitmap keeps its old
    // content.
    DecodedBmp decoded = decodeBmp(data, source);
    setPixels(decoded.pixels);
    return decoded.fileSize;
}

std::vector<std::uint8_t> Bitmap::saveToBytes() const
{
    return encodeBmp(toPixels());
}

PixelBuffer Bitmap::toPixels() const
{
    PixelBuffer pixels(m_width, m_height, m_format);
    pixels.setPalette(m_palette);
    // One copy covers all rows, which requires PixelBuffer and the surface to use the same stride
    // and row order for a given width and format.
    if (!empty())
        std::memcpy(pixels.bits(), m_surface->bits(), pixels.byteSize());
    return pixels;
}

void Bitmap::setPixels(const PixelBuffer& pixels)
{
    m_palette = pixels.palette();
    reshape(pixels.width(), pixels.height(), pixels.format(), &pixels);
    changed();
}

void Bitmap::assignGraphic(const Graphic& source)
{
    // Other kinds of graphic have no such mode or colour, so the bitmap then keeps its own.
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&source)) {
        m_transparentMode = bitmap->m_transparentMode;
        m_transparentColor = bitmap->m_transparentColor;
    }
    setTransparent(source.transparent());
    // Comes last, so that the changed() call inside setPixels() finds the transparency settings
    // already in place.
    setPixels(source.toPixels());
}

} // namespace tk
