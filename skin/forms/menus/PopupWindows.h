#pragma once
// What the popup windows of the skinned forms (menu levels, the images menu's grid) share:
// their window style, and the messages that close open popups.

#include "toolkit/gui/WinControl.h"

#include <windows.h>

namespace skin {

// A borderless topmost tool window that never takes activation, saving the screen under it.
inline void setPopupWindowParams(tk::CreateParams& params)
{
    params.style = WS_POPUP;
    params.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    params.parent = nullptr;
    params.classStyle = CS_SAVEBITS | CS_DROPSHADOW;
}

// A window moved, sized, activated or losing the focus, a cancelled mode, or a press of a
// mouse button: an open popup closes.
inline bool isPopupCloseMessage(UINT message)
{
    switch (message) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
    case WM_MOUSEACTIVATE:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_PARENTNOTIFY:
        return true;
    default:
        return false;
    }
}

} // namespace skin
