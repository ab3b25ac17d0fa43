#pragma once
// Tests of the Windows version (major.minor, as GetVersion reports it), taking the version
// as a value so that every branch can be tested whatever the system reports.

namespace skin {

struct WindowsVersion {
    int major = 0;
    int minor = 0;
};

bool isWindows7(WindowsVersion version);
// 6.2 or a major version above 6 (6.3 is not).
bool isWindows8OrLater(WindowsVersion version);
bool isWindowsVistaOrLater(WindowsVersion version);
// A major version above 5 or exactly 5.1 (5.2 is not).
bool isWindowsXPOrLater(WindowsVersion version);
// 5.0 to 5.2 or any later major version: the gate for layered windows and msimg32.
bool isWindows2000OrLater(WindowsVersion version);

} // namespace skin
