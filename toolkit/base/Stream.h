#pragma once
// A stream of bytes with a position: the common base of memory, file and handle streams.
// read() and write() move as many bytes as they can and return the count; readBuffer() and
// writeBuffer() move all or throw. A stream has a name (a file's path, or one given by its
// creator) that its error messages carry.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tk {

enum class SeekOrigin { Begin, Current, End };

class Stream {
public:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream() = default;

    virtual std::size_t read(void* buffer, std::size_t count) = 0;
    virtual std::size_t write(const void* buffer, std::size_t count) = 0;
    // Returns the new position; a position before the start throws StreamError.
    virtual std::int64_t seek(std::int64_t offset, SeekOrigin origin) = 0;

    virtual std::int64_t size();
    virtual void setSize(std::int64_t size);
    std::int64_t position() { return seek(0, SeekOrigin::Current); }
    void setPosition(std::int64_t position) { seek(position, SeekOrigin::Begin); }
    // Bytes between the position and the end (0 when positioned past the end).
    std::int64_t remaining();

    // Throws ReadError when fewer than `count` bytes are left.
    void readBuffer(void* buffer, std::size_t count);
    // Throws WriteError when not all bytes could be written.
    void writeBuffer(const void* buffer, std::size_t count);
    // Copies `count` bytes from the source's position; 0 copies the whole source from its
    // start. Returns the number of bytes copied.
    std::int64_t copyFrom(Stream& source, std::int64_t count);

    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    // " (name)" when the stream has a name, for the end of error messages.
    std::string nameSuffix() const;

private:
    std::string m_name;
};

} // namespace tk
