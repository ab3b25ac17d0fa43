#pragma once
// Support for tests of the controls on the screen: their pixels read back from the screen and
// compared with a picture drawn by the same drawing routines the controls use, and the test
// skin loaded into a store.

#include "TestSkin.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/SkinData.h"
#include "toolkit/gui/Control.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <windows.h>

#include <memory>
#include <string>

namespace skintest {

// The pixel on the screen at a client point of a window.
inline COLORREF screenPixel(HWND window, int x, int y)
{
    POINT point { x, y };
    ClientToScreen(window, &point);
    HDC screen = GetDC(nullptr);
    const COLORREF pixel = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return pixel;
}

inline COLORREF colorRefOf(skin::Color color) { return RGB(skin::redOf(color), skin::greenOf(color), skin::blueOf(color)); }

inline COLORREF sysColor(tk::Color color) { return static_cast<COLORREF>(tk::colorToRgb(color)); }

// Paints the control and lets its pixels reach the screen.
inline void repaintOnScreen(tk::Control& control)
{
    control.repaint();
    GdiFlush();
    tk::test::pumpFor(100);
}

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

// The test skin in a store that tells no window of its changes.
struct LoadedTestSkin {
    LoadedTestSkin()
    {
        tk::MemIniFile ini;
        MemorySkinFiles files;
        makeTestSkin(ini, files);
        store.setMessageSink([](unsigned) {});
        loaded = store.loadFromIni(ini, "", files);
    }
    skin::SkinData store;
    bool loaded = false;
};

} // namespace skintest
