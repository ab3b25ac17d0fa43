/*
 * Checks that pixel data in various layouts is turned into plain top-first RGB, and that malformed
 * input raises an error naming both its source and the problem. The expected colours come from
 * patternRgb(), while the inputs are the same pattern stored in other row orders, depths and
 * channel orders. PictureTest builds a Picture straight from PixelData; DibTest goes through
 * pictureFromDib() with bitmaps assembled by packedDib(). Refusals are collected as text by
 * messageOf(), so one loop can check a whole table of bad inputs.
 */
#include "toolkit/document/Dib.h"
#include "toolkit/document/Picture.h"

#include "TestPictures.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

using namespace tk::doc;

namespace {

// Only tk::Exception is turned into text; other exceptions escape and fail the test. The "no
// exception" result contains none of the fragments looked for, so input that is wrongly accepted
// fails too.
std::string messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const tk::Exception& error) {
        return error.message();
    }
    return "no exception";
}

} // namespace

TEST(PictureTest, RowsComeOutTopFirstInRgbWhateverTheLayout)
{
    const std::vector<std::uint8_t> expected = test::patternRgb(3, 2);
    EXPECT_EQ(test::patternPicture(3, 2).rgb(), expected);

    // The same pixels at 32 bits, top row first, with a spare byte per pixel.
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < expected.size(); i += 3)
        bytes.insert(bytes.end(), { expected[i + 2], expected[i + 1], expected[i], 0x55 });
    // Four bytes per pixel make rows of 3 * 4 = 12 bytes with no padding.
    PixelData pixels { 3, 2, 32, 12, true, bytes };
    EXPECT_EQ(Picture(pixels, "top-down").rgb(), expected);
}

TEST(PictureTest, MalformedPixelDataIsRefusedNamingItsSource)
{
    const std::vector<std::uint8_t> bytes(64);
    // Four pixels at 24 bits need 12 bytes per row, so a stride of 11 is too short, and six rows
    // need 72 of the 64 bytes. The last case has the largest std::size_t as stride: one stride
    // plus a 12-byte row wraps round to 11, which would seem to fit.
    const std::pair<PixelData, const char*> cases[] = {
        { { 0, 2, 24, 12, false, bytes }, "size" },
        { { 4, -1, 24, 12, false, bytes }, "size" },
        { { 4, 2, 16, 12, false, bytes }, "bits per pixel" },
        { { 4, 2, 24, 11, false, bytes }, "rows are shorter" },
        { { 4, 6, 24, 12, false, bytes }, "truncated" },
        { { 4, 2, 24, std::size_t(-1), false, bytes }, "truncated" },
    };
    for (const auto& [pixels, problem] : cases) {
        // Lambdas could not capture structured bindings before C++20, and some compilers went on
        // refusing it, so the lambda uses a plain reference.
        const PixelData& given = pixels;
        const std::string message = messageOf([&] { Picture(given, "snapshot"); });
        EXPECT_NE(message.find("snapshot"), std::string::npos) << message;
        EXPECT_NE(message.find(problem), std::string::npos) << message;
    }
}

TEST(PictureTest, ScreenSizeFollowsTheResolution)
{
    // At 96 pixels per inch, 96 pixels are one inch, or 72 points, and 48 pixels are 36 points.
    const std::vector<std::uint8_t> bytes(3 * 96 * 48);
    const Picture picture(PixelData { 96, 48, 24, 3 * 96, true, bytes }, "screen", 96.0);
    EXPECT_DOUBLE_EQ(picture.widthInPoints(), 72.0);
    EXPECT_DOUBLE_EQ(picture.heightInPoints(), 36.0);
}

TEST(DibTest, ReadsBottomUpAndTopDownBitmaps)
{
    const std::vector<std::uint8_t> expected = test::patternRgb(3, 2);
    // The resolution is the caller's argument, as packedDib() writes zeros into the header's
    // resolution fields.
    const Picture bottomUp = pictureFromDib(test::packedDib(3, 2, 24, 0, {}, test::patternBottomUpBgr(3, 2)), "clipboard", 120.0);
    EXPECT_EQ(bottomUp.rgb(), expected);
    EXPECT_EQ(bottomUp.pixelsPerInch(), 120.0);

    std::vector<std::uint8_t> topDown;
    for (std::size_t i = 0; i < expected.size(); i += 3)
        topDown.insert(topDown.end(), { expected[i + 2], expected[i + 1], expected[i], 0 });
    // The negative height marks rows stored top first. With compression 3 the three channel masks,
    // red, green and blue, stand between the header and the pixels.
    const auto withMasks = test::packedDib(3, -2, 32, 3, { 0xFF0000, 0xFF00, 0xFF }, topDown);
    EXPECT_EQ(pictureFromDib(withMasks, "clipboard", 96.0).rgb(), expected);
}

TEST(DibTest, ReadsPalettesAndUnusualMasks)
{
    // Two pixels of a 256-colour bitmap: palette entries 1 and 0, blue first in each entry.
    std::vector<std::uint8_t> palettised(256 * 4, 0);
    // Each entry has four bytes: blue, green, red and a spare one. Offset 2 makes entry 0 pure
    // red, and offset 1 makes entry 1 a half green.
    palettised[0 * 4 + 2] = 0xFF;
    palettised[1 * 4 + 1] = 0x80;
    // Indexes 1 and 0, then two bytes that pad the row to four. The header gives 0 colours used,
    // so the reader has to assume the full table of 256 entries to find this row.
    palettised.insert(palettised.end(), { 1, 0, 0, 0 });
    EXPECT_EQ(pictureFromDib(test::packedDib(2, 1, 8, 0, {}, palettised), "clipboard", 96.0).rgb(),
              (std::vector<std::uint8_t> { 0, 0x80, 0, 0xFF, 0, 0 }));

    // Masks that put red in the lowest byte.
    const std::vector<std::uint8_t> redLow { 0x10, 0x20, 0x30, 0 };
    EXPECT_EQ(pictureFromDib(test::packedDib(1, 1, 32, 3, { 0xFF, 0xFF00, 0xFF0000 }, redLow), "clipboard", 96.0).rgb(),
              (std::vector<std::uint8_t> { 0x10, 0x20, 0x30 }));
}

TEST(DibTest, DamagedOrUnsupportedBitmapsAreRefused)
{
    const std::vector<std::uint8_t> pixels = test::patternBottomUpBgr(3, 2);
    auto truncatedHeader = test::packedDib(3, 2, 24, 0, {}, {});
    // Cuts into the 40-byte header itself.
    truncatedHeader.resize(30);
    auto hugeHeader = test::packedDib(3, 2, 24, 0, {}, pixels);
    // Byte 1 belongs to the header's size field, which becomes 0x1028 = 4136 instead of 40.
    hugeHeader[1] = 0x10;
    auto hugeColourTable = test::packedDib(3, 2, 24, 0, {}, pixels);
    // Byte 35 is the top byte of the colours-used field, which becomes 0x40000000. At four bytes
    // per entry the table would take 2^32 bytes, which wraps to 0 in 32-bit arithmetic.
    hugeColourTable[35] = 0x40;
    const std::string truncated = "ends too early";
    // The pixels take 24 bytes, two rows of 12. The 8-bit case therefore ends inside its 1024-byte
    // colour table, and the case without the last four bytes ends inside the second row. INT32_MIN
    // is refused by itself because its negation does not fit in 32 bits.
    const std::pair<std::vector<std::uint8_t>, std::string> cases[] = {
        { {}, truncated },
        { truncatedHeader, truncated },
        { hugeHeader, "header size" },
        { test::packedDib(3, 2, 8, 0, {}, pixels), truncated },
        { test::packedDib(3, 2, 24, 1, {}, pixels), "compression" },
        { test::packedDib(3, 2, 7, 0, {}, pixels), "bit depth" },
        { test::packedDib(3, 2, 32, 3, {}, {}), truncated },
        { hugeColourTable, truncated },
        { test::packedDib(3, INT32_MIN, 24, 0, {}, pixels), "height" },
        { test::packedDib(0, 2, 24, 0, {}, pixels), "no pixels" },
        { test::packedDib(3, 2, 24, 0, {}, std::vector<std::uint8_t>(pixels.begin(), pixels.end() - 4)), truncated },
        { test::packedDib(70000, 1, 24, 0, {}, pixels), "beyond the limit" },
    };
    for (const auto& [bytes, problem] : cases) {
        const std::vector<std::uint8_t>& given = bytes;
        const std::string message = messageOf([&] { pictureFromDib(given, "on the clipboard", 96.0); });
        EXPECT_NE(message.find("on the clipboard"), std::string::npos) << message;
        EXPECT_NE(message.find(problem), std::string::npos) << problem << ": " << message;
    }
}
