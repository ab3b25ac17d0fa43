/*
 * Asks Win32 for a form's window geometry. windowSize is derived from windowBounds, so both give
 * zeros for a null form or one whose handle is not allocated.
 */
#include "skin/forms/controller/FrameWindow.h"

#include "toolkit/gui/Form.h"

#include <windows.h>

namespace skin {

tk::Size windowSize(tk::Form* form)
{
    const tk::Rect bounds = windowBounds(form);
    return { bounds.width(), bounds.height() };
}

tk::Rect windowBounds(tk::Form* form)
{
    RECT bounds {};
    if (form && form->handleAllocated())
        GetWindowRect(form->handle(), &bounds);
    return { bounds.left, bounds.top, bounds.right, bounds.bottom };
}

tk::Point cursorInFrame(tk::Form& form)
{
    POINT cursor {};
    GetCursorPos(&cursor);
    RECT bounds {};
    GetWindowRect(form.handle(), &bounds);
    return { cursor.x - bounds.left, cursor.y - bounds.top };
}

void frameChanged(tk::Form* form)
{
    // SWP_FRAMECHANGED sends WM_NCCALCSIZE although the size stays the same; the other flags make
    // the zero position and size ignored.
    if (form && form->handleAllocated())
        SetWindowPos(form->handle(), nullptr, 0, 0, 0, 0,
            SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace skin
