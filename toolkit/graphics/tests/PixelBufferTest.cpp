/*
 * Checks the pixel grid's row length, its conversions between formats, its palette matching and
 * the sizes it refuses. Pixels are reached both as colours, through pixel() and setPixel(), and as
 * stored bytes, through scanLine(), so the byte layout is tested along with the colours.
 */
#include "toolkit/graphics/GraphicError.h"
#include "toolkit/graphics/PixelBuffer.h"

#include <gtest/gtest.h>

using namespace tk;

TEST(PixelBuffer, RowsArePaddedToFourBytes)
{
    struct Case {
        int width;
        PixelFormat format;
        int stride;
    };
    // The stride is the row's byte count rounded up to a multiple of 4: five 24-bit pixels take 15
    // bytes and so 16, while one takes 3 and so 4.
    for (const Case& c : {Case{1, PixelFormat::Bit8, 4}, Case{5, PixelFormat::Bit8, 8}, Case{1, PixelFormat::Bit24, 4},
                          Case{3, PixelFormat::Bit24, 12}, Case{5, PixelFormat::Bit24, 16},
                          Case{3, PixelFormat::Bit32, 12}, Case{2, PixelFormat::Device, 8}}) {
        const PixelBuffer pixels(c.width, 2, c.format);
        EXPECT_EQ(pixels.stride(), c.stride) << c.width;
        EXPECT_EQ(pixels.byteSize(), static_cast<size_t>(c.stride) * 2);
    }
}

TEST(PixelBuffer, PixelsKeepTheirColourThroughEveryConversion)
{
    PixelBuffer source(3, 2, PixelFormat::Bit24);
    const Color colors[] = {colors::Red, colors::Lime, colors::Blue, colors::White, colors::Black, colors::Yellow};
    // The index runs row by row: 4 becomes column 1, row 1.
    for (int i = 0; i < 6; ++i)
        source.setPixel(i % 3, i / 3, colors[i]);

    const PixelBuffer wide = source.converted(PixelFormat::Bit32);
    const PixelBuffer back = wide.converted(PixelFormat::Bit24);
    const PixelBuffer indexed = source.converted(PixelFormat::Bit8);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(wide.pixel(i % 3, i / 3), colors[i]);
        EXPECT_EQ(wide.scanLine(i / 3)[(i % 3) * 4 + 3], 255) << "alpha of an opaque pixel";
        EXPECT_EQ(back.pixel(i % 3, i / 3), colors[i]);
        EXPECT_EQ(indexed.pixel(i % 3, i / 3), colors[i]) << "pure colours are in the standard palette";
    }
}

TEST(PixelBuffer, EightBitPixelsTakeTheNearestPaletteEntryAndUnknownIndexesReadBlack)
{
    PixelBuffer pixels(2, 1, PixelFormat::Bit8);
    pixels.setPalette({{0, 0, 0, 0}, {0, 0, 200, 0}});
    pixels.setPixel(0, 0, rgb(190, 10, 10));
    // Palette entries are in blue, green, red order, so entry 1 is a red of 200. The pixel's red
    // of 190 is 10 away from it but 190 away from black.
    EXPECT_EQ(pixels.scanLine(0)[0], 1);
    // The palette has two entries, so index 7 points past its end.
    pixels.scanLine(0)[1] = 7;
    EXPECT_EQ(pixels.pixel(1, 0), colors::Black);
}

TEST(PixelBuffer, RefusesSizesBeyondTheLimits)
{
    EXPECT_THROW(PixelBuffer(-1, 1, PixelFormat::Bit24), InvalidGraphic);
    EXPECT_THROW(PixelBuffer(MaxPictureDimension + 1, 1, PixelFormat::Bit24), InvalidGraphic);
    // 30000 rows of 90000 bytes make 2.7 billion bytes, more than a signed 32-bit integer can
    // hold.
    EXPECT_THROW(PixelBuffer(30000, 30000, PixelFormat::Bit24), InvalidGraphic);
    // One pixel is a valid size; here the format is what is refused.
    EXPECT_THROW(PixelBuffer(1, 1, PixelFormat::Bit16), InvalidGraphic);
}
