#pragma once
// Comparing a control on the screen with a picture drawn by the same drawing routines the
// control uses, and counting the pixels of a colour.

#include "ControlScreenTest.h"

#include "skin/graphics/Bitmap.h"

#include <windows.h>

#include <memory>
#include <string>

namespace skintest {

inline COLORREF colorRefOf(skin::Color color) { return RGB(skin::redOf(color), skin::greenOf(color), skin::blueOf(color)); }

// The pixels of the window's client area that differ from the reference (of the same size),
// with the first difference described.
inline int differences(HWND window, const skin::Bitmap& reference, std::string& first)
{
    int count = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const COLORREF shown = screenPixel(window, x, y);
            const COLORREF expected = colorRefOf(reference.pixel(x, y));
            if (shown != expected && count++ == 0)
                first = "at " + std::to_string(x) + "," + std::to_string(y) + " shown " + std::to_string(shown)
                    + " expected " + std::to_string(expected);
        }
    return count;
}

inline int differences(HWND window, const std::unique_ptr<skin::Bitmap>& reference, std::string& first)
{
    return differences(window, *reference, first);
}

// How many pixels of the window's client rectangle show exactly this colour.
inline int countColor(HWND window, const RECT& area, COLORREF color)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += screenPixel(window, x, y) == color ? 1 : 0;
    return count;
}

} // namespace skintest
