/*
 * Turns a UTF-8 path, a mode and a share setting into an operating-system handle that lives as
 * long as the stream. The constructor passes the result of openFile() straight to HandleStream,
 * tests it with isOpen() and throws if it failed; the destructor ends with closeFile(). These
 * three helpers exist once per platform, which keeps platform branches out of the class itself.
 */
#include "toolkit/base/FileStream.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/Unicode.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tk {

namespace {

#ifdef _WIN32
FileHandle openFile(const std::string& fileName, FileMode mode, FileShare share)
{
    DWORD access = GENERIC_READ;
    if (mode == FileMode::OpenWrite)
        access = GENERIC_WRITE;
    else if (mode == FileMode::Create || mode == FileMode::OpenReadWrite)
        access = GENERIC_READ | GENERIC_WRITE;
    // Zero sharing is the Exclusive case: another open of the file fails until this handle is
    // closed.
    DWORD sharing = 0;
    if (share == FileShare::DenyWrite)
        sharing = FILE_SHARE_READ;
    else if (share == FileShare::DenyRead)
        sharing = FILE_SHARE_WRITE;
    else if (share == FileShare::DenyNone)
        sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
    const DWORD disposition = mode == FileMode::Create ? CREATE_ALWAYS : OPEN_EXISTING;
    const HANDLE handle = CreateFileW(toWide(fileName).c_str(), access, sharing, nullptr, disposition,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not null; mapping it to null gives
    // isOpen() a single value to test.
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

bool isOpen(FileHandle handle) { return handle != nullptr; }

void closeFile(FileHandle handle) { CloseHandle(handle); }
#else
FileHandle openFile(const std::string& fileName, FileMode mode, FileShare)
{
    int flags = O_RDONLY;
    if (mode == FileMode::Create)
        flags = O_RDWR | O_CREAT | O_TRUNC;
    else if (mode == FileMode::OpenWrite)
        flags = O_WRONLY;
    else if (mode == FileMode::OpenReadWrite)
        flags = O_RDWR;
    const int handle = ::open(fileName.c_str(), flags | O_CLOEXEC, 0666);
    // POSIX opens a directory for reading without complaint, so it is closed again here and
    // reported as EISDIR; otherwise the failure would surface only at the first read.
    if (handle >= 0) {
        struct stat info {};
        if (::fstat(handle, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(handle);
            // Set after close(), which may itself change errno.
            errno = EISDIR;
            return -1;
        }
    }
    return handle;
}

bool isOpen(FileHandle handle) { return handle >= 0; }

void closeFile(FileHandle handle) { ::close(handle); }
#endif

} // namespace

FileStream::FileStream(const std::string& fileName, FileMode mode, FileShare share)
    : HandleStream(openFile(fileName, mode, share))
{
    // Throwing from here skips ~FileStream(), which is right because there is no open handle to
    // close.
    if (!isOpen(handle())) {
        const std::string reason = systemErrorMessage(lastSystemError());
        if (mode == FileMode::Create)
            throw FileCreateError("Cannot create file \"" + fileName + "\". " + reason);
        throw FileOpenError("Cannot open file \"" + fileName + "\". " + reason);
    }
    setName(fileName);
}

FileStream::~FileStream()
{
    closeFile(handle());
}

// A directory does not count as a file. A path whose attributes cannot be read gives false too, so
// false does not prove that nothing is there.
bool fileExists(const std::string& fileName)
{
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(toWide(fileName).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
#else
    struct stat info {};
    return ::stat(fileName.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
#endif
}

} // namespace tk
