#pragma once
// What the form tests need of the screen besides its pixels (tests/support/ScreenPixels.h): a
// window's rectangle on the screen, and the pointer moved to a screen point by screen input.

#include "ScreenInput.h"

#include <windows.h>

namespace skin::test {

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

} // namespace skin::test
