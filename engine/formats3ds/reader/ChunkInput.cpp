/*
 * Reads 3DS values from a stream through a read-ahead buffer. m_position is the reader's own
 * place, and the buffer is a window of the stream starting at m_bufferStart, refilled when
 * m_position leaves it. The stream is repositioned before each read from it, so its own position
 * carries nothing between calls. The fixed-size readers all end in read, which raises the read
 * error when the stream runs out.
 */
#include "engine/formats3ds/reader/ChunkInput.h"

#include "engine/formats3ds/reader/Error3DS.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Stream.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

namespace {

// The most bytes read ahead; a smaller stream is read whole.
constexpr std::int64_t BufferSize = 64 * 1024;

// Builds the value by shifts, so the host's byte order does not matter: bytes 34 12 (hex) give
// 0x1234. Each byte is widened before its shift, because an int could not take the 56-bit shift of
// an eight-byte value.
template <class Unsigned>
Unsigned littleEndian(const unsigned char* bytes)
{
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        value |= static_cast<Unsigned>(static_cast<Unsigned>(bytes[i]) << (8 * i));
    return value;
}

} // namespace

// The buffer's length is computed from m_size, so m_size must be declared before m_buffer. The
// lower limit of 1 keeps the buffer from being empty for an empty stream.
ChunkInput::ChunkInput(tk::Stream& stream)
    : m_stream(stream), m_size(stream.size()),
      m_buffer(static_cast<std::size_t>(std::clamp<std::int64_t>(m_size, 1, BufferSize)))
{
}

// With a window of 500 bytes starting at 1000, position 1200 leaves 300. A position before the
// window or at its end gives 0, which makes bufferAtPosition refill.
std::size_t ChunkInput::bufferedAhead() const
{
    const std::int64_t offset = m_position - m_bufferStart;
    if (offset < 0 || offset >= static_cast<std::int64_t>(m_bufferLength))
        return 0;
    return m_bufferLength - static_cast<std::size_t>(offset);
}

bool ChunkInput::bufferAtPosition()
{
    if (bufferedAhead() > 0)
        return true;
    // The window is emptied before reading, so a return at the stream's end or an exception leaves
    // no old bytes counted as valid.
    m_bufferStart = m_position;
    m_bufferLength = 0;
    if (m_position >= m_size)
        return false;
    m_stream.setPosition(m_position);
    m_bufferLength = m_stream.read(m_buffer.data(), m_buffer.size());
    return m_bufferLength > 0;
}

void ChunkInput::read(void* buffer, std::size_t count)
{
    auto* target = static_cast<unsigned char*>(buffer);
    // Bytes already buffered are used up through the loop below, which then continues in
    // buffer-sized parts. A count of 0 succeeds even at the stream's end.
    if (count > m_buffer.size() && bufferedAhead() == 0) {
        // Large blocks go straight from the stream.
        m_stream.setPosition(m_position);
        if (m_position >= m_size || m_stream.read(target, count) != count)
            raiseReadError();
        m_position += static_cast<std::int64_t>(count);
        return;
    }
    while (count > 0) {
        if (!bufferAtPosition())
            raiseReadError();
        const std::size_t part = std::min(count, bufferedAhead());
        std::memcpy(target, m_buffer.data() + (m_position - m_bufferStart), part);
        target += part;
        count -= part;
        m_position += static_cast<std::int64_t>(part);
    }
}

std::uint8_t ChunkInput::readByte()
{
    std::uint8_t value = 0;
    read(&value, 1);
    return value;
}

std::uint16_t ChunkInput::readWord()
{
    unsigned char bytes[2];
    read(bytes, sizeof bytes);
    return littleEndian<std::uint16_t>(bytes);
}

std::int16_t ChunkInput::readShort()
{
    return static_cast<std::int16_t>(readWord());
}

std::uint32_t ChunkInput::readCardinal()
{
    unsigned char bytes[4];
    read(bytes, sizeof bytes);
    return littleEndian<std::uint32_t>(bytes);
}

std::int32_t ChunkInput::readInteger()
{
    return static_cast<std::int32_t>(readCardinal());
}

float ChunkInput::readSingle()
{
    return std::bit_cast<float>(readCardinal());
}

double ChunkInput::readDouble()
{
    unsigned char bytes[8];
    read(bytes, sizeof bytes);
    return std::bit_cast<double>(littleEndian<std::uint64_t>(bytes));
}

Point3DS ChunkInput::readPoint()
{
    Point3DS point;
    point.x = readSingle();
    point.y = readSingle();
    point.z = readSingle();
    return point;
}

TexVert3DS ChunkInput::readTexVert()
{
    TexVert3DS vertex;
    vertex.u = readSingle();
    vertex.v = readSingle();
    return vertex;
}

Face3DS ChunkInput::readFace()
{
    Face3DS face;
    face.v1 = readWord();
    face.v2 = readWord();
    face.v3 = readWord();
    face.flag = readWord();
    return face;
}

TrackHeader3DS ChunkInput::readTrackHeader()
{
    TrackHeader3DS header;
    header.flags = readWord();
    header.nu1 = readCardinal();
    header.nu2 = readCardinal();
    header.keyCount = readCardinal();
    return header;
}

// Only the parameters whose bit is set are stored, in bit order; the others keep their initial
// values. For rFlags of 9, tension and easeTo follow the six bytes of time and flags.
KeyHeader3DS ChunkInput::readKeyHeader()
{
    KeyHeader3DS key;
    key.time = readInteger();
    key.rFlags = readWord();
    float* const parameters[] = { &key.tension, &key.continuity, &key.bias, &key.easeTo, &key.easeFrom };
    for (unsigned bit = 0; bit < 5; ++bit) {
        if (key.rFlags & (1u << bit))
            *parameters[bit] = readSingle();
    }
    return key;
}

// Reads up to a zero byte or to end, which is exclusive. From position 10, "abc" and its zero
// leave the position at 14; with end at 12 the result is "ab" and the position 12. The search is
// limited to the bytes before end, so it cannot run into the next chunk.
std::string ChunkInput::readBytesToZero(std::int64_t end)
{
    std::string bytes;
    while (m_position < end) {
        if (!bufferAtPosition())
            raiseReadError();
        const auto* start = m_buffer.data() + (m_position - m_bufferStart);
        const std::size_t available
            = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(bufferedAhead()), end - m_position));
        const auto* zero = static_cast<const unsigned char*>(std::memchr(start, 0, available));
        const std::size_t taken = zero ? static_cast<std::size_t>(zero - start) : available;
        bytes.append(reinterpret_cast<const char*>(start), taken);
        m_position += static_cast<std::int64_t>(taken);
        if (zero) {
            ++m_position;
            break;
        }
    }
    return bytes;
}

std::string ChunkInput::nameSuffix() const
{
    return m_stream.nameSuffix();
}

void ChunkInput::raiseReadError() const
{
    throw tk::ReadError("Stream read error" + nameSuffix());
}

void ChunkInput::raiseInvalidStructure() const
{
    throw Error3DS(std::string(messages3ds::InvalidChunkStructure) + nameSuffix());
}

} // namespace engine
