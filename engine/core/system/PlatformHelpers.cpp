/*
 * Answers the engine's questions about screen, counter and program folder with direct Win32 calls,
 * keeping windows.h out of the header; no state is held here, so each screen query borrows the
 * screen's device context and gives it back.
 */
#include "engine/core/system/PlatformHelpers.h"

#include <windows.h>

#include <vector>

namespace engine {

namespace {

int screenCapability(int index)
{
    HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, index);
    ReleaseDC(nullptr, screen);
    return value;
}

} // namespace

void showOkMessageBox(const std::wstring& text, const std::wstring& caption)
{
    MessageBoxW(GetActiveWindow(), text.c_str(), caption.c_str(), MB_OK);
}

int screenPixelsPerInchX()
{
    return screenCapability(LOGPIXELSX);
}

int screenColorDepth()
{
    return screenCapability(BITSPIXEL);
}

int pixelFormatToColorBits(tk::PixelFormat format)
{
    switch (format) {
    case tk::PixelFormat::Device:
    case tk::PixelFormat::Custom: return screenColorDepth();
    case tk::PixelFormat::Bit1: return 1;
    case tk::PixelFormat::Bit4: return 4;
    case tk::PixelFormat::Bit8: return 8;
    case tk::PixelFormat::Bit15: return 15;
    case tk::PixelFormat::Bit16: return 16;
    case tk::PixelFormat::Bit32: return 32;
    case tk::PixelFormat::Bit24: break;
    }
    return 24;
}

std::int64_t readPerformanceCounter()
{
    LARGE_INTEGER count {};
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

bool readPerformanceFrequency(std::int64_t& frequency)
{
    LARGE_INTEGER value {};
    const bool ok = QueryPerformanceFrequency(&value) != 0;
    // On failure this is still defined, since value starts at zero.
    frequency = value.QuadPart;
    return ok;
}

void setCurrentDirToExe()
{
    std::vector<wchar_t> path(MAX_PATH);
    DWORD length = 0;
    // A return equal to the buffer size means the path was cut off, so the buffer doubles (260,
    // 520, ...) until the path fits.
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    std::wstring folder(path.data(), length);
    // The separator stays: "C:\app.exe" becomes "C:\", whereas "C:" would name the drive's own
    // current directory.
    folder.erase(folder.find_last_of(L"\\/") + 1);
    SetCurrentDirectoryW(folder.c_str());
}

} // namespace engine
