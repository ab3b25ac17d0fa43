#pragma once
// A top-level window without a background of its own, shown above everything else, for
// tests that draw onto the screen and read the pixels back.

#include <windows.h>

namespace skin::test {

class TopWindow {
public:
    TopWindow(int x, int y, int width, int height)
    {
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"SkinGraphicsTestWindow";
        RegisterClassW(&windowClass);
        m_window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE, x, y, width,
                                   height, nullptr, nullptr, windowClass.hInstance, nullptr);
        UpdateWindow(m_window);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        m_dc = GetDC(m_window);
    }
    ~TopWindow()
    {
        ReleaseDC(m_window, m_dc);
        DestroyWindow(m_window);
    }
    TopWindow(const TopWindow&) = delete;
    TopWindow& operator=(const TopWindow&) = delete;

    HDC dc() const { return m_dc; }
    // The pixel shown at (x, y), once drawing so far has reached the screen.
    COLORREF screenPixel(int x, int y) const
    {
        GdiFlush();
        return GetPixel(m_dc, x, y);
    }
    // Fills the window and well beyond, whatever the context's origin.
    void clear(COLORREF color)
    {
        HBRUSH brush = CreateSolidBrush(color);
        const RECT all { -1000, -1000, 1000, 1000 };
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
    }

private:
    HWND m_window = nullptr;
    HDC m_dc = nullptr;
};

} // namespace skin::test
