#pragma once
// A stream over an operating-system file handle (a HANDLE on Windows, a descriptor
// elsewhere). It does not own the handle; FileStream does.

#include "toolkit/base/Stream.h"

namespace tk {

#ifdef _WIN32
using FileHandle = void*;
#else
using FileHandle = int;
#endif

class HandleStream : public Stream {
public:
    explicit HandleStream(FileHandle handle) : m_handle(handle) {}

    std::size_t read(void* buffer, std::size_t count) override;
    std::size_t write(const void* buffer, std::size_t count) override;
    std::int64_t seek(std::int64_t offset, SeekOrigin origin) override;
    void setSize(std::int64_t size) override;

    FileHandle handle() const { return m_handle; }

private:
    FileHandle m_handle;
};

} // namespace tk
