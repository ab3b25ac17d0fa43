#include "skin/graphics/EffectBitmap.h"

#include "toolkit/graphics/DibSurface.h"

#include <algorithm>

namespace skin {

HBITMAP EffectBitmap::handle() const
{
    return m_width == 0 ? nullptr : static_cast<tk::DibSurface&>(*m_surface).handle();
}

std::unique_ptr<EffectBitmap> EffectBitmap::fromBitmap(HBITMAP bitmap)
{
    BITMAP info {};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return std::make_unique<EffectBitmap>(0, 0);
    auto result = std::make_unique<EffectBitmap>(info.bmWidth, info.bmHeight);
    if (result->width() == 0)
        return result;
    // GetDIBits wants a device context for the display and a bitmap selected into none.
    HDC screen = GetDC(nullptr);
    BITMAPINFO header = result->m_info;
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(result->height()), result->bits(), &header, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return result;
}

void EffectBitmap::draw(HDC dc, int x, int y) const
{
    if (m_width == 0)
        return;
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(m_width), static_cast<DWORD>(m_height), 0, 0, 0,
                      static_cast<UINT>(m_height), bits(), &m_info, DIB_RGB_COLORS);
}

void EffectBitmap::stretch(HDC dc, int x, int y, int width, int height) const
{
    if (m_width == 0)
        return;
    StretchDIBits(dc, x, y, width, height, 0, 0, m_width, m_height, bits(), &m_info, DIB_RGB_COLORS, SRCCOPY);
}

void EffectBitmap::drawRect(HDC dc, int targetX, int targetY, int x, int y, int width, int height) const
{
    if (m_width == 0 || width <= 0 || height <= 0)
        return;
    // The rows handed over are exactly the area's rows, starting at row y, so the source
    // rectangle is the whole height whichever corner the system counts rows from.
    if (y < 0 || y >= m_height)
        return;
    const int rows = std::min(height, m_height - y);
    BITMAPINFO part = m_info;
    part.bmiHeader.biHeight = -rows;
    StretchDIBits(dc, targetX, targetY, width, rows, x, 0, width, rows, scanLine(y), &part, DIB_RGB_COLORS,
                  SRCCOPY);
}

} // namespace skin
