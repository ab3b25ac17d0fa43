/*
 * Builds size queries, all-or-nothing transfers and copying on the virtual read, write and seek of
 * derived streams. Short counts turn into exceptions here, with the stream's name at the end of
 * the message.
 */
#include "toolkit/base/Stream.h"

#include "toolkit/base/Exception.h"

#include <algorithm>
#include <vector>

namespace tk {

// Finds the end by seeking there and then restores the position, so derived streams need seek() to
// support all three origins.
std::int64_t Stream::size()
{
    const std::int64_t current = position();
    const std::int64_t end = seek(0, SeekOrigin::End);
    seek(current, SeekOrigin::Begin);
    return end;
}

void Stream::setSize(std::int64_t)
{
    throw StreamError("Stream size cannot be changed" + nameSuffix());
}

std::int64_t Stream::remaining()
{
    return std::max<std::int64_t>(0, size() - position());
}

void Stream::readBuffer(void* buffer, std::size_t count)
{
    // A zero count never reaches read(), so buffer may be null then.
    if (count != 0 && read(buffer, count) != count)
        throw ReadError("Stream read error" + nameSuffix());
}

void Stream::writeBuffer(const void* buffer, std::size_t count)
{
    if (count != 0 && write(buffer, count) != count)
        throw WriteError("Stream write error" + nameSuffix());
}

std::int64_t Stream::copyFrom(Stream& source, std::int64_t count)
{
    if (count == 0) {
        source.setPosition(0);
        count = source.size();
    }
    constexpr std::int64_t chunk = 64 * 1024;
    std::vector<char> buffer(static_cast<std::size_t>(std::min(count, chunk)));
    // 150000 bytes go as 65536, 65536 and 18928. If a later piece fails, the earlier ones are
    // already written.
    for (std::int64_t left = count; left > 0;) {
        const auto part = static_cast<std::size_t>(std::min(left, chunk));
        source.readBuffer(buffer.data(), part);
        writeBuffer(buffer.data(), part);
        left -= static_cast<std::int64_t>(part);
    }
    return count;
}

std::string Stream::nameSuffix() const
{
    return m_name.empty() ? std::string() : " (" + m_name + ")";
}

} // namespace tk
