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

// The screen's pixels of a rectangle given in the window's client coordinates, copied in one step.
inline std::unique_ptr<skin::Bitmap> screenCopy(HWND window, const RECT& area)
{
    GdiFlush();
    POINT origin { area.left, area.top };
    ClientToScreen(window, &origin);
    auto copy = std::make_unique<skin::Bitmap>();
    copy->setSize(area.right - area.left, area.bottom - area.top);
    const HDC screen = GetDC(nullptr);
    BitBlt(copy->dc(), 0, 0, copy->width(), copy->height(), screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    GdiFlush();
    return copy;
}

// The pixels of the window's client area from `origin` on that differ from the reference, with
// the first difference described; the screen is read in one copy.
inline int differences(HWND window, const skin::Bitmap& reference, std::string& first, POINT origin = { 0, 0 })
{
    const std::unique_ptr<skin::Bitmap> screen
        = screenCopy(window, { origin.x, origin.y, origin.x + reference.width(), origin.y + reference.height() });
    int count = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const COLORREF shown = colorRefOf(screen->pixel(x, y));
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

// What a control paints into a DC of the given size when it is asked to erase its background
// outside painting, as a parent drawing its children into a DC of its own asks; the DC starts
// in a colour that no look uses.
inline std::unique_ptr<skin::Bitmap> paintedOnErase(HWND window, int width, int height)
{
    auto painted = std::make_unique<skin::Bitmap>();
    painted->setSize(width, height);
    painted->clear(0xFF123456);
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(painted->dc()), 0);
    GdiFlush();
    return painted;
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
