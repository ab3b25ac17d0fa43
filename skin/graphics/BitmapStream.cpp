/*
 * Loads and saves skin bitmaps as a name, a width, a height and four bytes a pixel, and loads
 * 8-bit PCX images. Both loaders compare the sizes they read with what the stream still holds, and
 * change the bitmap only after those checks, so a ReadError thrown by them leaves the old name,
 * size and pixels alone. The PCX loader decodes all lines into one buffer before it turns indices
 * into colours.
 */
#include "skin/graphics/Bitmap.h"

#include "skin/graphics/StreamString.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Stream.h"

#include <array>
#include <cstring>
#include <vector>

namespace skin {

namespace {

// Does not return, so the checks that call it need no exit of their own.
[[noreturn]] void readError(tk::Stream& stream, const std::string& what)
{
    throw tk::ReadError("Stream read error: " + what + stream.nameSuffix());
}

// The pixels of a stored bitmap as they lie in the stream: blue, green, red, alpha.
void readPixels(tk::Stream& stream, Color* pixels, std::int64_t count)
{
    // The caller has made sure that this many bytes remain, which bounds the buffer. Colours are
    // put together by shifts, so the result does not depend on the byte order of the machine.
    std::vector<std::uint8_t> bytes(static_cast<size_t>(count) * 4);
    stream.readBuffer(bytes.data(), bytes.size());
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &bytes[static_cast<size_t>(i) * 4];
        pixels[i] = p[0] | (p[1] << 8) | (p[2] << 16) | (Color(p[3]) << 24);
    }
}

} // namespace

void Bitmap::loadFromStream(tk::Stream& stream)
{
    std::string name = readStreamString(stream);
    const std::int32_t width = readStreamInt(stream);
    const std::int32_t height = readStreamInt(stream);
    // Widened before the sign is turned, because -2147483648 has no positive counterpart in 32
    // bits.
    const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    if (width < 0)
        readError(stream, "negative bitmap width");
    // The product is formed only when both sides are within MaxSide, and in 64 bits because rows
    // is that wide.
    if (width > MaxSide || rows > MaxSide || width * rows > MaxPixels)
        readError(stream, "bitmap of " + std::to_string(width) + " x " + std::to_string(rows) + " pixels");
    const std::int64_t count = width * rows;
    if (count * 4 > stream.remaining())
        readError(stream, "bitmap pixels missing");
    m_name = std::move(name);
    setSize(width, static_cast<int>(rows));
    if (count > 0)
        readPixels(stream, bits(), count);
    // A negative height marks rows stored in the opposite order, so they are turned over after
    // reading. saveToStream writes the rows as they lie in memory with the bitmap's own height, so
    // they come back without a flip.
    if (height <= 0)
        flipVertical();
}

void Bitmap::saveToStream(tk::Stream& stream) const
{
    writeStreamString(stream, m_name);
    writeStreamInt(stream, m_width);
    writeStreamInt(stream, m_height);
    const std::int64_t count = std::int64_t(m_width) * m_height;
    std::vector<std::uint8_t> bytes(static_cast<size_t>(count) * 4);
    const Color* pixels = bits();
    for (std::int64_t i = 0; i < count; ++i) {
        const Color c = pixels[i];
        std::uint8_t* p = &bytes[static_cast<size_t>(i) * 4];
        p[0] = blueOf(c);
        p[1] = greenOf(c);
        p[2] = redOf(c);
        p[3] = alphaOf(c);
    }
    stream.writeBuffer(bytes.data(), bytes.size());
}

namespace {

// The 16 colours of the system palette, in its order.
constexpr std::array<Color, 16> systemPalette16 {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

std::uint16_t word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

} // namespace

// An 8-bit PCX image: a 128-byte header, the (possibly run-length encoded) lines of palette
// indices, and for versions other than 3 a 256-colour palette in the last 769 bytes. Every
// read is bounded: a line shorter than the width, data that ends before the last line and
// a stream too short for its header or palette throw ReadError.
void Bitmap::loadFromPcxStream(tk::Stream& stream)
{
    std::uint8_t header[128];
    if (stream.remaining() < static_cast<std::int64_t>(sizeof header))
        readError(stream, "PCX header missing");
    stream.readBuffer(header, sizeof header);
    // With any other first byte the bitmap stays unchanged and no error is raised, but the 128
    // header bytes have been consumed.
    if (header[0] != 10 && header[0] != 205)
        return;
    std::vector<Color> palette(systemPalette16.begin(), systemPalette16.end());
    const std::int64_t dataStart = stream.position();
    if (header[1] != 3) {
        if (stream.size() < 769)
            readError(stream, "PCX palette missing");
        std::uint8_t bytes[769];
        // The palette is found from the end of the stream, so the image must be the last thing in
        // it. Byte 0 of the block is skipped and entry 255 takes bytes 766 to 768. The position
        // then goes back to the pixel data behind the header.
        stream.seek(-769, tk::SeekOrigin::End);
        stream.readBuffer(bytes, sizeof bytes);
        stream.setPosition(dataStart);
        palette.resize(256);
        for (int i = 0; i < 256; ++i)
            palette[static_cast<size_t>(i)] = 0xFF000000u | (Color(bytes[1 + 3 * i]) << 16)
                                            | (Color(bytes[2 + 3 * i]) << 8) | bytes[3 + 3 * i];
    }
    // Both corners belong to the image, hence the added one: columns 0 to 319 make a width of 320.
    const int width = word(header + 8) - word(header + 4) + 1;
    const int height = word(header + 10) - word(header + 6) + 1;
    const std::int64_t lineLength = std::int64_t(header[65]) * word(header + 66);
    if (width <= 0 || height <= 0)
        readError(stream, "bad PCX image size");
    if (lineLength < width)
        readError(stream, "PCX lines shorter than the image");
    const std::int64_t dataSize = stream.remaining();
    // Compared with the data size before memory is reserved, so a short stream cannot ask for a
    // huge buffer: 10 encoded bytes allow at most 10 * 63 / 2 + 1 = 316 decoded ones.
    const std::int64_t wanted = lineLength * height;
    // A run byte and its value give at most 63 bytes.
    if (wanted > (header[2] == 1 ? dataSize * 63 / 2 + 1 : dataSize))
        readError(stream, "PCX data missing");
    std::vector<std::uint8_t> data(static_cast<size_t>(dataSize));
    stream.readBuffer(data.data(), data.size());
    std::vector<std::uint8_t> lines;
    if (header[2] == 1) {
        lines.reserve(static_cast<size_t>(wanted));
        for (size_t i = 0; i < data.size() && static_cast<std::int64_t>(lines.size()) < wanted; ++i) {
            // A byte below 192 stands for itself; a higher one holds a count in its low six bits
            // and is followed by the value. 0xC5 0x07 gives five sevens, since 197 & 63 is 5. Runs
            // may cross line ends because all lines share one buffer, and the last is cut at the
            // wanted size, which also keeps palette bytes out.
            const std::uint8_t b = data[i];
            if (b < 192) {
                lines.push_back(b);
                continue;
            }
            if (++i == data.size())
                break;
            const std::int64_t run = std::min<std::int64_t>(b & 63, wanted - static_cast<std::int64_t>(lines.size()));
            lines.insert(lines.end(), static_cast<size_t>(run), data[i]);
        }
    } else {
        lines = std::move(data);
    }
    if (static_cast<std::int64_t>(lines.size()) < wanted)
        readError(stream, "PCX data missing");
    setSize(width, height);
    for (int y = 0; y < height; ++y) {
        // A line may be longer than the image is wide, and stepping by lineLength passes over the
        // surplus: with width 5 and length 6, the second line starts at byte 6. Indices beyond the
        // palette, possible with the 16 system colours, become opaque black.
        const std::uint8_t* line = lines.data() + y * lineLength;
        Color* row = scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = line[x] < palette.size() ? palette[line[x]] : 0xFF000000u;
    }
}

} // namespace skin
