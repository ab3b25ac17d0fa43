/*
 * Holds the pixels of a skin bitmap and moves them to and from toolkit bitmaps, pictures and other
 * graphics. setSize() checks the size, has the surface reallocated, enters the bitmap in a shared
 * list and sets width and height last, so a non-zero width means that there are pixels. assign()
 * copies another skin bitmap directly and sends toolkit sources through copyPixels() or
 * assignGraphic(); copyTo() hands rows out raw, while assignTo() draws them by the flags. The
 * other methods change pixels in place or scan them to set the AlphaBlend and Transparent flags.
 */
#include "skin/graphics/Bitmap.h"

#include "skin/graphics/BitmapLink.h"
#include "skin/graphics/BitmapRegistry.h"
#include "skin/graphics/PixelRows.h"
#include "skin/graphics/PixelView.h"
#include "skin/graphics/RectText.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/BitmapSurface.h"
#ifdef _WIN32
#include "toolkit/graphics/DibSurface.h"
#endif
#include "toolkit/graphics/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace skin {

namespace {

// The list is built on the first call, so it is ready even for a bitmap that gets its size during
// static initialisation.
std::vector<Bitmap*>& registry()
{
    static std::vector<Bitmap*> bitmaps;
    return bitmaps;
}

} // namespace

// Each successful size change comes through here, so the search keeps a resized bitmap from being
// listed twice.
void registerBitmap(Bitmap* bitmap)
{
    auto& bitmaps = registry();
    if (std::find(bitmaps.begin(), bitmaps.end(), bitmap) == bitmaps.end())
        bitmaps.push_back(bitmap);
}

// A bitmap that never got a size is not in the list; removing it then changes nothing, which lets
// the destructor call this unconditionally.
void unregisterBitmap(Bitmap* bitmap)
{
    auto& bitmaps = registry();
    bitmaps.erase(std::remove(bitmaps.begin(), bitmaps.end(), bitmap), bitmaps.end());
}

const std::vector<Bitmap*>& registeredBitmaps()
{
    return registry();
}

const tk::ClassInfo& Bitmap::staticClassInfo()
{
    static const tk::ClassInfo info("TbsBitmap", &tk::Persistent::staticClassInfo(), {},
                                    [](tk::Component*) -> tk::Persistent* { return new Bitmap; });
    return info;
}

Bitmap::Bitmap() : m_surface(tk::BitmapSurface::create()) {}

Bitmap::~Bitmap()
{
    unregisterBitmap(this);
}

void Bitmap::setSize(int width, int height)
{
    // Widened before the sign is dropped, because the absolute value of the smallest int does not
    // fit an int.
    const std::int64_t w = std::llabs(static_cast<std::int64_t>(width));
    const std::int64_t h = std::llabs(static_cast<std::int64_t>(height));
    // Asking for the current size keeps the old pixels. A caller that needs zeroed ones calls
    // release() first, which sets the width to 0 and so gets past this test.
    if (w == 0 || h == 0 || (w == m_width && h == m_height))
        return;
    // A failure leaves the bitmap empty, with no pixel store for anything to touch.
    m_width = 0;
    m_height = 0;
    const auto fail = [this](const char* message) {
        release();
        throw tk::Exception(message);
    };
    // The product is taken in 64 bits. 65536 x 4096 is exactly MaxPixels and passes; 65536 x 4097
    // fails although each side is allowed.
    if (w > MaxSide || h > MaxSide || w * h > MaxPixels)
        fail("Can't allocate the DIB handle");
    try {
        m_surface->reallocate(static_cast<int>(w), static_cast<int>(h), tk::PixelFormat::Bit32, {});
    } catch (const std::exception&) {
        fail("Can't allocate the DIB handle");
    }
    if (!m_surface->bits())
        fail("Can't allocate the DIB handle");
#ifdef _WIN32
    if (!static_cast<tk::DibSurface&>(*m_surface).dc())
        fail("Can't create compatible DC");
#endif
    registerBitmap(this);
    m_width = static_cast<int>(w);
    m_height = static_cast<int>(h);
}

void Bitmap::release()
{
    // Only the pixels go: name, flags and the entry in the list stay until they are changed or the
    // bitmap is destroyed.
    m_surface->reallocate(0, 0, tk::PixelFormat::Bit32, {});
    m_width = 0;
    m_height = 0;
}

Color* Bitmap::bits() const
{
    return empty() ? nullptr : reinterpret_cast<Color*>(m_surface->bits());
}

Color Bitmap::pixel(int x, int y) const
{
    if (empty() || x < 0 || x >= m_width || y < 0 || y >= m_height)
        return 0;
    return *pixelPtr(x, y);
}

void Bitmap::setPixel(int x, int y, Color value)
{
    if (empty() || x < 0 || x >= m_width || y < 0 || y >= m_height)
        return;
    *pixelPtr(x, y) = value;
}

void Bitmap::clear(Color color)
{
    // The int product cannot overflow, since setSize() holds the area to 2^28 pixels.
    if (!empty())
        fillRow(bits(), m_width * m_height, color);
}

void Bitmap::copyPixels(const tk::PixelBuffer& pixels)
{
    // A source that is already 32-bit is read in place, and the empty buffer only stands in for
    // the unneeded conversion. Just the area common to both sizes is copied.
    const tk::PixelBuffer converted = pixels.format() == tk::PixelFormat::Bit32 ? tk::PixelBuffer {}
                                                                                : pixels.converted(tk::PixelFormat::Bit32);
    const tk::PixelBuffer& rows = pixels.format() == tk::PixelFormat::Bit32 ? pixels : converted;
    const int count = std::min(m_width, rows.width());
    for (int y = 0; y < std::min(m_height, rows.height()); ++y)
        std::memcpy(scanLine(y), rows.scanLine(y), static_cast<size_t>(count) * sizeof(Color));
}

// A graphic of another kind is rendered into the pixels (by GDI on Windows, from its decoded
// pixels elsewhere) and made opaque.
void Bitmap::assignGraphic(const tk::Graphic& graphic)
{
    setSize(graphic.width(), graphic.height());
    if (!empty()) {
#ifdef _WIN32
        drawGraphic(graphic, { 0, 0, m_width, m_height });
#else
        copyPixels(graphic.toPixels());
#endif
    }
    // GDI drawing does not reliably set the alpha byte, so it is written after the rendering, not
    // before.
    setAlpha(255);
}

// Skin bitmaps copy pixels, name and flags; 32-bit toolkit bitmaps keep their alpha and set
// AlphaBlend by it; other toolkit bitmaps, and bitmaps in pictures, become opaque.
void Bitmap::assign(const tk::Persistent& source)
{
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&source)) {
        // An empty source returns before anything is touched, so this bitmap keeps its pixels,
        // name and flags.
        if (bitmap == this || bitmap->empty())
            return;
        setSize(bitmap->width(), bitmap->height());
        std::memcpy(bits(), bitmap->bits(), static_cast<size_t>(m_width) * m_height * sizeof(Color));
        m_name = bitmap->m_name;
        m_transparent = bitmap->m_transparent;
        m_alphaBlend = bitmap->m_alphaBlend;
        return;
    }
    const tk::Bitmap* toolkitBitmap = dynamic_cast<const tk::Bitmap*>(&source);
    const auto* picture = dynamic_cast<const tk::Picture*>(&source);
    // For a picture toolkitBitmap is still null here, so a 32-bit bitmap inside one passes this
    // branch by and is made opaque further down.
    if (toolkitBitmap && toolkitBitmap->pixelFormat() == tk::PixelFormat::Bit32) {
        setSize(toolkitBitmap->width(), toolkitBitmap->height());
        if (!empty())
            copyPixels(toolkitBitmap->toPixels());
        checkAlphaBlend();
        return;
    }
    if (picture && !toolkitBitmap)
        toolkitBitmap = dynamic_cast<const tk::Bitmap*>(picture->graphic());
    if (toolkitBitmap) {
        setSize(toolkitBitmap->width(), toolkitBitmap->height());
        if (!empty())
            copyPixels(toolkitBitmap->toPixels());
        setAlpha(255);
        return;
    }
    // Reached when the picture holds something other than a bitmap, or nothing at all, which
    // changes nothing.
    if (picture) {
        if (picture->graphic())
            assignGraphic(*picture->graphic());
        return;
    }
    if (const auto* graphic = dynamic_cast<const tk::Graphic*>(&source)) {
        assignGraphic(*graphic);
        return;
    }
    tk::Persistent::assign(source);
}

void Bitmap::copyTo(tk::Bitmap& target) const
{
    target.setPixelFormat(tk::PixelFormat::Bit32);
    target.setSize(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(target.scanLine(y), scanLine(y), static_cast<size_t>(m_width) * sizeof(Color));
}

void Bitmap::assignTo(tk::Persistent& target) const
{
    tk::Bitmap* bitmap = dynamic_cast<tk::Bitmap*>(&target);
    if (auto* picture = dynamic_cast<tk::Picture*>(&target))
        bitmap = &picture->bitmap();
    if (!bitmap) {
        tk::Persistent::assignTo(target);
        return;
    }
    bitmap->setPixelFormat(tk::PixelFormat::Bit32);
    bitmap->setSize(m_width, m_height);
    // The target has been sized to 0 x 0 by now, so assigning an empty bitmap empties it too.
    if (empty())
        return;
    // The view starts from the first row alone and relies on the others following it top first,
    // m_width pixels apart.
    const PixelView rows { reinterpret_cast<Color*>(bitmap->scanLine(0)), m_width, m_width, m_height };
    drawInto(rows, { 0, 0, m_width, m_height }, { 0, 0, m_width, m_height }, { 0, 0, m_width, m_height },
             Sampling::Truncate);
}

// Restores the rule of premultiplied pixels that no channel exceeds alpha: with alpha 100, a red
// of 180 becomes 100 and a green of 60 stays.
void Bitmap::clampColorsToAlpha()
{
    Color* pixels = bits();
    for (std::int64_t i = 0, n = std::int64_t(m_width) * m_height; i < n; ++i) {
        const Color c = pixels[i];
        const std::uint8_t a = alphaOf(c);
        pixels[i] = packArgb(std::min(redOf(c), a), std::min(greenOf(c), a), std::min(blueOf(c), a), a);
    }
}

void Bitmap::premultiplyAlpha()
{
    Color* pixels = bits();
    for (std::int64_t i = 0, n = std::int64_t(m_width) * m_height; i < n; ++i) {
        const Color c = pixels[i];
        const int a = alphaOf(c);
        // With alpha 128 a channel of 200 gives 100.39, stored as 100. A second run would make
        // that 50, so premultiply a bitmap only once.
        const auto scale = [a](int value) { return static_cast<std::int64_t>(std::nearbyint(a * value / 255.0)); };
        pixels[i] = packArgb(scale(redOf(c)), scale(greenOf(c)), scale(blueOf(c)), static_cast<std::uint8_t>(a));
    }
}

void Bitmap::checkAlphaBlend()
{
    checkAlphaBlend({ 0, 0, m_width, m_height });
}

// The first partial alpha settles the answer and ends the scan. Pixels that are all 0 or 255 leave
// the flag false, even where some are fully transparent.
void Bitmap::checkAlphaBlend(const tk::Rect& rect)
{
    m_alphaBlend = false;
    const tk::Rect area = rect.intersected({ 0, 0, m_width, m_height });
    for (int y = area.top; y < area.bottom; ++y) {
        const Color* row = scanLine(y);
        for (int x = area.left; x < area.right; ++x) {
            const std::uint8_t a = alphaOf(row[x]);
            if (a != 0 && a != 255) {
                m_alphaBlend = true;
                return;
            }
        }
    }
}

void Bitmap::checkTransparent(Color color)
{
    checkTransparent({ 0, 0, m_width, m_height }, color);
}

// The flag reflects this call alone: a rect without a match clears it, even if an earlier call
// keyed pixels elsewhere.
void Bitmap::checkTransparent(const tk::Rect& rect, Color color)
{
    m_transparent = false;
    const tk::Rect area = rect.intersected({ 0, 0, m_width, m_height });
    const auto within5 = [](int a, int b) { return std::abs(a - b) <= 5; };
    for (int y = area.top; y < area.bottom; ++y) {
        Color* row = scanLine(y);
        for (int x = area.left; x < area.right; ++x) {
            const Color c = row[x];
            // For a red of 250, 245 to 255 match and 244 does not. Alpha is not compared, but a
            // match overwrites the whole pixel, alpha included.
            if (within5(redOf(c), redOf(color)) && within5(greenOf(c), greenOf(color)) && within5(blueOf(c), blueOf(color))) {
                row[x] = KeyColor;
                m_transparent = true;
            }
        }
    }
}

void Bitmap::setAlpha(std::uint8_t alpha)
{
    if (!empty())
        setAlphaRow(bits(), m_width * m_height, alpha);
}

void Bitmap::setAlpha(std::uint8_t alpha, const tk::Rect& rect)
{
    const tk::Rect area = rect.intersected({ 0, 0, m_width, m_height });
    // The row routine takes inclusive limits, bottom and right before top and left: an area with
    // left 2, top 3, right 10, bottom 8 is passed as 7, 9, 3, 2.
    if (!area.isEmpty())
        setAlphaRectRows(bits(), m_width, alpha, area.bottom - 1, area.right - 1, area.top, area.left);
}

std::unique_ptr<BitmapLink> Bitmap::bitmapLink(const tk::Rect& rect) const
{
    auto link = std::make_unique<BitmapLink>();
    // The link is handed a pointer to this very bitmap, and the cast lets a const bitmap be linked
    // as well.
    link->setImage(const_cast<Bitmap*>(this));
    link->setName(m_name);
    link->setRect(rect);
    return link;
}

std::unique_ptr<BitmapLink> Bitmap::bitmapLink(std::string_view rectText) const
{
    return bitmapLink(parseRect(rectText));
}

} // namespace skin
