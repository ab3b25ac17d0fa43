#pragma once
// The engine's WGL rendering context on a hidden top-level window of its own (Windows only),
// for tests that reach the real driver through the engine's contexts, state cache and
// handles. Whatever device it is given, it draws into its window, whose size bounds what the
// back buffer holds for read-back.

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/Win32Context.h"

#include "TestWindow.h"

namespace engine::testing {

class WindowContext : public Win32Context {
public:
    explicit WindowContext(int width = 64, int height = 64) : m_window(L"GL", width, height) {}
    ~WindowContext() override
    {
        if (isValid())
            destroyContext();
    }

protected:
    void doCreateContext(DeviceHandle) override { Win32Context::doCreateContext(GetDC(m_window.handle())); }
    void doCreateMemoryContext(DeviceHandle device, int, int, int) override { doCreateContext(device); }

private:
    testsupport::TestWindow m_window;
};

} // namespace engine::testing
