#include "toolkit/document/Dib.h"

#include "toolkit/base/Exception.h"

#include <cstring>
#include <limits>

namespace tk::doc {

namespace {

constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t uncompressed = 0;
constexpr std::uint32_t bitFields = 3;
constexpr std::uint32_t maximumColourTable = 256;

class DibReader {
public:
    DibReader(std::span<const std::uint8_t> bytes, const std::string& source) : m_bytes(bytes), m_source(source) {}

    std::uint32_t u32(std::size_t offset) const
    {
        require(offset + 4 <= m_bytes.size(), "the header is truncated");
        return static_cast<std::uint32_t>(m_bytes[offset]) | static_cast<std::uint32_t>(m_bytes[offset + 1]) << 8
               | static_cast<std::uint32_t>(m_bytes[offset + 2]) << 16
               | static_cast<std::uint32_t>(m_bytes[offset + 3]) << 24;
    }
    std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }
    std::uint16_t u16(std::size_t offset) const { return static_cast<std::uint16_t>(u32(offset) & 0xFFFF); }

    void require(bool condition, const std::string& problem) const
    {
        if (!condition)
            throw Exception("Bitmap " + m_source + ": " + problem);
    }

private:
    std::span<const std::uint8_t> m_bytes;
    const std::string& m_source;
};

} // namespace

Picture pictureFromDib(std::span<const std::uint8_t> dib, const std::string& source, double pixelsPerInch)
{
    const DibReader reader(dib, source);
    const std::uint32_t headerSize = reader.u32(0);
    reader.require(headerSize >= infoHeaderSize && headerSize <= dib.size(), "the header is damaged");
    const std::int32_t width = reader.i32(4);
    const std::int32_t height = reader.i32(8);
    const std::uint16_t bitCount = reader.u16(14);
    const std::uint32_t compression = reader.u32(16);
    const std::uint32_t coloursUsed = reader.u32(32);
    reader.require(height != std::numeric_limits<std::int32_t>::min(), "the height is damaged");
    reader.require(bitCount == 24 || bitCount == 32,
                   std::to_string(bitCount) + "-bit bitmaps are not supported (24- and 32-bit ones are)");
    reader.require(compression == uncompressed || (compression == bitFields && bitCount == 32),
                   "compressed bitmaps are not supported");
    reader.require(coloursUsed <= maximumColourTable, "the colour table is damaged");

    std::size_t pixelsOffset = headerSize + std::size_t { coloursUsed } * 4;
    if (compression == bitFields) {
        // Masks follow a plain info header; larger headers hold them at the same place.
        const std::size_t masks = infoHeaderSize;
        if (headerSize == infoHeaderSize)
            pixelsOffset += 12;
        reader.require(reader.u32(masks) == 0x00FF0000 && reader.u32(masks + 4) == 0x0000FF00
                           && reader.u32(masks + 8) == 0x000000FF,
                       "only the usual 8-bit red, green and blue masks are supported");
    }
    reader.require(pixelsOffset <= dib.size(), "the pixels are missing");

    PixelData pixels;
    pixels.width = width;
    pixels.height = height < 0 ? -height : height;
    pixels.bitsPerPixel = bitCount;
    pixels.topDown = height < 0;
    reader.require(width > 0 && pixels.height > 0, "the size " + std::to_string(width) + "x" + std::to_string(height) + " is empty");
    // Rows are padded to whole 32-bit words.
    pixels.stride = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
    pixels.bytes = dib.subspan(pixelsOffset);
    return Picture(pixels, source, pixelsPerInch);
}

} // namespace tk::doc
