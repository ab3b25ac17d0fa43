/*
 * Converts between BMP data and a PixelBuffer. Both decoders share readPicture, which reads the
 * header, checks it, allocates the buffer, reads any palette and then unpacks plain or run-length
 * rows. A single ByteReader carries the position through these steps, so their order matters, and
 * running out of data throws from any of them. The encoder goes the other way and writes an
 * uncompressed file with a 40-byte header, bottom row first.
 */
#include "toolkit/graphics/BmpCodec.h"

#include "toolkit/graphics/ByteReader.h"
#include "toolkit/graphics/ByteWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

namespace tk {

namespace {

constexpr std::uint32_t Plain = 0;
constexpr std::uint32_t Rle8 = 1;
constexpr std::uint32_t Rle4 = 2;
constexpr std::uint32_t BitFields = 3;
constexpr std::uint32_t AlphaBitFields = 6;

constexpr size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;

// The header fields reduced to one shape for all header sizes. A 12-byte header sets only width,
// height and bit count, so the defaults here make it bottom-up, uncompressed and without masks.
struct Header {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = Plain;
    std::uint32_t imageSize = 0;
    std::uint32_t colorsUsed = 0;
    std::array<std::uint32_t, 4> masks{}; // red, green, blue, alpha
    // Set only when the compression calls for masks. An alpha mask taken from a long uncompressed
    // header leaves this false, so red, green and blue keep their default positions.
    bool hasMasks = false;
};

// One colour channel described by a bit mask, scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t maximum = 0;

    explicit Channel(std::uint32_t bits) : mask(bits)
    {
        // An absent channel keeps maximum 0. Counting the trailing zeros of 0 would give 32, an
        // invalid shift for a 32-bit value.
        if (mask == 0)
            return;
        shift = std::countr_zero(mask);
        maximum = mask >> shift;
    }
    std::uint8_t operator()(std::uint32_t value) const
    {
        if (maximum == 0)
            return 0;
        // With mask 0x7C00 the shift is 10 and the maximum 31, so a stored 31 becomes 255 and a
        // stored 16 becomes 16 * 255 / 31 = 131.
        return static_cast<std::uint8_t>(((value & mask) >> shift) * 255 / maximum);
    }
};

// Leaves the reader just behind the header and any masks, where a colour table would begin. Reads
// whose result is dropped still matter, because they move the reader to the next field.
Header readHeader(ByteReader& in, std::string_view source)
{
    Header header;
    const size_t start = in.position();
    const std::uint32_t headerSize = in.u32();
    if (headerSize == CoreHeaderSize) {
        header.width = in.u16();
        header.height = in.u16();
        in.u16();
        header.bitCount = in.u16();
        return header;
    }
    // The fields read below take up exactly 40 bytes with the size itself, so a shorter header
    // could not hold them.
    if (headerSize < InfoHeaderSize || headerSize > 1024)
        throwInvalidGraphic(source, "unknown BMP header size " + std::to_string(headerSize));
    header.width = in.i32();
    const std::int32_t height = in.i32();
    in.u16();
    header.bitCount = in.u16();
    header.compression = in.u32();
    header.imageSize = in.u32();
    in.u32();
    in.u32();
    header.colorsUsed = in.u32();
    in.u32();
    // This value has no positive counterpart in 32 bits, so the negation below would overflow.
    if (height == INT32_MIN)
        throwInvalidGraphic(source, "invalid BMP height");
    // A negative height marks rows stored top first: -20 becomes height 20 with topDown set.
    header.topDown = height < 0;
    header.height = height < 0 ? -height : height;
    if (header.compression == BitFields || header.compression == AlphaBitFields) {
        // Masks follow a 40-byte header; longer headers hold them in their own fields.
        header.hasMasks = true;
        // Four masks after the 40 common bytes end at byte 56, so a header at least that long has
        // room for alpha as well.
        const int count = header.compression == AlphaBitFields || headerSize >= 56 ? 4 : 3;
        for (int i = 0; i < count; ++i)
            header.masks[i] = in.u32();
    } else if (headerSize >= 56 && header.bitCount == 32) {
        // Steps over the red, green and blue masks, which do not apply to uncompressed pixels, to
        // reach the alpha mask.
        in.take(12);
        header.masks[3] = in.u32();
    }
    // Skips the rest of a long header but never moves back: masks behind a 40-byte header end at
    // byte 52 or 56, past the header's stated size.
    in.seek(std::max(in.position(), start + headerSize));
    return header;
}

// A palette without a stated colour count is as long as the bit depth allows, or shorter when
// the pixels start sooner, as writers of the short header often do.
Palette readPalette(ByteReader& in, const Header& header, bool coreHeader, size_t pixelOffset,
                    std::string_view source)
{
    const std::uint32_t maximum = 1u << header.bitCount;
    const size_t entrySize = coreHeader ? 3 : 4;
    // For a 4-bit picture with 3-byte entries and pixels starting 40 bytes further on, room is 13,
    // so 13 colours are read instead of 16. An offset before the current position gives 0 rather
    // than wrapping round.
    const size_t room = pixelOffset > in.position() ? (pixelOffset - in.position()) / entrySize : 0;
    const size_t count = header.colorsUsed == 0 ? std::min<size_t>(maximum, room) : header.colorsUsed;
    // Tested before the allocation, so a huge stated count cannot size the palette.
    if (count > maximum)
        throwInvalidGraphic(source, "BMP palette has more colours than its bit depth allows");
    Palette palette(count);
    for (auto& entry : palette) {
        const std::uint8_t* p = in.take(entrySize);
        entry = {p[0], p[1], p[2], 0};
    }
    return palette;
}

// Must run before the buffer is allocated and before the bit count is used as a shift or to select
// a row layout. It also ties each compression to its depths, which lets the row readers assume a
// matching pair.
void checkHeader(const Header& header, std::string_view source)
{
    if (header.width <= 0 || header.height <= 0)
        throwInvalidGraphic(source, "BMP picture has no pixels");
    checkPictureSize(header.width, header.height, source);
    static constexpr std::array valid{1, 4, 8, 16, 24, 32};
    if (std::find(valid.begin(), valid.end(), header.bitCount) == valid.end())
        throwInvalidGraphic(source, "unsupported BMP bit depth " + std::to_string(header.bitCount));
    const bool fits = header.compression == Plain || (header.compression == Rle8 && header.bitCount == 8) ||
                      (header.compression == Rle4 && header.bitCount == 4) ||
                      ((header.compression == BitFields || header.compression == AlphaBitFields) &&
                       (header.bitCount == 16 || header.bitCount == 32));
    if (!fits)
        throwInvalidGraphic(source, "unsupported BMP compression " + std::to_string(header.compression));
    if (header.topDown && (header.compression == Rle8 || header.compression == Rle4))
        throwInvalidGraphic(source, "a top-down BMP cannot be run-length encoded");
}

// Pictures of 1 and 4 bits widen to one index byte per pixel, and 16-bit ones to three colour
// bytes.
PixelFormat targetFormat(const Header& header)
{
    if (header.bitCount <= 8)
        return PixelFormat::Bit8;
    return header.bitCount == 32 ? PixelFormat::Bit32 : PixelFormat::Bit24;
}

// Row y of the file, counted from the top of the picture.
std::uint8_t* targetRow(PixelBuffer& pixels, const Header& header, int fileRow)
{
    return pixels.scanLine(header.topDown ? fileRow : header.height - 1 - fileRow);
}

void readPlainRows(ByteReader& in, const Header& header, PixelBuffer& pixels)
{
    // Rounds the row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
    // 4 words, hence 16 bytes.
    const size_t fileStride = ((static_cast<size_t>(header.width) * header.bitCount + 31) / 32) * 4;
    // Without masks a 16-bit pixel has five bits per channel and a 32-bit pixel eight, blue lowest
    // in both.
    const Channel red(header.hasMasks ? header.masks[0] : (header.bitCount == 16 ? 0x7C00u : 0xFF0000u));
    const Channel green(header.hasMasks ? header.masks[1] : (header.bitCount == 16 ? 0x03E0u : 0xFF00u));
    const Channel blue(header.hasMasks ? header.masks[2] : (header.bitCount == 16 ? 0x001Fu : 0xFFu));
    const Channel alpha(header.masks[3]);
    for (int y = 0; y < header.height; ++y) {
        const std::uint8_t* source = in.take(fileStride);
        std::uint8_t* target = targetRow(pixels, header, y);
        const int width = header.width;
        switch (header.bitCount) {
        case 1:
        case 4:
            for (int x = 0; x < width; ++x) {
                const int bit = x * header.bitCount;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 gives bit 8, so
                // byte 1 with shift 4; x = 3 gives bit 12, so the same byte with shift 0.
                const int shift = 8 - header.bitCount - bit % 8;
                target[x] = static_cast<std::uint8_t>((source[bit / 8] >> shift) & ((1 << header.bitCount) - 1));
            }
            break;
        case 8:
        case 24: std::memcpy(target, source, static_cast<size_t>(width) * header.bitCount / 8); break;
        case 16:
            for (int x = 0; x < width; ++x) {
                const std::uint32_t value = source[x * 2] | (source[x * 2 + 1] << 8);
                target[x * 3] = blue(value);
                target[x * 3 + 1] = green(value);
                target[x * 3 + 2] = red(value);
            }
            break;
        default:
            // With no masks at all the file's byte order already matches the target, and the
            // fourth byte is carried over unchanged.
            if (!header.hasMasks && header.masks[3] == 0) {
                std::memcpy(target, source, static_cast<size_t>(width) * 4);
                break;
            }
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = source + x * 4;
                const std::uint32_t value = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
                target[x * 4] = blue(value);
                target[x * 4 + 1] = green(value);
                target[x * 4 + 2] = red(value);
                // Masks without an alpha part store 0 here, not 255.
                target[x * 4 + 3] = header.masks[3] ? alpha(value) : 0;
            }
        }
    }
}

// Run-length encoded rows, bottom first: pairs (count, value), escapes 0/0 end of line, 0/1
// end of picture, 0/2 move by (dx, dy), 0/n n literal pixels padded to a word.
void readRleRows(ByteReader& in, const Header& header, PixelBuffer& pixels, std::string_view source)
{
    const bool fourBits = header.compression == Rle4;
    int x = 0;
    int y = 0;
    // Pixels outside the picture are dropped, yet x still advances, so the position stays in step
    // with the encoded data.
    auto put = [&](std::uint8_t index) {
        if (x < header.width && y < header.height)
            targetRow(pixels, header, y)[x] = index;
        ++x;
    };
    while (y < header.height) {
        const std::uint8_t count = in.u8();
        const std::uint8_t value = in.u8();
        if (count > 0) {
            // In 4-bit data the value holds two indices used in turn: count 5 with value 0x12
            // yields 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i)
                put(fourBits ? static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 15) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            // A move keeps the column and adds to it, unlike the end of a line, which resets x to
            // 0.
            x += in.u8();
            y += in.u8();
        } else {
            // Five 4-bit literals need (5 + 1) / 2 = 3 bytes, and the padding makes it 4. Skipping
            // the pad byte keeps the next pair aligned.
            const size_t bytes = fourBits ? (value + 1) / 2 : value;
            const std::uint8_t* literal = in.take(bytes + (bytes & 1));
            for (int i = 0; i < value; ++i)
                put(fourBits ? static_cast<std::uint8_t>(i % 2 == 0 ? literal[i / 2] >> 4 : literal[i / 2] & 15)
                             : literal[i]);
        }
        // A single run of 255 starting at the right edge is tolerated. Anything further throws,
        // which also bounds x when the data never ends its line.
        if (x > header.width + 255)
            throwInvalidGraphic(source, "BMP run-length data runs past the end of a row");
    }
}

// The header, palette and pixels that start at the reader's position. A file states where its
// pixels start; in a packed bitmap they follow the header, its masks and the colour table.
PixelBuffer readPicture(ByteReader& in, std::optional<size_t> pixelOffset, std::string_view source)
{
    const size_t start = in.position();
    // Peeks at the header size, since it decides the width of palette entries, then rewinds for
    // readHeader. With fewer than four bytes left the peek is skipped and readHeader throws.
    const bool coreHeader = in.remaining() >= 4 && in.u32() == CoreHeaderSize;
    in.seek(start);
    const Header header = readHeader(in, source);
    checkHeader(header, source);
    if (!pixelOffset) {
        // An 8-bit picture with no stated count gets 256 entries, so 1024 bytes of 4-byte entries
        // precede its pixels. Deeper pictures may also state a colour table, which is skipped
        // rather than read.
        const size_t colors = header.colorsUsed != 0 ? header.colorsUsed
                              : header.bitCount <= 8 ? size_t { 1 } << header.bitCount : 0;
        pixelOffset = in.position() + colors * (coreHeader ? 3 : 4);
    }

    PixelBuffer pixels(header.width, header.height, targetFormat(header));
    if (header.bitCount <= 8)
        pixels.setPalette(readPalette(in, header, coreHeader, *pixelOffset, source));
    // Checked after the palette, so a colour table that runs into the pixels is caught too.
    if (*pixelOffset < in.position())
        throwInvalidGraphic(source, "BMP pixel data overlaps its header");
    in.seek(*pixelOffset);
    if (header.compression == Rle8 || header.compression == Rle4)
        readRleRows(in, header, pixels, source);
    else
        readPlainRows(in, header, pixels);
    return pixels;
}

} // namespace

DecodedBmp decodeBmp(std::span<const std::uint8_t> data, std::string_view source)
{
    ByteReader in(data, source);
    if (data.size() < FileHeaderSize || data[0] != 'B' || data[1] != 'M')
        throwInvalidGraphic(source, "not a BMP file");
    in.take(2);
    const std::uint32_t declaredSize = in.u32();
    in.u32();
    const std::uint32_t pixelOffset = in.u32();
    DecodedBmp result;
    result.pixels = readPicture(in, pixelOffset, source);
    const size_t end = in.position();
    // The stated size counts only if it covers everything read and fits the input; otherwise, as
    // with a stated 0, the end of the pixels is used.
    result.fileSize = declaredSize >= end && declaredSize <= data.size() ? declaredSize : end;
    return result;
}

PixelBuffer decodeDib(std::span<const std::uint8_t> data, std::string_view source)
{
    ByteReader in(data, source);
    return readPicture(in, std::nullopt, source);
}

std::vector<std::uint8_t> encodeBmp(const PixelBuffer& pixels)
{
    const int bitCount = bytesPerPixel(pixels.format()) * 8;
    const size_t paletteBytes = pixels.format() == PixelFormat::Bit8 ? pixels.palette().size() * 4 : 0;
    // An 8-bit picture with 256 colours has its pixels at 14 + 40 + 1024 = 1078.
    const auto offset = static_cast<std::uint32_t>(FileHeaderSize + InfoHeaderSize + paletteBytes);
    const auto imageBytes = static_cast<std::uint32_t>(static_cast<size_t>(pixels.stride()) * pixels.height());
    ByteWriter out;
    out.u8('B');
    out.u8('M');
    out.u32(offset + imageBytes);
    out.u32(0);
    out.u32(offset);
    out.u32(InfoHeaderSize);
    out.u32(static_cast<std::uint32_t>(pixels.width()));
    out.u32(static_cast<std::uint32_t>(pixels.height()));
    out.u16(1);
    out.u16(static_cast<std::uint32_t>(bitCount));
    out.u32(Plain);
    out.u32(imageBytes);
    out.u32(3780); // 96 dots per inch
    out.u32(3780);
    out.u32(static_cast<std::uint32_t>(paletteBytes / 4));
    out.u32(0);
    if (paletteBytes > 0)
        for (const auto& entry : pixels.palette()) {
            const std::uint8_t quad[] = {entry.blue, entry.green, entry.red, 0};
            out.bytes(quad, 4);
        }
    // The positive height written above means bottom row first. Rows go out at full stride, so the
    // buffer's stride must include the padding to four bytes.
    for (int y = pixels.height() - 1; y >= 0; --y)
        out.bytes(pixels.scanLine(y), static_cast<size_t>(pixels.stride()));
    // result() returns a reference to the writer's member, so without the move the whole file
    // would be copied.
    return std::move(out.result());
}

} // namespace tk
