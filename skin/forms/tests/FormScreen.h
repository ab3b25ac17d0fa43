#pragma once
// What the form tests need of the screen besides its pixels (tests/support/ScreenPixels.h): a
// window's rectangle on the screen, where a maximized form goes, the pointer moved to a screen
// point or dragged through points by screen input, and the count of the process's GDI objects.

#include "GuiTestSupport.h"
#include "ScreenInput.h"

#include <atomic>
#include <chrono>
#include <thread>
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

// Handles messages while a drag's thread presses, moves and releases the button (the system's
// move or size loop that the press starts takes the moves), until it has released it, and a
// little after.
inline void handleMessagesThroughDrag(std::thread& mover, const std::atomic<bool>& released)
{
    tk::test::pumpUntil([&] { return released.load(); });
    mover.join();
    tk::test::pumpFor(100);
}

// Presses the left button at the first point, moves through the others and releases it at
// the last, handling messages meanwhile.
inline void dragThrough(const std::vector<POINT>& points)
{
    mouseAt(points.front());
    tk::test::pumpFor(50);
    std::atomic<bool> released { false };
    std::thread mover = testsupport::dragThroughLater(points, std::chrono::milliseconds(60), &released);
    handleMessagesThroughDrag(mover, released);
}

// The same from one screen point to another in even steps, the pointer already at the first.
inline void dragFromTo(POINT from, POINT to)
{
    std::atomic<bool> released { false };
    std::thread mover = testsupport::dragLater(from, to, 5, &released);
    handleMessagesThroughDrag(mover, released);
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
