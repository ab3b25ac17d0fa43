/*
 * Moves a stream past an optional resource header so that the data comes next. One byte decides
 * whether a header is there; if so, HeaderReader consumes the fields in stored order, because each
 * one starts where the previous one ended. Its failures throw through fail() and leave the
 * position where reading stopped.
 */
#include "toolkit/base/ResourceHeader.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/Stream.h"

#include <string>

namespace tk {

namespace {

constexpr std::uint8_t ordinalMarker = 0xFF;
// Resource names are short identifiers; anything longer is not a resource header.
constexpr int maxNameLength = 256;

class HeaderReader {
public:
    explicit HeaderReader(Stream& stream) : m_stream(stream) { }

    std::uint8_t byte()
    {
        std::uint8_t value = 0;
        if (m_stream.read(&value, 1) != 1)
            fail("cut short");
        return value;
    }

    // Adds the lowest byte first, so the bytes 34 12 give 0x1234. More than 4 bytes would shift
    // beyond the 32-bit value.
    std::uint32_t littleEndian(int bytes)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return value;
    }

    // A type or a name: an ordinal after the marker, or a zero-ended string.
    void skipIdentifier()
    {
        std::uint8_t first = byte();
        if (first == ordinalMarker) {
            littleEndian(2);
            return;
        }
        // first already holds the first character, so a zero there is an empty name. 256
        // characters pass and the 257th throws, which bounds the scan when no zero follows.
        for (int length = 0; first != 0; first = byte())
            if (++length > maxNameLength)
                fail("name too long");
    }

    [[noreturn]] void fail(const std::string& problem) const
    {
        throw ReadError("Invalid resource header: " + problem + m_stream.nameSuffix());
    }

private:
    Stream& m_stream;
};

} // namespace

bool skipResourceHeader(Stream& stream)
{
    const std::int64_t start = stream.position();
    std::uint8_t first = 0;
    if (stream.read(&first, 1) != 1 || first != ordinalMarker) {
        stream.setPosition(start);
        return false;
    }
    // The marker is part of the type field, so skipIdentifier() has to read it again.
    stream.setPosition(start);
    HeaderReader header(stream);
    header.skipIdentifier();
    header.skipIdentifier();
    header.littleEndian(2);
    const std::uint32_t dataSize = header.littleEndian(4);
    if (static_cast<std::int64_t>(dataSize) > stream.remaining())
        header.fail("data size beyond the end of the stream");
    return true;
}

} // namespace tk
