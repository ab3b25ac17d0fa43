#include "RaiseRecord.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace tk::sweep {

namespace {

std::string recordPath()
{
    const char* folder = std::getenv("SWEEP_RAISE_RECORD");
    if (!folder || !*folder)
        return {};
    // The test suite empties the folder before the first sweep of a run: the first case makes it.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return (std::filesystem::path(folder) / programStem()).string() + ".record";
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

void appendLine(const std::string& path, const std::string& line)
{
    // The shards of a program run as processes of their own beside each other. A C stream's
    // append seeks to the end and then writes, so two shards could write at the same place and
    // one line overwrite another's start; a handle opened to append only adds each write at
    // the end as it happens.
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

} // namespace tk::sweep
