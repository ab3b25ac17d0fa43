#pragma once
// Runs code in a window's paint, where the access-fault check has to see a fault: the system's
// dispatcher of the paint swallows it, ends the paint and goes on.

#include "TestWindow.h"

#include <windows.h>

#include <functional>

namespace testsupport {

// Runs <body> in the paint of a shown window and tells whether it ran to its end.
inline bool paintRunsToItsEnd(const std::function<void()>& body)
{
    static const std::function<void()>* painted = nullptr;
    static bool ended = false;
    painted = &body;
    ended = false;
    TestWindow window(L"Paint", 200, 100);
    SetWindowLongPtrW(window.handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND handle, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message != WM_PAINT)
            return DefWindowProcW(handle, message, wParam, lParam);
        PAINTSTRUCT paint;
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        (*painted)();
        ended = true;
        return 0;
    }));
    ShowWindow(window.handle(), SW_SHOWNOACTIVATE);
    InvalidateRect(window.handle(), nullptr, FALSE);
    UpdateWindow(window.handle());
    return ended;
}

} // namespace testsupport
