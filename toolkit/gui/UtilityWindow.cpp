/*
 * Gives each object its own message-only window, all sharing one window class. The window's user
 * data holds the object pointer, through which procedure() finds the handler.
 */
#include "toolkit/gui/UtilityWindow.h"

#include "toolkit/base/Exception.h"
#include "toolkit/gui/Application.h"

namespace tk {

UtilityWindow::UtilityWindow(Handler handler)
    : m_handler(std::move(handler))
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    static const wchar_t* className = L"tk.UtilityWindow";
    WNDCLASSEXW existing {};
    existing.cbSize = sizeof(WNDCLASSEXW);
    // Registered by the first instance only; later ones find the class in place.
    if (!GetClassInfoExW(instance, className, &existing)) {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof(WNDCLASSEXW);
        windowClass.lpfnWndProc = &UtilityWindow::procedure;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = className;
        RegisterClassExW(&windowClass);
    }
    m_handle = CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (!m_handle) {
        // Read before the message is built, since other calls may overwrite the last error.
        const std::uint32_t code = lastSystemError();
        throw OsError("Cannot create a utility window: " + systemErrorMessage(code), code);
    }
    // Messages sent during creation find no pointer yet and get default handling.
    SetWindowLongPtrW(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

UtilityWindow::~UtilityWindow()
{
    // Cleared first, so that the messages of the window's destruction do not reach the handler.
    SetWindowLongPtrW(m_handle, GWLP_USERDATA, 0);
    DestroyWindow(m_handle);
}

LRESULT CALLBACK UtilityWindow::procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<UtilityWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->m_handler)
        return DefWindowProcW(window, msg, wParam, lParam);
    try {
        return self->m_handler(msg, wParam, lParam);
    } catch (...) {
        // An exception must not unwind through the system's code that called this procedure, so it
        // ends here.
        application().handleException(nullptr);
        return 0;
    }
}

} // namespace tk
