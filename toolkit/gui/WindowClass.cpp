/*
 * Registers a window class from a CreateParams under this module's instance, unless the name is
 * already known, and throws OsError when the system refuses.
 */
#include "toolkit/gui/WindowClass.h"

#include "toolkit/base/Exception.h"
#include "toolkit/gui/WindowEntry.h"

namespace tk {

void registerWindowClass(const CreateParams& params)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing {};
    existing.cbSize = sizeof(WNDCLASSEXW);
    // The first registration of a name wins: a later call with another classStyle or background
    // changes nothing.
    if (GetClassInfoExW(instance, params.className.c_str(), &existing))
        return;
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof(WNDCLASSEXW);
    windowClass.style = params.classStyle;
    windowClass.lpfnWndProc = &WindowEntry::procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = params.background;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.lpszClassName = params.className.c_str();
    if (!RegisterClassExW(&windowClass)) {
        // Read first, before building the message can overwrite it.
        const std::uint32_t code = lastSystemError();
        throw OsError("Cannot register the window class: " + systemErrorMessage(code), code);
    }
}

} // namespace tk
