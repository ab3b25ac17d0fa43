#pragma once
// What the system offers for drawing onto device contexts, looked up once: msimg32's
// TransparentBlt and AlphaBlend entries, the screen's colour depth and the Windows version.

#include "skin/graphics/WindowsVersion.h"

#include <optional>

#include <windows.h>

namespace skin {

struct Msimg32 {
    HMODULE module = nullptr;
    decltype(&::TransparentBlt) transparentBlt = nullptr;
    decltype(&::AlphaBlend) alphaBlend = nullptr;
    // The library loaded, whether or not its entries were found.
    bool loaded = false;
};

// Bound on first use, on Windows 5.0 and later only.
const Msimg32& msimg32();

// The version GetVersion reports (Wine reports the one it is configured as), unless one was
// set in its place: tests set one to take the branches of other versions.
WindowsVersion windowsVersion();
void overrideWindowsVersion(std::optional<WindowsVersion> version);

// Bits per pixel times planes of the screen, sampled on each call.
int screenBitsPerPixel();

// Whether key-colour drawing onto a device context may use the system TransparentBlt:
// only with the entry found and a true-colour screen (more than 23 bits per pixel);
// otherwise it reads, blends in memory and writes back.
bool useSystemTransparentBlt(bool entryFound, int screenBits);
// The choice made once for this process.
bool systemTransparentBltChosen();

} // namespace skin
