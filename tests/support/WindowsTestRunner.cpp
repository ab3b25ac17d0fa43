// windows_test_runner <program> [arguments...]: runs a Windows test program as its child, with
// the same standard handles, and exits with the child's exit code.
//
// The code is read from the system as soon as the child's last thread has ended. Under Wine a
// process whose Unix side still tears down (the OpenGL driver, the display connection) some half
// a second after its last thread ended is killed by the Wine server: on a busy machine a test
// program that had passed every test was then reported as killed. Its exit code was final
// before that kill, and this runner, which loads nothing that takes time to tear down, passes
// it on.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

bool isBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// The command line after the first word (the runner's own name, quoted or not): the child's
// program and arguments, exactly as they were quoted.
const wchar_t* afterFirstWord(const wchar_t* line)
{
    bool quoted = false;
    for (; *line != L'\0' && (quoted || !isBlank(*line)); ++line) {
        if (*line == L'"')
            quoted = !quoted;
    }
    while (isBlank(*line))
        ++line;
    return line;
}

} // namespace

int main()
{
    const wchar_t* child = afterFirstWord(GetCommandLineW());
    if (*child == L'\0') {
        std::fputs("usage: windows_test_runner <program> [arguments...]\n", stderr);
        return 2;
    }
    // CreateProcessW may write into the command line it is given.
    std::vector<wchar_t> commandLine(child, child + std::wcslen(child) + 1);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "windows_test_runner: cannot start %ls (error %lu)\n", child,
                     GetLastError());
        return 2;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    if (!GetExitCodeProcess(process.hProcess, &exitCode)) {
        std::fprintf(stderr, "windows_test_runner: no exit code for %ls (error %lu)\n", child,
                     GetLastError());
        exitCode = 2;
    }
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
