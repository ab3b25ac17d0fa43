/*
 * Tests a Windows version by comparing its major and minor numbers; the answers depend on the
 * argument alone, so the functions can be called in any order and ask the system nothing.
 */
#include "skin/graphics/WindowsVersion.h"

namespace skin {

bool isWindows7(WindowsVersion version) { return version.major == 6 && version.minor == 1; }

bool isWindows8OrLater(WindowsVersion version)
{
    return (version.major == 6 && version.minor == 2) || version.major > 6;
}

bool isWindowsVistaOrLater(WindowsVersion version) { return version.major > 5; }

bool isWindowsXPOrLater(WindowsVersion version)
{
    return version.major > 5 || (version.major == 5 && version.minor == 1);
}

bool isWindows2000OrLater(WindowsVersion version)
{
    return version.major > 5 || (version.major == 5 && version.minor >= 0 && version.minor <= 2);
}

} // namespace skin
