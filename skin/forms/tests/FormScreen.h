#pragma once
// What the form tests need of the screen besides its pixels (tests/support/ScreenPixels.h): a
// window's rectangle on the screen, where a maximized form goes, the pointer moved to a screen
// point by screen input, and the count of the process's GDI objects.

#include "ScreenInput.h"

#include <vector>

#include <windows.h>

namespace skin::test {

inline RECT windowRect(HWND window)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    return rect;
}

// Where a skinned form maximizes on the test display: the work area, less a pixel on every
// side when the work area is the whole screen (no task bar: one that hides itself must stay
// reachable).
inline RECT maximizedArea()
{
    RECT work {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (work.left == 0 && work.top == 0 && work.right == GetSystemMetrics(SM_CXSCREEN)
        && work.bottom == GetSystemMetrics(SM_CYSCREEN))
        InflateRect(&work, -1, -1);
    return work;
}

// Moves the pointer to a screen point.
inline void mouseAt(POINT screen)
{
    INPUT input = testsupport::screenMouseInput(screen);
    SendInput(1, &input, sizeof(INPUT));
}

// The GDI objects the process holds. Wine answers 0 to GetGuiResources: the handles still free
// are counted instead, by taking them all and giving them back.
inline unsigned long gdiObjectsInUse()
{
    std::vector<HRGN> taken;
    while (HRGN region = CreateRectRgn(0, 0, 1, 1))
        taken.push_back(region);
    for (HRGN region : taken)
        DeleteObject(region);
    return static_cast<unsigned long>(1UL << 20) - static_cast<unsigned long>(taken.size());
}

} // namespace skin::test
