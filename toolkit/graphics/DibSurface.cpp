/*
 * Keeps a bitmap's rows in memory that code can write through bits() and GDI can draw on through
 * dc(). The context outlives each bitmap, so reallocate() and releaseBitmap() swap bitmaps in and
 * out of it, with m_originalBitmap holding the one it was created with.
 */
#include "toolkit/graphics/DibSurface.h"

#include "toolkit/graphics/DibSection.h"

#include <algorithm>

namespace tk {

std::unique_ptr<BitmapSurface> BitmapSurface::create()
{
    return std::make_unique<DibSurface>();
}

DibSurface::~DibSurface()
{
    // The canvas was built on m_dc, so it goes before the context is deleted.
    m_canvas.reset();
    releaseBitmap();
    if (m_dc)
        DeleteDC(m_dc);
}

void DibSurface::releaseBitmap()
{
    if (!m_bitmap)
        return;
    if (m_dc)
        SelectObject(m_dc, m_originalBitmap);
    DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_bits = nullptr;
}

void DibSurface::reallocate(int width, int height, PixelFormat format, const Palette& palette)
{
    releaseBitmap();
    // A surface of zero width or height has no bitmap: bits() then answers null and setPalette()
    // does nothing.
    if (width == 0 || height == 0)
        return;
    m_bitmap = createDibSection(width, height, format, palette, &m_bits);
    if (m_dc)
        m_originalBitmap = SelectObject(m_dc, m_bitmap);
}

std::uint8_t* DibSurface::bits()
{
    // GDI may batch drawing calls; flushing completes them before the rows are touched directly.
    GdiFlush();
    return static_cast<std::uint8_t*>(m_bits);
}

void DibSurface::setPalette(const Palette& palette)
{
    if (!m_bitmap)
        return;
    RGBQUAD colors[256];
    const size_t count = std::min<size_t>(palette.size(), 256);
    for (size_t i = 0; i < count; ++i)
        colors[i] = {palette[i].blue, palette[i].green, palette[i].red, 0};
    // The colour table is set through a context that has the bitmap selected, which dc() ensures.
    SetDIBColorTable(dc(), 0, static_cast<UINT>(count), colors);
}

HDC DibSurface::dc()
{
    if (!m_dc) {
        m_dc = CreateCompatibleDC(nullptr);
        if (m_bitmap)
            m_originalBitmap = SelectObject(m_dc, m_bitmap);
    }
    return m_dc;
}

Canvas& DibSurface::canvas()
{
    if (!m_canvas)
        m_canvas = std::make_unique<Canvas>(dc());
    return *m_canvas;
}

} // namespace tk
