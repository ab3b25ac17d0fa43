/*
 * Checks the Win32 helpers against the running machine, so screen and counter values are only
 * bounded, while the device and custom formats are compared with the screen depth reported at that
 * moment.
 */
#include "engine/core/system/PlatformHelpers.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <utility>

using namespace engine;

TEST(PlatformHelpers, ScreenAndCounters)
{
    EXPECT_GT(screenPixelsPerInchX(), 0);
    EXPECT_GE(screenColorDepth(), 8);
    std::int64_t frequency = 0;
    EXPECT_TRUE(readPerformanceFrequency(frequency));
    EXPECT_GT(frequency, 0);
    const std::int64_t first = readPerformanceCounter();
    // Two readings may fall on the same tick, so equality passes.
    EXPECT_GE(readPerformanceCounter(), first);
}

TEST(PlatformHelpers, ColorBitsOfBitmapPixelFormats)
{
    using tk::PixelFormat;
    const std::pair<PixelFormat, int> cases[] {
        { PixelFormat::Bit1, 1 },   { PixelFormat::Bit4, 4 },   { PixelFormat::Bit8, 8 },
        { PixelFormat::Bit15, 15 }, { PixelFormat::Bit16, 16 }, { PixelFormat::Bit24, 24 },
        { PixelFormat::Bit32, 32 }, { PixelFormat::Device, screenColorDepth() },
        { PixelFormat::Custom, screenColorDepth() },
    };
    for (const auto& [format, bits] : cases)
        EXPECT_EQ(pixelFormatToColorBits(format), bits) << static_cast<int>(format);
}

TEST(PlatformHelpers, CurrentDirectoryBecomesTheProgramFolder)
{
    const auto before = std::filesystem::current_path();
    // Starting elsewhere proves that the call moved the directory.
    SetCurrentDirectoryW(L"C:\\");
    setCurrentDirToExe();
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    // Compares the folders themselves, so spelling or a trailing separator makes no difference.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), std::filesystem::path(program).parent_path()));
    // The directory belongs to the whole process, so later tests need it back.
    std::filesystem::current_path(before);
}
