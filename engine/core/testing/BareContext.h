#pragma once

#include "engine/core/gl/Context.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlLibrary.h"
#include "TestWindow.h"

#include <windows.h>

namespace engine::testing {

// A hidden top-level window with a bare WGL context current on it (Windows only). The window's
// size bounds what its back buffer can hold for read-back.
class BareContext {
public:
    explicit BareContext(int width = 64, int height = 64)
        : m_window(L"GL", width, height), m_dc(GetDC(m_window.handle()))
    {
        PIXELFORMATDESCRIPTOR wanted {};
        wanted.nSize = sizeof(wanted);
        wanted.nVersion = 1;
        wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        wanted.cColorBits = 24;  // an RGBA format: PFD_TYPE_RGBA is 0
        wanted.cDepthBits = 24;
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

    bool isCurrent() const { return m_context && wglGetCurrentContext() == m_context; }
    void makeCurrent() const { wglMakeCurrent(m_dc, m_context); }
    HDC deviceContext() const { return m_dc; }

private:
    testsupport::TestWindow m_window;
    HDC m_dc = nullptr;
    HGLRC m_context = nullptr;
};

// An engine context over a bare context, for tests that reach the real driver through the
// engine's contexts, state cache and handles. Its entry points are read at creation.
class BareEngineContext : public Context {
public:
    explicit BareEngineContext(int width = 64, int height = 64) : m_bare(width, height) {}
    ~BareEngineContext() override
    {
        if (isValid())
            destroyContext();
    }

    bool isValid() const override { return m_valid; }
    void swapBuffers() override { SwapBuffers(m_bare.deviceContext()); }
    DeviceHandle renderOutputDevice() const override { return m_bare.deviceContext(); }

protected:
    void doCreateContext(DeviceHandle) override
    {
        loadOpenGlLibraries();
        m_bare.makeCurrent();
        gl().initialize();
        m_valid = true;
    }
    void doCreateMemoryContext(DeviceHandle device, int, int, int) override { doCreateContext(device); }
    bool doShareLists(Context&) override { return false; }
    void doDestroyContext() override { m_valid = false; }
    void doActivate() override { m_bare.makeCurrent(); }
    void doDeactivate() override { wglMakeCurrent(nullptr, nullptr); }

private:
    BareContext m_bare;
    bool m_valid { false };
};

} // namespace engine::testing
