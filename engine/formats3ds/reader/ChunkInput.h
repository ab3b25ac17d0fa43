#pragma once
// Buffered little-endian reads from the stream a 3DS database is read from. The tree walk
// reads many small headers and strings byte by byte; the buffer serves them from memory.
// Positions are those of the stream, whose size is taken once, when the input is made.

#include "engine/formats3ds/reader/Records3DS.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tk {
class Stream;
}

namespace engine {

class ChunkInput {
public:
    explicit ChunkInput(tk::Stream& stream);

    std::int64_t size() const { return m_size; }
    std::int64_t position() const { return m_position; }
    // Any position at or after 0; reading beyond the end fails.
    void seek(std::int64_t position) { m_position = position; }

    // Reads all `count` bytes or raises the stream read error (tk::ReadError).
    void read(void* buffer, std::size_t count);
    std::uint8_t readByte();
    std::int16_t readShort();
    std::uint16_t readWord();
    std::uint32_t readCardinal();
    std::int32_t readInteger();
    float readSingle();
    double readDouble();
    Point3DS readPoint();
    TexVert3DS readTexVert();
    Face3DS readFace();
    TrackHeader3DS readTrackHeader();
    KeyHeader3DS readKeyHeader();

    // The bytes before the next zero byte, which is read too. The read stops at `end` when no
    // zero byte comes before it; the end of the stream before either raises the stream read
    // error.
    std::string readBytesToZero(std::int64_t end);

    // " (name)" for a stream with a name, else empty.
    std::string nameSuffix() const;

    // The stream read error (tk::ReadError), for reads past the end of the stream.
    [[noreturn]] void raiseReadError() const;
    // Error3DS with the invalid-chunk-structure message, for data that does not fit its chunk.
    [[noreturn]] void raiseInvalidStructure() const;

private:
    // Makes the buffer hold the bytes from the position on; false at the end of the stream.
    bool bufferAtPosition();
    std::size_t bufferedAhead() const;

    tk::Stream& m_stream;
    std::int64_t m_size { 0 };
    std::int64_t m_position { 0 };
    std::vector<unsigned char> m_buffer;
    std::int64_t m_bufferStart { 0 };
    std::size_t m_bufferLength { 0 };
};

} // namespace engine
