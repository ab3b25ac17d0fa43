/*
 * Presents a Windows icon handle as a graphic. The handle, its ownership flag and its size form
 * one state that setHandle(), reset() and releaseHandle() update together. Drawing goes straight
 * to DrawIconEx, while toPixels() recovers colour and alpha from two renderings. Loading from and
 * saving to bytes both throw, so an icon can be shown, copied and assigned but not stored.
 */
#include "toolkit/graphics/Icon.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/DibSection.h"
#include "toolkit/graphics/GraphicError.h"

#include <algorithm>
#include <cstring>

namespace tk {

namespace {

SIZE iconSize(HICON icon)
{
    // GetIconInfo creates new bitmaps for the colour and the mask, which the caller has to delete;
    // both are freed below whichever one gave the size. A null or invalid icon answers 0 x 0.
    ICONINFO info {};
    if (!icon || !GetIconInfo(icon, &info))
        return {};
    BITMAP bitmap {};
    SIZE size {};
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) {
        size = { bitmap.bmWidth, bitmap.bmHeight };
    } else if (info.hbmMask && GetObjectW(info.hbmMask, sizeof bitmap, &bitmap)) {
        // A monochrome icon's mask holds the AND and the XOR halves one above the other.
        size = { bitmap.bmWidth, bitmap.bmHeight / 2 };
    }
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return size;
}

// The icon drawn over a background of one grey level, as 32-bit rows.
PixelBuffer drawOver(HICON icon, SIZE size, std::uint8_t background)
{
    void* bits = nullptr;
    HBITMAP dib = createDibSection(size.cx, size.cy, PixelFormat::Bit32, {}, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    PixelBuffer pixels(size.cx, size.cy, PixelFormat::Bit32);
    // The fill covers all four bytes of each pixel. The buffer's stride serves for the DIB as
    // well, whose 32-bit rows are width * 4 bytes without padding.
    std::memset(bits, background, static_cast<size_t>(pixels.stride()) * static_cast<size_t>(size.cy));
    DrawIconEx(dc, 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    // The drawing may still be batched, and the copy below would miss it.
    GdiFlush();
    std::memcpy(pixels.bits(), bits, static_cast<size_t>(pixels.stride()) * static_cast<size_t>(size.cy));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
    return pixels;
}

} // namespace

const ClassInfo& Icon::staticClassInfo()
{
    static const ClassInfo info("TIcon", &Graphic::staticClassInfo(), {});
    return info;
}

std::unique_ptr<Icon> Icon::system(int id)
{
    auto icon = std::make_unique<Icon>();
    // Icons loaded this way are shared by the system and must not be destroyed, hence not owned.
    // An id of 0 gives an empty icon.
    if (id != 0)
        icon->setHandle(LoadIconW(nullptr, MAKEINTRESOURCEW(id)), false);
    return icon;
}

Icon::~Icon()
{
    reset();
}

void Icon::reset()
{
    if (m_handle && m_owned)
        DestroyIcon(m_handle);
    // No notification is sent from here; setHandle() sends it once the new state is complete.
    m_handle = nullptr;
    m_owned = false;
    m_size = {};
}

void Icon::setHandle(HICON icon, bool owned)
{
    if (icon == m_handle && owned == m_owned)
        return;
    // When only the ownership flag differs, reset() is skipped, since it could destroy the very
    // handle being kept.
    if (icon != m_handle)
        reset();
    m_handle = icon;
    m_owned = icon && owned;
    m_size = iconSize(icon);
    changed();
}

HICON Icon::releaseHandle()
{
    // The handle is given up without DestroyIcon; if it was owned, destroying it now falls to the
    // caller.
    HICON icon = m_handle;
    m_handle = nullptr;
    m_owned = false;
    m_size = {};
    changed();
    return icon;
}

std::unique_ptr<Graphic> Icon::clone() const
{
    auto copy = std::make_unique<Icon>();
    copy->assignGraphic(*this);
    // assignGraphic() carries over only the handle, so the transparent flag is copied separately.
    copy->setTransparent(transparent());
    return copy;
}

void Icon::assignGraphic(const Graphic& source)
{
    const auto* icon = dynamic_cast<const Icon*>(&source);
    if (!icon)
        assignError(&source);
    // An owned handle is duplicated so that each object destroys its own; a handle that is not
    // owned is shared.
    if (icon->m_owned)
        setHandle(CopyIcon(icon->m_handle), true);
    else
        setHandle(icon->m_handle, false);
}

size_t Icon::loadFromBytes(std::span<const std::uint8_t>, std::string_view source)
{
    throwInvalidGraphic(source, "icons are not read from stored data");
}

std::vector<std::uint8_t> Icon::saveToBytes() const
{
    throw InvalidGraphic("An icon cannot be stored");
}

PixelBuffer Icon::toPixels() const
{
    if (!m_handle || m_size.cx <= 0 || m_size.cy <= 0)
        return PixelBuffer(0, 0, PixelFormat::Bit32);
    // Drawn over black and over white, a pixel of alpha a differs by 255 - a between the two;
    // over black it holds its colour times a.
    PixelBuffer black = drawOver(m_handle, m_size, 0);
    const PixelBuffer white = drawOver(m_handle, m_size, 255);
    for (int y = 0; y < m_size.cy; ++y) {
        std::uint8_t* row = black.scanLine(y);
        const std::uint8_t* light = white.scanLine(y);
        for (int x = 0; x < m_size.cx; ++x) {
            std::uint8_t* pixel = row + x * 4;
            // Alpha is measured on the green channel. Colour 200 at alpha 128 shows as 100 over
            // black and 227 over white: 255 - 127 = 128, and 100 * 255 / 128 gives back 199, one
            // lost to rounding.
            const int alpha = 255 - (light[x * 4 + 1] - pixel[1]);
            for (int c = 0; c < 3; ++c)
                pixel[c] = alpha > 0 ? static_cast<std::uint8_t>(std::min(255, pixel[c] * 255 / alpha)) : 0;
            // A pixel that inverts its background shows 255 over black and 0 over white, so alpha
            // comes to 510; it is stored as 255, with colour 127.
            pixel[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
        }
    }
    return black;
}

void Icon::draw(Canvas& canvas, const Rect& rect) const
{
    // Windows stretches and blends the icon from its handle, so the pixel conversion of the base
    // class is not needed.
    if (m_handle)
        DrawIconEx(canvas.handle(), rect.left, rect.top, m_handle, rect.right - rect.left, rect.bottom - rect.top, 0,
            nullptr, DI_NORMAL);
}

} // namespace tk
