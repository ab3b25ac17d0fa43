#pragma once
// Whether a form left after a test still paints: covered on the screen with a colour no form
// here shows, it must paint the middle of its caption and of its client area again.

#include "GuiTestSupport.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"
#include "toolkit/gui/Form.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace tk::test {

// Covers the form, has it repaint with its children and frame, and expects the middle of its
// caption and of its client area painted again; answers the colour of the client area's middle.
inline COLORREF expectFormRepaints(Form& form)
{
    constexpr COLORREF cover = RGB(255, 0, 255);
    HWND window = form.handle();
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RECT bounds {};
    GetWindowRect(window, &bounds);
    const POINT caption { (bounds.left + bounds.right) / 2, bounds.top + 10 };
    POINT middle = testsupport::clientCentre(window);
    ClientToScreen(window, &middle);
    HDC screen = GetDC(nullptr);
    HBRUSH brush = CreateSolidBrush(cover);
    FillRect(screen, &bounds, brush);
    DeleteObject(brush);
    ReleaseDC(nullptr, screen);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
    const auto pixel = [](POINT at) { return testsupport::screenPixel(at.x, at.y); };
    pumpUntil([&] { return pixel(caption) != cover && pixel(middle) != cover; }, 1000);
    EXPECT_NE(pixel(caption), cover) << "the caption of the form left";
    EXPECT_NE(pixel(middle), cover) << "the client area of the form left";
    return pixel(middle);
}

} // namespace tk::test
