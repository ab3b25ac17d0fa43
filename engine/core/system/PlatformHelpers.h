#pragma once

#include "toolkit/graphics/PixelFormat.h"

#include <cstdint>
#include <string>

namespace engine {

// The few operating-system services the engine needs outside GL.

// A message box with a single OK button, owned by the active window.
void showOkMessageBox(const std::wstring& text, const std::wstring& caption);

// Horizontal pixels per logical inch of the screen.
int screenPixelsPerInchX();
// Bits per pixel of the screen.
int screenColorDepth();
// Bits per pixel of a bitmap's pixel format, for a context that renders into it: the screen's
// depth for the device and custom formats.
int pixelFormatToColorBits(tk::PixelFormat format);

// The high-resolution performance counter and its frequency (false when there is none).
std::int64_t readPerformanceCounter();
bool readPerformanceFrequency(std::int64_t& frequency);

// Makes the folder of the running program the process's current directory. This changes how
// every later relative path of the whole process resolves.
void setCurrentDirToExe();

} // namespace engine
