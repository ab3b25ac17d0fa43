/*
 * Copies a window's area from the desktop's device context, so a picture also holds whatever
 * covers the window there. The copy goes through a 32-bit bitmap into a plain vector of colours,
 * which the comparing and red-counting functions then read without GDI.
 */
#include "ScreenPicture.h"

#include <cstdint>
#include <cstdlib>

namespace app::test {

ScreenPicture screenPicture(HWND window)
{
    RECT client {};
    GetClientRect(window, &client);
    return screenPicture(window, client);
}

ScreenPicture screenPicture(HWND window, const RECT& rect)
{
    POINT origin { rect.left, rect.top };
    ClientToScreen(window, &origin);
    ScreenPicture picture { rect.right - rect.left, rect.bottom - rect.top, {} };
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info {};
    // The negative height stores the top row first, the order ScreenPicture::at indexes by, and 32
    // bits a pixel leave no padding between rows.
    info.bmiHeader = { sizeof(BITMAPINFOHEADER), picture.width, -picture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, picture.width, picture.height, screen, origin.x, origin.y, SRCCOPY);
    // GDI may batch its drawing, so the copy must be finished before the bits are read directly.
    GdiFlush();
    const auto* bgrx = static_cast<const std::uint8_t*>(bits);
    picture.pixels.reserve(static_cast<std::size_t>(picture.width * picture.height));
    for (int i = 0; i < picture.width * picture.height; ++i)
        picture.pixels.push_back(RGB(bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]));
    // The bitmap has to leave the memory context before it can be deleted.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
}

int colourDistance(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b))
           + std::abs(GetBValue(a) - GetBValue(b));
}

double changedShare(const ScreenPicture& a, const ScreenPicture& b)
{
    int changed = 0;
    // Pixels are paired by index, so b needs at least as many as a.
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        if (colourDistance(a.pixels[i], b.pixels[i]) > 24)
            ++changed;
    return static_cast<double>(changed) / static_cast<double>(a.pixels.size());
}

bool isRed(COLORREF c)
{
    // Strong red alone is not enough: (200, 100, 100) passes with leads of 100, while the pale
    // (255, 200, 200) fails with 55.
    return GetRValue(c) >= 180 && GetRValue(c) - GetGValue(c) >= 90 && GetRValue(c) - GetBValue(c) >= 90;
}

int redAround(const ScreenPicture& picture, POINT at)
{
    int red = 0;
    for (int y = at.y - 2; y <= at.y + 2; ++y)
        for (int x = at.x - 2; x <= at.x + 2; ++x)
            if (picture.contains({ x, y }) && isRed(picture.at(x, y)))
                ++red;
    return red;
}

} // namespace app::test
