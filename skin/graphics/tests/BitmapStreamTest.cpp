/*
 * Checks the two stream readers of Bitmap, its own stored form and PCX, on byte images built by
 * hand. stored() writes the native form independently of saveToStream, so the writer is compared
 * with a second description of the layout, and Pcx::bytes() lays out a PCX image from fields that
 * the tests alter. The refusal tests start from a one-pixel bitmap holding 42 and expect that
 * pixel to survive.
 */
#include "skin/graphics/Bitmap.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace skin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first. The 64-bit parameter takes negative sizes as well as colours above
// 0x7FFFFFFF, and the cast to unsigned gives two's complement bytes: -1 in four bytes becomes FF
// FF FF FF.
void putInt(Bytes& bytes, std::int64_t value, int size = 4)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

tk::MemoryStream streamOf(const Bytes& bytes)
{
    return tk::MemoryStream(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Bytes bytesOf(const tk::MemoryStream& stream)
{
    return { stream.bytes().begin(), stream.bytes().end() };
}

// A stored bitmap: name, width, height, then 32-bit pixels.
Bytes stored(const std::u16string& name, std::int64_t width, std::int64_t height, const std::vector<Color>& pixels)
{
    Bytes bytes;
    // The length counts UTF-16 units, not bytes.
    putInt(bytes, static_cast<std::int64_t>(name.size()));
    for (char16_t c : name)
        putInt(bytes, c, 2);
    putInt(bytes, width);
    putInt(bytes, height);
    for (Color pixel : pixels)
        putInt(bytes, pixel);
    return bytes;
}

TEST(BitmapStreamTest, RoundTripOfATwoByOneBitmapIs24Bytes)
{
    Bitmap bitmap;
    bitmap.setSize(2, 1);
    bitmap.setName("ok");
    bitmap.setPixel(0, 0, 0x80112233);
    bitmap.setPixel(1, 0, 0xFF445566);
    tk::MemoryStream stream;
    bitmap.saveToStream(stream);
    // 4 bytes of length, 4 of name, 8 of size and 8 of pixels make the 24.
    EXPECT_EQ(bytesOf(stream), stored(u"ok", 2, 1, { 0x80112233, 0xFF445566 }));

    Bitmap read;
    read.setAlphaBlend(true);
    stream.setPosition(0);
    read.loadFromStream(stream);
    EXPECT_EQ(read.name(), "ok");
    EXPECT_EQ(read.width(), 2);
    EXPECT_EQ(read.height(), 1);
    EXPECT_EQ(read.pixel(0, 0), 0x80112233u);
    EXPECT_EQ(read.pixel(1, 0), 0xFF445566u);
    EXPECT_TRUE(read.alphaBlend()); // flags are not stored
    // Reading must end exactly behind the record, or whatever follows it in a larger stream would
    // be read out of step.
    EXPECT_EQ(stream.position(), stream.size());
}

TEST(BitmapStreamTest, ANegativeHeightMeansRowsStoredBottomFirst)
{
    tk::MemoryStream stream = streamOf(stored(u"", 1, -2, { 1, 2 }));
    Bitmap bitmap;
    bitmap.loadFromStream(stream);
    EXPECT_EQ(bitmap.pixel(0, 0), 2u);
    EXPECT_EQ(bitmap.pixel(0, 1), 1u);
}

TEST(BitmapStreamTest, AnEmptyStoredBitmapReadsInStep)
{
    Bytes bytes = stored(u"n", 0, 0, {});
    // Four bytes behind the record: they must still be unread afterwards, which shows that a 0 x 0
    // bitmap takes no pixel bytes.
    putInt(bytes, 0x5A5A5A5A);
    tk::MemoryStream stream = streamOf(bytes);
    Bitmap bitmap;
    bitmap.loadFromStream(stream);
    EXPECT_TRUE(bitmap.empty());
    EXPECT_EQ(bitmap.name(), "n");
    EXPECT_EQ(stream.remaining(), 4);
}

// Every damaged field is refused before the bitmap or anything large is allocated, and the
// bitmap keeps what it had.
TEST(BitmapStreamTest, DamagedStreamsThrowAndLeaveTheBitmap)
{
    Bytes negativeName;
    putInt(negativeName, -1);
    Bytes hugeName;
    // A count of 0x7FFFFFFF units would need almost 4 GB, while the stream ends right after the
    // count.
    putInt(hugeName, 0x7FFFFFFF);
    Bytes truncated = stored(u"ab", 2, 2, { 1, 2, 3, 4 });
    truncated.resize(truncated.size() - 1);
    // The width of -3 comes with all six pixels, so the sign alone is the reason for refusal. A
    // width of 0x10000 with the lowest int as height has a magnitude of 2^16 * 2^31 = 2^47 pixels,
    // which would wrap to 0 in 32 bits, and that height cannot be negated as an int either.
    const Bytes cases[] = {
        {},
        negativeName,
        hugeName,
        stored(u"", -3, 2, std::vector<Color>(6)),
        stored(u"", 0x7FFFFFFF, 0x7FFFFFFF, {}),
        stored(u"", 0x10000, -0x7FFFFFFF - 1, {}),
        stored(u"", 100000, 1, {}),
        truncated,
    };
    for (const Bytes& bytes : cases) {
        Bitmap bitmap;
        bitmap.setSize(1, 1);
        bitmap.setPixel(0, 0, 42);
        bitmap.setName("kept");
        tk::MemoryStream stream = streamOf(bytes);
        EXPECT_THROW(bitmap.loadFromStream(stream), tk::ReadError) << bytes.size() << " bytes";
        EXPECT_EQ(bitmap.width(), 1);
        EXPECT_EQ(bitmap.pixel(0, 0), 42u);
        EXPECT_EQ(bitmap.name(), "kept");
    }
}

// A PCX image: 128-byte header, data, and for versions other than 3 the palette in the last
// 769 bytes (a marker byte and 256 RGB triples).
struct Pcx {
    std::uint8_t manufacturer = 10;
    std::uint8_t version = 5;
    std::uint8_t encoding = 1;
    // Both corners are inclusive: 0 to 2 by 0 to 1 is an image 3 wide and 2 high.
    int xMin = 0, yMin = 0, xMax = 2, yMax = 1;
    int planes = 1;
    // One more than the width, so each line ends in a pad byte that must not become a pixel.
    int bytesPerLine = 4;
    Bytes data;
    bool palette = true;

    Bytes bytes() const
    {
        Bytes out(128, 0);
        out[0] = manufacturer;
        out[1] = version;
        out[2] = encoding;
        out[3] = 8;
        // Stores a 16-bit field low byte first; higher bits of value are dropped.
        const auto word = [&](size_t at, int value) {
            out[at] = static_cast<std::uint8_t>(value);
            out[at + 1] = static_cast<std::uint8_t>(value >> 8);
        };
        word(4, xMin);
        word(6, yMin);
        word(8, xMax);
        word(10, yMax);
        out[65] = static_cast<std::uint8_t>(planes);
        word(66, bytesPerLine);
        for (std::uint8_t b : data)
            out.push_back(b);
        if (palette) {
            out.push_back(12);
            // Entry i is (i, 255 - i, 7), so a wrong index or swapped channels change the expected
            // colour.
            for (int i = 0; i < 256; ++i) {
                out.push_back(static_cast<std::uint8_t>(i));
                out.push_back(static_cast<std::uint8_t>(255 - i));
                out.push_back(7);
            }
        }
        return out;
    }
};

TEST(BitmapStreamTest, PcxImagesRunLengthDecodedOrPlain)
{
    Pcx pcx;
    // Line 0: 1, 2, 3 and a pad byte; line 1: a run of four 5s. Decoding stops there,
    // before the palette at the end.
    pcx.data = { 1, 2, 3, 0, 0xC4, 5 };
    tk::MemoryStream stream = streamOf(pcx.bytes());
    Bitmap bitmap;
    bitmap.loadFromPcxStream(stream);
    ASSERT_EQ(bitmap.width(), 3);
    ASSERT_EQ(bitmap.height(), 2);
    // Index 1, for example, gives 0xFF01FE07.
    const auto paletteColor = [](int i) { return 0xFF000000u | (Color(i) << 16) | (Color(255 - i) << 8) | 7; };
    EXPECT_EQ(bitmap.pixel(0, 0), paletteColor(1));
    EXPECT_EQ(bitmap.pixel(2, 0), paletteColor(3));
    EXPECT_EQ(bitmap.pixel(2, 1), paletteColor(5));

    Pcx plain;
    plain.encoding = 0;
    plain.version = 3;
    plain.palette = false;
    plain.xMax = 1;
    plain.yMax = 0;
    plain.bytesPerLine = 2;
    plain.data = { 9, 15 };
    tk::MemoryStream plainStream = streamOf(plain.bytes());
    bitmap.loadFromPcxStream(plainStream);
    EXPECT_EQ(bitmap.width(), 2);
    EXPECT_EQ(bitmap.pixel(0, 0), 0xFFFF0000u); // system palette: 9 is red
    EXPECT_EQ(bitmap.pixel(1, 0), 0xFFFFFFFFu);
}

TEST(BitmapStreamTest, PcxReadsAreBounded)
{
    Bitmap bitmap;
    bitmap.setSize(1, 1);
    bitmap.setPixel(0, 0, 42);

    // A stream with another manufacturer byte is ignored without an exception, unlike the damaged
    // ones below.
    Pcx foreign;
    foreign.manufacturer = 11;
    tk::MemoryStream stream = streamOf(foreign.bytes());
    bitmap.loadFromPcxStream(stream);
    EXPECT_EQ(bitmap.pixel(0, 0), 42u);

    Pcx shortLines; // lines of 2 bytes for an image 3 wide
    shortLines.bytesPerLine = 2;
    shortLines.data = Bytes(8, 1);
    Pcx endsEarly;
    endsEarly.version = 3;
    endsEarly.palette = false;
    // Four plain bytes and a run of two give 6 of the 8 bytes needed.
    endsEarly.data = { 1, 2, 3, 0, 0xC2, 7 };
    Pcx runWithoutValue;
    runWithoutValue.palette = false;
    runWithoutValue.version = 3;
    // Seven bytes decode, then a run of one is announced and the stream ends before its value.
    runWithoutValue.data = { 1, 2, 3, 0, 1, 1, 1, 0xC1 };
    Pcx plainShort;
    plainShort.encoding = 0;
    plainShort.version = 3;
    plainShort.palette = false;
    // Two lines of 4 bytes need 8, so one is missing.
    plainShort.data = Bytes(7, 1);
    Pcx noPalette; // a short stream without the 769 palette bytes
    noPalette.palette = false;
    noPalette.data = { 1, 2, 3, 0, 1, 2, 3, 0 };
    Pcx inverted;
    // The width would be 1 - 5 + 1 = -3.
    inverted.xMin = 5;
    inverted.xMax = 1;
    inverted.data = Bytes(8, 1);
    Pcx huge; // 65536 x 65536 declared over a few bytes
    huge.xMax = 0xFFFF;
    huge.yMax = 0xFFFF;
    huge.bytesPerLine = 0xFFFF;
    huge.planes = 255;
    huge.data = { 0xFF, 0 };
    Bytes headerOnly = Pcx {}.bytes();
    // Shorter than the 128-byte header itself.
    headerOnly.resize(100);
    const Bytes cases[] = { shortLines.bytes(), endsEarly.bytes(), runWithoutValue.bytes(), plainShort.bytes(),
                            noPalette.bytes(), inverted.bytes(), huge.bytes(), headerOnly };
    // One bitmap serves all the cases, so the pixel checked at the end of each round has survived
    // the earlier refusals too.
    for (const Bytes& bytes : cases) {
        tk::MemoryStream damaged = streamOf(bytes);
        EXPECT_THROW(bitmap.loadFromPcxStream(damaged), tk::ReadError) << bytes.size() << " bytes";
        EXPECT_EQ(bitmap.width(), 1);
        EXPECT_EQ(bitmap.pixel(0, 0), 42u);
    }
}

} // namespace
} // namespace skin
