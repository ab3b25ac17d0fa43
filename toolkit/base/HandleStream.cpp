/*
 * Moves bytes between memory and an operating-system handle, looping over partial transfers until
 * the request is met or the system gives or takes no more. Errors are reported differently in each
 * direction: read() throws, while write() returns a short count, so its caller must compare that
 * with the request. setSize() relies on seek() to put the stream back in place after resizing.
 */
#include "toolkit/base/HandleStream.h"

#include "toolkit/base/Exception.h"

#include <algorithm>
#include <limits>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <unistd.h>
#endif

namespace tk {

namespace {

// Largest single OS transfer; bigger requests loop.
constexpr std::size_t maxTransfer = 1u << 30;

} // namespace

std::size_t HandleStream::read(void* buffer, std::size_t count)
{
    std::size_t done = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (done < count) {
        // A part of this size fits both the DWORD of Windows and ssize_t elsewhere; a 3 GiB
        // request takes at least three rounds.
        const std::size_t part = std::min(count - done, maxTransfer);
#ifdef _WIN32
        DWORD got = 0;
        if (!ReadFile(m_handle, bytes + done, static_cast<DWORD>(part), &got, nullptr))
            throw ReadError("Stream read error" + nameSuffix() + ": " + systemErrorMessage(lastSystemError()));
#else
        ssize_t got = ::read(m_handle, bytes + done, part);
        // A signal interrupted the call before any byte arrived. done is unchanged, so the same
        // part is requested again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ReadError("Stream read error" + nameSuffix() + ": " + systemErrorMessage(lastSystemError()));
#endif
        // Zero bytes mean the end of the data. That is no error; the caller sees a count smaller
        // than it asked for.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::size_t HandleStream::write(const void* buffer, std::size_t count)
{
    std::size_t done = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (done < count) {
        const std::size_t part = std::min(count - done, maxTransfer);
#ifdef _WIN32
        DWORD put = 0;
        if (!WriteFile(m_handle, bytes + done, static_cast<DWORD>(part), &put, nullptr))
            break;
#else
        ssize_t put = ::write(m_handle, bytes + done, part);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            break;
#endif
        // Without this, a system that takes nothing and reports no error would keep the loop
        // running forever.
        if (put == 0)
            break;
        done += static_cast<std::size_t>(put);
    }
    return done;
}

std::int64_t HandleStream::seek(std::int64_t offset, SeekOrigin origin)
{
#ifdef _WIN32
    const DWORD method = origin == SeekOrigin::Begin ? FILE_BEGIN
        : origin == SeekOrigin::Current             ? FILE_CURRENT
                                                    : FILE_END;
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER result;
    if (!SetFilePointerEx(m_handle, distance, &result, method))
        throw StreamError("Invalid stream position" + nameSuffix());
    return result.QuadPart;
#else
    const int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    const off_t result = ::lseek(m_handle, static_cast<off_t>(offset), whence);
    if (result < 0)
        throw StreamError("Invalid stream position" + nameSuffix());
    return result;
#endif
}

void HandleStream::setSize(std::int64_t size)
{
    if (size < 0)
        throw StreamError("Invalid stream size" + nameSuffix());
    const std::int64_t current = position();
#ifdef _WIN32
    // SetEndOfFile() sets the end at the current position, so that has to move first; ftruncate()
    // takes the size directly.
    seek(size, SeekOrigin::Begin);
    const bool resized = SetEndOfFile(m_handle);
#else
    const bool resized = ::ftruncate(m_handle, static_cast<off_t>(size)) == 0;
#endif
    if (!resized)
        throw StreamError("Stream size cannot be changed" + nameSuffix() + ": "
            + systemErrorMessage(lastSystemError()));
    // A position beyond the new end moves to that end: from 100, shrinking to 40 gives 40, while
    // growing to 200 leaves 100.
    seek(std::min(current, size), SeekOrigin::Begin);
}

} // namespace tk
