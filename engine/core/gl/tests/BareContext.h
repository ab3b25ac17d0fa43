/*
 * Gives a test a current OpenGL context for as long as the object lives, and undoes the set-up in
 * reverse order at its end.
 */
#pragma once

#include "tests/platform/TestWindow.h"

#include <windows.h>

// A hidden top-level window with a bare WGL context current on it.
class BareContext {
public:
    BareContext() : m_window(L"GL", 64, 64), m_dc(GetDC(m_window.handle()))
    {
        PIXELFORMATDESCRIPTOR wanted {};
        wanted.nSize = sizeof(wanted);
        wanted.nVersion = 1;
        wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        wanted.cColorBits = 24;  // an RGBA format: PFD_TYPE_RGBA is 0
        wanted.cDepthBits = 24;
        // The device context needs its pixel format before wglCreateContext can succeed.
        SetPixelFormat(m_dc, ChoosePixelFormat(m_dc, &wanted), &wanted);
        m_context = wglCreateContext(m_dc);
        wglMakeCurrent(m_dc, m_context);
    }
    ~BareContext()
    {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_context);
        ReleaseDC(m_window.handle(), m_dc);
    }
    BareContext(const BareContext&) = delete;
    BareContext& operator=(const BareContext&) = delete;

    // Without the null test, a failed creation would count as current whenever no context is.
    bool isCurrent() const { return m_context && wglGetCurrentContext() == m_context; }

private:
    // Declared first, so it exists before GetDC and outlives ReleaseDC.
    TestWindow m_window;
    HDC m_dc = nullptr;
    HGLRC m_context = nullptr;
};
