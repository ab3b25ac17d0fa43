/*
 * Registers a window class and creates one window of it, whose queued messages are handled when
 * the test calls pumpMessages.
 */
#pragma once
// A plain top-level window of a private class, hidden until shown, destroyed with the object.

#ifdef _WIN32

#include <windows.h>

#include <string>

namespace testsupport {

class TestWindow {
public:
    TestWindow(const std::wstring& title, int width, int height, DWORD style = WS_OVERLAPPEDWINDOW)
    {
        WNDCLASSW windowClass{};
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PlatformTestWindow";
        // For a second TestWindow this fails because the class exists already; the result is
        // ignored, as the earlier registration still serves CreateWindowExW.
        RegisterClassW(&windowClass);
        m_handle = CreateWindowExW(0, windowClass.lpszClassName, title.c_str(), style, 50, 50, width, height,
                                   nullptr, nullptr, windowClass.hInstance, nullptr);
    }
    ~TestWindow()
    {
        if (m_handle)
            DestroyWindow(m_handle);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND handle() const { return m_handle; }

    void pumpMessages()
    {
        MSG message;
        // The null window takes messages for every window of the calling thread, and the loop
        // returns once the queue is empty instead of waiting.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

private:
    HWND m_handle = nullptr;
};

} // namespace testsupport

#endif
