/*
 * Runs the platform helpers against the real machine: screen, performance counter and current
 * directory.
 */
#include "engine/core/PlatformHelpers.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

using namespace engine;

TEST(PlatformHelpers, ScreenAndCounters)
{
    EXPECT_GT(screenPixelsPerInchX(), 0);
    EXPECT_GE(screenColorDepth(), 8);
    std::int64_t frequency = 0;
    EXPECT_TRUE(readPerformanceFrequency(frequency));
    EXPECT_GT(frequency, 0);
    const std::int64_t first = readPerformanceCounter();
    // Equality is allowed, since two reads can fall within one tick.
    EXPECT_GE(readPerformanceCounter(), first);
}

TEST(PlatformHelpers, CurrentDirectoryBecomesTheProgramFolder)
{
    const auto before = std::filesystem::current_path();
    // Leaves the program folder first, or the check could pass without any move.
    SetCurrentDirectoryW(L"C:\\");
    setCurrentDirToExe();
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    // An EXPECT, so the restore below runs even after a mismatch.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), std::filesystem::path(program).parent_path()));
    std::filesystem::current_path(before);
}
