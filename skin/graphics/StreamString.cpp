/*
 * Reads and writes integers and length-prefixed text byte by byte, so the stream format does not
 * depend on the machine's byte order. The string functions put their count through the integer
 * functions and convert between UTF-8 and UTF-16 at the edge.
 */
#include "skin/graphics/StreamString.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/Stream.h"
#include "toolkit/base/Unicode.h"

#include <vector>

namespace skin {

std::int32_t readStreamInt(tk::Stream& stream)
{
    std::uint8_t bytes[4];
    stream.readBuffer(bytes, sizeof bytes);
    // The top byte is widened to unsigned first, since shifting 128 or more left by 24 would not
    // fit an int. The bytes 0, 1, 0, 0 read as 256.
    return static_cast<std::int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t(bytes[3]) << 24));
}

void writeStreamInt(tk::Stream& stream, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] { std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16),
                                  std::uint8_t(bits >> 24) };
    stream.writeBuffer(bytes, sizeof bytes);
}

std::string readStreamString(tk::Stream& stream)
{
    const std::int32_t count = readStreamInt(stream);
    // The product is taken in 64 bits, because doubling a large count would overflow 32.
    if (count < 0 || 2 * static_cast<std::int64_t>(count) > stream.remaining())
        throw tk::ReadError("Stream read error: bad text length " + std::to_string(count) + stream.nameSuffix());
    std::vector<std::uint8_t> bytes(2 * static_cast<size_t>(count));
    stream.readBuffer(bytes.data(), bytes.size());
    std::u16string text(static_cast<size_t>(count), u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return tk::utf16ToUtf8(text);
}

void writeStreamString(tk::Stream& stream, const std::string& text)
{
    const std::u16string wide = tk::utf8ToUtf16(text);
    // The count is in UTF-16 units, not bytes or code points: a character outside the basic plane
    // counts as 2.
    writeStreamInt(stream, static_cast<std::int32_t>(wide.size()));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(wide.size() * 2);
    for (char16_t c : wide) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    stream.writeBuffer(bytes.data(), bytes.size());
}

} // namespace skin
