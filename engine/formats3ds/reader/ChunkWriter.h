#pragma once
// Little-endian writes of the 3DS chunk format to a stream, in the layouts the reader reads.
// A chunk is written as its header with a placeholder length, its data and children, and
// then finishHeader(), which stores the length.
//
//   const auto start = writer.position();
//   writer.writeHeader(ChunkTag::MatName, 0);
//   writer.writeString("Brass");
//   writer.finishHeader(start, writer.position());

#include "engine/formats3ds/reader/ChunkTag.h"
#include "engine/formats3ds/reader/Records3DS.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tk {
class Stream;
}

namespace engine {

class ChunkWriter {
public:
    // Texts are encoded from UTF-8 into the code page.
    ChunkWriter(tk::Stream& stream, int codePage);

    std::int64_t position() const;

    void writeByte(std::uint8_t value);
    void writeShort(std::int16_t value);
    void writeWord(std::uint16_t value);
    void writeCardinal(std::uint32_t value);
    void writeInteger(std::int32_t value);
    void writeSingle(float value);
    void writeDouble(double value);
    // Nothing when there are no bytes.
    void writeData(const void* data, std::size_t size);
    // The text's bytes and a zero byte.
    void writeString(std::string_view text);
    // The text's bytes, a zero byte, then zero bytes up to `length` bytes in all (none when
    // the text fills them already).
    void writeFixedString(std::string_view text, std::size_t length);
    void writeHeader(ChunkTag tag, std::uint32_t size);
    // Stores end - start as the length of the chunk whose header starts at `start`, and
    // moves to `end`.
    void finishHeader(std::int64_t start, std::int64_t end);
    void writePoint(const Point3DS& point);
    void writeTexVertex(const TexVert3DS& vertex);
    void writeFace(const Face3DS& face);
    void writeTrackHeader(const TrackHeader3DS& header);
    // The time, the flags, and the spline parameters the flags announce.
    void writeKeyHeader(const KeyHeader3DS& key);

private:
    template <class Unsigned>
    void writeLittleEndian(Unsigned value);

    tk::Stream& m_stream;
    int m_codePage;
};

} // namespace engine
