#include "RaiseRecord.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tk::sweep {

namespace {

std::string recordPath()
{
    const char* folder = std::getenv("SWEEP_RAISE_RECORD");
    return folder && *folder ? processRecordPath(folder, ".record") : std::string();
}

} // namespace

std::string programStem()
{
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).stem().string();
}

void recordRaise(const std::string& caseName)
{
    static const std::string path = recordPath();
    if (path.empty())
        return;
    void* frames[62];
    const USHORT count = RtlCaptureStackBackTrace(1, 62, frames, nullptr);
    HMODULE image = GetModuleHandleW(nullptr);
    std::string line = caseName;
    char offset[24];
    for (USHORT i = 0; i < count; ++i) {
        HMODULE module = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(frames[i]), &module);
        if (module != image)
            continue; // the system's own calls, which name no site
        // A return address: the call is the instruction before it.
        std::snprintf(offset, sizeof offset, " %llx",
            static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(frames[i]) - reinterpret_cast<std::uintptr_t>(image) - 1));
        line += offset;
    }
    line += '\n';
    appendLine(path, line);
}

std::string processRecordPath(const char* folder, const char* extension)
{
    // The test suite empties the folder before the first sweep of a run: the first case makes it.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Each shard runs in a Wine state of its own, whose process numbers may repeat another's:
    // the shard's index tells them apart.
    const char* shard = std::getenv("GTEST_SHARD_INDEX");
    const std::string name = programStem() + "-" + (shard ? shard : "0") + "-" + std::to_string(GetCurrentProcessId()) + extension;
    return (std::filesystem::path(folder) / name).string();
}

void appendLine(const std::string& path, const std::string& line)
{
    if (FILE* file = std::fopen(path.c_str(), "a")) {
        std::fputs(line.c_str(), file);
        std::fclose(file);
    }
}

} // namespace tk::sweep
