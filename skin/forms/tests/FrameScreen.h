#pragma once
// What the tests of forms on the screen share: a caption with every Russian letter, a pixel
// and a window's rectangle read from the screen, and the pointer moved by screen input.

#include "ScreenInput.h"

#include <string>

#include <windows.h>

namespace skin::framescreen {

inline const std::wstring russianAlphabet
    = L"АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя";

inline COLORREF screenPixel(int x, int y)
{
    HDC screen = GetDC(nullptr);
    const COLORREF color = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return color;
}

inline RECT windowRect(HWND window)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    return rect;
}

// Moves the pointer to a screen point.
inline void mouseAt(POINT screen)
{
    INPUT input = testsupport::screenMouseInput(screen);
    SendInput(1, &input, sizeof(INPUT));
}

} // namespace skin::framescreen
