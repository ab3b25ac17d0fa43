/*
 * Checks the BMP codec from three sides: pictures encoded and decoded again, hand-built files with
 * known pixels, and damaged files with the error each must raise. The fixture builds the files
 * byte by byte, so the decoder is also tested on layouts that do not come from the encoder. Tables
 * of named cases keep the inputs together, and the name in a failure message tells which case
 * broke.
 */
#include "BmpFixture.h"

#include "toolkit/graphics/BmpCodec.h"
#include "toolkit/graphics/GraphicError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tk;
using testing::HasSubstr;

namespace {

// Lists the pixels row by row from the top, so pictures compare by colour whatever their format
// and padding.
std::vector<Color> colorsOf(const PixelBuffer& pixels)
{
    std::vector<Color> result;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            result.push_back(pixels.pixel(x, y));
    return result;
}

} // namespace

TEST(BmpCodec, EncodedPicturesDecodeToTheSamePixelsForOddWidths)
{
    // These widths cover every amount of padding a row can need: at 24 bits they take 3, 9, 15 and
    // 18 bytes and get 1, 3, 1 and 2 more.
    for (PixelFormat format : {PixelFormat::Bit8, PixelFormat::Bit24, PixelFormat::Bit32})
        for (int width : {1, 3, 5, 6}) {
            PixelBuffer pixels(width, 3, format);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x)
                    pixels.setPixel(x, y, rgb(static_cast<std::uint8_t>(x * 51), static_cast<std::uint8_t>(y * 102), 255));
            // Sets the alpha of the first pixel in the last row. The colour comparison does not
            // cover that byte, so it is checked on its own below.
            if (format == PixelFormat::Bit32)
                pixels.scanLine(2)[3] = 77;
            const DecodedBmp decoded = decodeBmp(encodeBmp(pixels), "round.bmp");
            ASSERT_EQ(decoded.pixels.format(), format);
            EXPECT_EQ(colorsOf(decoded.pixels), colorsOf(pixels)) << width;
            if (format == PixelFormat::Bit32) {
                EXPECT_EQ(decoded.pixels.scanLine(2)[3], 77) << "the fourth byte is kept";
            }
        }
}

TEST(BmpCodec, ReadsEveryRowOrderDepthAndCompression)
{
    const Color red = colors::Red, green = colors::Lime, blue = colors::Blue, white = colors::White;
    // Entries are 0xRRGGBB, so index 1 is red, 2 green and 3 blue in the cases below.
    const std::vector<std::uint32_t> fourColors{0, 0xFF0000, 0x00FF00, 0x0000FF};
    struct Case {
        const char* name;
        BmpFixture file;
        std::vector<Color> expected; // top row first
    };
    // Bottom-up files store the last row first, so the red row leading the 24-bit data ends up
    // below the green one; a negative height turns that round. At 1 bit, 0xA0 is 1010 0000, giving
    // white, black, white. In RLE8, "2, 1" is two pixels of index 1, "0, 0" ends the row and "0,
    // 1" the picture. A literal "0, 3" is followed by three indexes and a pad byte. The delta "0,
    // 2, 1, 1" moves one right and one up, leaving skipped pixels at index 0. In RLE4, 0x12
    // alternates indexes 1 and 2.
    const Case cases[] = {
        {"24-bit bottom-up", bmp(1, 2).withPixels({0, 0, 255, 0, 0, 255, 0, 0}), {green, red}},
        {"24-bit top-down", bmp(1, -2).withPixels({0, 0, 255, 0, 0, 255, 0, 0}), {red, green}},
        {"1-bit", bmp(3, 1, 1).withPalette({0x000000, 0xFFFFFF}).withPixels({0xA0, 0, 0, 0}), {white, colors::Black, white}},
        {"4-bit", bmp(3, 1, 4).withPalette(fourColors).withPixels({0x12, 0x30, 0, 0}), {red, green, blue}},
        {"8-bit short header", bmp(2, 1, 8).withHeaderSize(12).withPalette({0xFF0000, 0x0000FF}).withPixels({1, 0, 0, 0}),
         {blue, red}},
        {"RLE8", bmp(2, 2, 8).withCompression(1).withPalette(fourColors).withPixels({2, 1, 0, 0, 1, 2, 1, 3, 0, 1}),
         {green, blue, red, red}},
        {"RLE8 literal run", bmp(3, 1, 8).withCompression(1).withPalette(fourColors).withPixels({0, 3, 3, 2, 1, 0, 0, 1}),
         {blue, green, red}},
        {"RLE8 delta", bmp(2, 2, 8).withCompression(1).withPalette(fourColors).withPixels({0, 2, 1, 1, 1, 3, 0, 1}),
         {colors::Black, blue, colors::Black, colors::Black}},
        {"RLE4", bmp(4, 1, 4).withCompression(2).withPalette(fourColors).withPixels({4, 0x12, 0, 1}), {red, green, red, green}},
        {"16-bit default 5-5-5", bmp(2, 1, 16).withPixels({0x00, 0x7C, 0x1F, 0x00}), {red, blue}},
        {"16-bit 5-6-5 masks", bmp(2, 1, 16).withCompression(3).withMasks({0xF800, 0x07E0, 0x001F}).withPixels({0xE0, 0x07, 0x00, 0xF8}),
         {green, red}},
        {"32-bit masks", bmp(1, 1, 32).withCompression(3).withMasks({0xFF, 0xFF00, 0xFF0000}).withPixels({0xFF, 0, 0, 0}), {red}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorsOf(decodeBmp(c.file.bytes(), "test.bmp").pixels), c.expected) << c.name;
}

// The four bytes added after the file stand for whatever follows it in a stream; fileSize must not
// count them.
TEST(BmpCodec, ConsumesExactlyOneFileAndKeepsThePalette)
{
    std::vector<std::uint8_t> bytes = bmp(2, 1, 8).withPalette({0x112233, 0x445566}).withPixels({1, 0, 0, 0}).bytes();
    const size_t size = bytes.size();
    bytes.insert(bytes.end(), {'n', 'e', 'x', 't'});
    const DecodedBmp decoded = decodeBmp(bytes, "two.bmp");
    EXPECT_EQ(decoded.fileSize, size);
    // Stops the test before entry 1 is read from a palette that is too short.
    ASSERT_EQ(decoded.pixels.palette().size(), 2u);
    EXPECT_EQ(decoded.pixels.palette()[1], (PaletteEntry{0x66, 0x55, 0x44, 0}));
}

TEST(BmpCodec, DamagedFilesThrowNamingTheSource)
{
    auto cutTo = [](std::vector<std::uint8_t> bytes, size_t size) {
        bytes.resize(size);
        return bytes;
    };
    // Two pixels of 3 bytes pad to 8 per row, so 16 bytes fill both rows.
    const std::vector<std::uint8_t> good = bmp(2, 2).withPixels(std::vector<std::uint8_t>(16, 0)).bytes();
    std::vector<std::uint8_t> offsetBeyond = good;
    // Byte 10 is the low byte of the pixel data offset; 240 lies past the end of this small file.
    offsetBeyond[10] = 0xF0;
    std::vector<std::uint8_t> offsetInHeader = good;
    // The info header starts at byte 14, so an offset of 20 points into it.
    offsetInHeader[10] = 20;
    const BmpFixture rle8 = bmp(1, 1, 8).withCompression(1).withPalette({0});
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* problem;
    };
    // Each case breaks one thing, so the expected words show which check caught it. The huge sizes
    // still fit an int, which leaves them to the size limit. A 1-bit picture can index two
    // colours, so three palette entries are too many. On a one-pixel row, a run of 2 must fail for
    // the missing end, while three runs of 255 must fail for leaving the row.
    const Case cases[] = {
        {"empty", {}, "not a BMP"},
        {"wrong signature", {'P', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a BMP"},
        {"header cut", cutTo(good, 30), "ends too early"},
        {"pixels cut", cutTo(good, good.size() - 1), "ends too early"},
        {"offset beyond the end", offsetBeyond, "ends too early"},
        {"offset inside the header", offsetInHeader, "overlaps"},
        {"zero width", bmp(0, 1).bytes(), "no pixels"},
        {"huge", bmp(1 << 30, 1 << 30).bytes(), "beyond the limit"},
        {"bit depth 7", bmp(1, 1, 7).bytes(), "bit depth"},
        {"header size 20", bmp(1, 1).withHeaderSize(20).bytes(), "header size"},
        {"RLE on 24 bits", bmp(1, 1).withCompression(1).bytes(), "compression"},
        {"top-down RLE", bmp(1, -1, 8).withCompression(1).withPalette({0}).bytes(), "top-down"},
        {"palette too long", bmp(1, 1, 1).withPalette({0, 0, 0}).bytes(), "palette"},
        {"RLE without end", rle8.withPixels({2, 0}).bytes(), "ends too early"},
        {"RLE run past the row", rle8.withPixels({255, 0, 255, 0, 255, 0}).bytes(), "past the end of a row"},
    };
    for (const Case& c : cases) {
        // Without the failure after the call, a damaged file that decodes would pass unnoticed. An
        // exception of another type is not caught here and fails the test.
        try {
            decodeBmp(c.bytes, "bad.bmp");
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const InvalidGraphic& error) {
            EXPECT_THAT(error.what(), HasSubstr("bad.bmp")) << c.name;
            EXPECT_THAT(error.what(), HasSubstr(c.problem)) << c.name;
        }
    }
}
