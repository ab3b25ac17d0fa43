#pragma once
// What the form tests read from the screen (a window's rectangle and one pixel) and the pointer
// moved by screen input.

#include "ScreenInput.h"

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

// Moves the pointer to a screen point.
inline void mouseAt(POINT screen)
{
    INPUT input = testsupport::screenMouseInput(screen);
    SendInput(1, &input, sizeof(INPUT));
}

} // namespace skintest
