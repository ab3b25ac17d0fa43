#include "engine/core/gl/GlLibrary.h"

#include "engine/core/system/FloatingPointControl.h"

namespace engine {

namespace {

// Loaded and freed on the user-interface thread while contexts are created.
HMODULE glHandle = nullptr;
HMODULE gluHandle = nullptr;

} // namespace

bool loadOpenGlLibraries()
{
    if (glHandle && gluHandle)
        return true;
    return loadOpenGlLibrariesFrom(L"OpenGL32.dll", L"GLU32.dll");
}

bool loadOpenGlLibrariesFrom(const std::wstring& glName, const std::wstring& gluName)
{
    unloadOpenGlLibraries();
    // Drivers may change the floating-point control word when they load; the engine's setting wins.
    setEngineFloatingPointControl();
    glHandle = LoadLibraryW(glName.c_str());
    gluHandle = LoadLibraryW(gluName.c_str());
    if (glHandle && gluHandle)
        return true;
    const DWORD error = GetLastError();
    unloadOpenGlLibraries();
    SetLastError(error);
    return false;
}

void unloadOpenGlLibraries()
{
    if (glHandle)
        FreeLibrary(glHandle);
    if (gluHandle)
        FreeLibrary(gluHandle);
    glHandle = nullptr;
    gluHandle = nullptr;
}

HMODULE glLibrary()
{
    return glHandle;
}

HMODULE gluLibrary()
{
    return gluHandle;
}

bool isMesaImplementation()
{
    return wglGetProcAddress("glResizeBuffersMESA") != nullptr;
}

} // namespace engine
