/*
 * Implements a byte stream over one vector and one position that read, write and seek share.
 * Seeking only moves the position, so it may lie past the end; reading there gives 0 bytes, while
 * writing grows the block. The load and save methods copy whole contents through another stream,
 * and the file variants merely open a FileStream and pass it on.
 */
#include "toolkit/base/MemoryStream.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/FileStream.h"

#include <algorithm>
#include <cstring>

namespace tk {

MemoryStream::MemoryStream(std::string_view bytes)
    : m_data(bytes.begin(), bytes.end())
{
}

std::size_t MemoryStream::read(void* buffer, std::size_t count)
{
    // This test must come before the subtraction below: with 4 bytes and position 10, the unsigned
    // difference would wrap to a huge count.
    if (m_position >= m_data.size())
        return 0;
    count = std::min(count, m_data.size() - m_position);
    std::memcpy(buffer, m_data.data() + m_position, count);
    m_position += count;
    return count;
}

std::size_t MemoryStream::write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return 0;
    // With 4 bytes, writing 2 at position 10 resizes to 12, and resize zeroes bytes 4 to 9.
    if (m_position + count > m_data.size())
        m_data.resize(m_position + count);
    std::memcpy(m_data.data() + m_position, buffer, count);
    m_position += count;
    return count;
}

std::int64_t MemoryStream::seek(std::int64_t offset, SeekOrigin origin)
{
    std::int64_t base = 0;
    if (origin == SeekOrigin::Current)
        base = static_cast<std::int64_t>(m_position);
    else if (origin == SeekOrigin::End)
        base = static_cast<std::int64_t>(m_data.size());
    const std::int64_t target = base + offset;
    if (target < 0)
        throw StreamError("Invalid stream position" + nameSuffix());
    m_position = static_cast<std::size_t>(target);
    return target;
}

void MemoryStream::setSize(std::int64_t size)
{
    if (size < 0)
        throw StreamError("Invalid stream size" + nameSuffix());
    m_data.resize(static_cast<std::size_t>(size));
    // Shrinking pulls the position back to the new end; growing leaves it alone.
    m_position = std::min(m_position, m_data.size());
}

void MemoryStream::clear()
{
    m_data.clear();
    m_position = 0;
}

void MemoryStream::loadFromStream(Stream& source)
{
    source.setPosition(0);
    m_data.resize(static_cast<std::size_t>(source.size()));
    source.readBuffer(m_data.data(), m_data.size());
    m_position = 0;
}

void MemoryStream::loadFromFile(const std::string& fileName)
{
    FileStream file(fileName, FileMode::OpenRead);
    loadFromStream(file);
}

void MemoryStream::saveToStream(Stream& target) const
{
    target.writeBuffer(m_data.data(), m_data.size());
}

void MemoryStream::saveToFile(const std::string& fileName) const
{
    FileStream file(fileName, FileMode::Create);
    saveToStream(file);
}

} // namespace tk
