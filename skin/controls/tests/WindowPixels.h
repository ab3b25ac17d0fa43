#pragma once
// A pixel of a window as the screen shows it, at a point in window coordinates (the
// non-client frame included), for tests of controls that draw their own frame.

#include <windows.h>

namespace skintest {

inline COLORREF windowPixel(HWND window, int x, int y)
{
    RECT r {};
    GetWindowRect(window, &r);
    HDC screen = GetDC(nullptr);
    const COLORREF pixel = GetPixel(screen, r.left + x, r.top + y);
    ReleaseDC(nullptr, screen);
    return pixel;
}

} // namespace skintest
