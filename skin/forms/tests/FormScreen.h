#pragma once
// What the form tests read from the screen: a window's rectangle and one pixel.

#include <windows.h>

namespace skintest {

inline RECT windowRect(HWND window)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    return rect;
}

inline COLORREF screenPixel(int x, int y)
{
    HDC screen = GetDC(nullptr);
    const COLORREF color = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return color;
}

} // namespace skintest
