/*
 * Writes the primitive values, strings and headers of the chunk format, with nearly all numbers
 * passing through writeLittleEndian so that the host's byte order does not matter. Chunk lengths
 * are filled in afterwards by seeking back, which requires a stream that can be repositioned.
 * Nested chunks are finished from the inside out, since a parent's end is known only after its
 * last child.
 */
#include "engine/formats3ds/reader/ChunkWriter.h"

#include "toolkit/base/CodePage.h"
#include "toolkit/base/Stream.h"

#include <algorithm>
#include <bit>
#include <string>

namespace engine {

ChunkWriter::ChunkWriter(tk::Stream& stream, int codePage) : m_stream(stream), m_codePage(codePage) { }

std::int64_t ChunkWriter::position() const
{
    return m_stream.position();
}

template <class Unsigned>
void ChunkWriter::writeLittleEndian(Unsigned value)
{
    unsigned char bytes[sizeof(Unsigned)];
    // Lowest byte first: 0x1234 is written as 34 12.
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    m_stream.writeBuffer(bytes, sizeof bytes);
}

void ChunkWriter::writeByte(std::uint8_t value)
{
    writeLittleEndian(value);
}

void ChunkWriter::writeShort(std::int16_t value)
{
    writeLittleEndian(static_cast<std::uint16_t>(value));
}

void ChunkWriter::writeWord(std::uint16_t value)
{
    writeLittleEndian(value);
}

void ChunkWriter::writeCardinal(std::uint32_t value)
{
    writeLittleEndian(value);
}

void ChunkWriter::writeInteger(std::int32_t value)
{
    writeLittleEndian(static_cast<std::uint32_t>(value));
}

void ChunkWriter::writeSingle(float value)
{
    // Stores the float's bit pattern, not its converted value: 1.0 is 0x3F800000 and is written as
    // 00 00 80 3F.
    writeLittleEndian(std::bit_cast<std::uint32_t>(value));
}

void ChunkWriter::writeDouble(double value)
{
    writeLittleEndian(std::bit_cast<std::uint64_t>(value));
}

void ChunkWriter::writeData(const void* data, std::size_t size)
{
    if (data && size > 0)
        m_stream.writeBuffer(data, size);
}

void ChunkWriter::writeString(std::string_view text)
{
    writeFixedString(text, 0);
}

void ChunkWriter::writeFixedString(std::string_view text, std::size_t length)
{
    std::string bytes = tk::utf8ToAnsi(text, m_codePage);
    // Measured after encoding, as the byte count can differ from that of the UTF-8 text. "Brass"
    // with length 10 fills 10 bytes; with length 3 it still takes 6, because text is never cut.
    bytes.resize(std::max(bytes.size() + 1, length), '\0');
    m_stream.writeBuffer(bytes.data(), bytes.size());
}

void ChunkWriter::writeHeader(ChunkTag tag, std::uint32_t size)
{
    writeWord(static_cast<std::uint16_t>(tag));
    writeCardinal(size);
}

void ChunkWriter::finishHeader(std::int64_t start, std::int64_t end)
{
    // Steps over the two-byte tag to the length field. The length includes the header: a chunk
    // from 100 to 112 stores 12.
    m_stream.setPosition(start + 2);
    writeCardinal(static_cast<std::uint32_t>(end - start));
    m_stream.setPosition(end);
}

void ChunkWriter::writePoint(const Point3DS& point)
{
    writeSingle(point.x);
    writeSingle(point.y);
    writeSingle(point.z);
}

void ChunkWriter::writeTexVertex(const TexVert3DS& vertex)
{
    writeSingle(vertex.u);
    writeSingle(vertex.v);
}

void ChunkWriter::writeFace(const Face3DS& face)
{
    writeWord(face.v1);
    writeWord(face.v2);
    writeWord(face.v3);
    writeWord(face.flag);
}

void ChunkWriter::writeTrackHeader(const TrackHeader3DS& header)
{
    writeWord(header.flags);
    writeCardinal(header.nu1);
    writeCardinal(header.nu2);
    writeCardinal(header.keyCount);
}

void ChunkWriter::writeKeyHeader(const KeyHeader3DS& key)
{
    writeInteger(key.time);
    writeWord(key.rFlags);
    // The order must match the flag bits, bit 0 being tension. Flags of 9 write tension and
    // easeTo, making 4 + 2 + 8 = 14 bytes in all.
    const float parameters[] = { key.tension, key.continuity, key.bias, key.easeTo, key.easeFrom };
    for (unsigned bit = 0; bit < 5; ++bit) {
        if (key.rFlags & (1u << bit))
            writeSingle(parameters[bit]);
    }
}

} // namespace engine
