/*
 * Finds out what the running system can draw with and decides whether its key-colour blit is used.
 * The Windows version decides whether msimg32 is loaded, and the entry found there together with
 * the screen depth decides the blit. Both results are kept in function statics, so an override set
 * after their first use no longer changes them, while windowsVersion follows it at once.
 */
#include "skin/graphics/DrawTargets.h"

namespace skin {

namespace {

std::optional<WindowsVersion>& versionOverride()
{
    static std::optional<WindowsVersion> version;
    return version;
}

} // namespace

void overrideWindowsVersion(std::optional<WindowsVersion> version) { versionOverride() = version; }

WindowsVersion windowsVersion()
{
    if (versionOverride())
        return *versionOverride();
    const DWORD version = GetVersion();
    // The low byte of the low word is the major version, the next one the minor: 0x0105 gives 5
    // and 1.
    return { static_cast<int>(LOBYTE(LOWORD(version))), static_cast<int>(HIBYTE(LOWORD(version))) };
}

const Msimg32& msimg32()
{
    static const Msimg32 bound = [] {
        Msimg32 result;
        if (!isWindows2000OrLater(windowsVersion()))
            return result;
        result.module = LoadLibraryW(L"msimg32.dll");
        if (!result.module)
            return result;
        result.loaded = true;
        result.transparentBlt = reinterpret_cast<decltype(&::TransparentBlt)>(
            reinterpret_cast<void*>(GetProcAddress(result.module, "TransparentBlt")));
        result.alphaBlend = reinterpret_cast<decltype(&::AlphaBlend)>(
            reinterpret_cast<void*>(GetProcAddress(result.module, "AlphaBlend")));
        return result;
    }();
    return bound;
}

int screenBitsPerPixel()
{
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    return bits;
}

bool useSystemTransparentBlt(bool entryFound, int screenBits)
{
    return entryFound && screenBits > 23;
}

bool systemTransparentBltChosen()
{
    static const bool chosen = useSystemTransparentBlt(msimg32().transparentBlt != nullptr, screenBitsPerPixel());
    return chosen;
}

} // namespace skin
