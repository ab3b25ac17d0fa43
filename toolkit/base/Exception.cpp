/*
 * Builds the messages of assertion and list index errors, and fetches the operating system's last
 * error code and its text, through the Windows API or errno.
 */
#include "toolkit/base/Exception.h"

#include "toolkit/base/Unicode.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#endif

namespace tk {

namespace {

std::string assertionMessage(const std::string& text, const std::string& unit, int line)
{
    return (text.empty() ? std::string("Assertion failure") : text) + " (" + unit + ", line "
        + std::to_string(line) + ")";
}

} // namespace

AssertionFailed::AssertionFailed(const std::string& text, const std::string& unit, int line)
    : Exception(assertionMessage(text, unit, line))
    , m_unit(unit)
    , m_line(line)
{
}

ListError listIndexError(std::int64_t index)
{
    return ListError("List index out of bounds (" + std::to_string(index) + ")");
}

// Call this right after the failed call, as later system calls may overwrite the code.
std::uint32_t lastSystemError()
{
#ifdef _WIN32
    return GetLastError();
#else
    return static_cast<std::uint32_t>(errno);
#endif
}

std::string systemErrorMessage(std::uint32_t code)
{
#ifdef _WIN32
    // The system allocates this buffer, so it must go back through LocalFree. On failure it stays
    // null with length 0, which leads to the generic text below.
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
            | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ARGUMENT_ARRAY,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer ? buffer : L"", length);
    if (buffer)
        LocalFree(buffer);
    // System messages usually end in a line break, which would spoil a message shown inline.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    if (text.empty())
        return "System error.  Code: " + std::to_string(code) + ".";
    return fromWide(text);
#else
    return std::strerror(static_cast<int>(code));
#endif
}

} // namespace tk
