#pragma once
// Pixels read from the screen, for tests of what windows show: a pixel at a point of the
// screen, of a window's client area or of its frame (the window's top-left corner is 0, 0),
// how many pixels of a client area have one colour, and a rectangle of the screen copied in
// one step into a device context. GDI's pending drawing is flushed first, so that what a
// test drew has reached the screen.

#ifdef _WIN32

#include <windows.h>

namespace testsupport {

inline COLORREF screenPixel(int x, int y)
{
    GdiFlush();
    HDC screen = GetDC(nullptr);
    const COLORREF color = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return color;
}

inline COLORREF clientPixel(HWND window, int x, int y)
{
    POINT point { x, y };
    ClientToScreen(window, &point);
    return screenPixel(point.x, point.y);
}

inline COLORREF framePixel(HWND window, int x, int y)
{
    RECT bounds {};
    GetWindowRect(window, &bounds);
    return screenPixel(bounds.left + x, bounds.top + y);
}

// The pixels of the window's client area that show the colour.
inline int clientPixelsOf(HWND window, COLORREF color)
{
    GdiFlush();
    RECT client {};
    GetClientRect(window, &client);
    POINT origin {};
    ClientToScreen(window, &origin);
    HDC screen = GetDC(nullptr);
    int count = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            count += GetPixel(screen, origin.x + x, origin.y + y) == color;
    ReleaseDC(nullptr, screen);
    return count;
}

// Copies the screen's rectangle of that size from (left, top) to the target's origin.
inline void copyScreen(int left, int top, int width, int height, HDC target)
{
    GdiFlush();
    HDC screen = GetDC(nullptr);
    BitBlt(target, 0, 0, width, height, screen, left, top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    GdiFlush();
}

// Copies a rectangle given in the window's client coordinates.
inline void copyClientArea(HWND window, const RECT& area, HDC target)
{
    POINT origin { area.left, area.top };
    ClientToScreen(window, &origin);
    copyScreen(origin.x, origin.y, area.right - area.left, area.bottom - area.top, target);
}

} // namespace testsupport

#endif
