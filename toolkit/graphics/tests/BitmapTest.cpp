/*
 * Pins down what callers may rely on from Bitmap: initial contents, row layout, resizing, format
 * changes, transparency, streaming and assignment. Each test builds small pictures in memory and
 * reads them back through the public methods, mostly by single pixels. No test depends on state
 * left by another.
 */
#include "TestPictures.h"

#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/GraphicError.h"

#include <gtest/gtest.h>

using namespace tk;

// Three Bit24 pixels take 9 bytes, padded to 12, and the scan line addresses must be that same
// distance apart.
TEST(Bitmap, ANewBitmapIsWhiteAndRowsArePadded)
{
    const Bitmap bitmap(3, 2);
    EXPECT_EQ(bitmap.pixelFormat(), PixelFormat::Bit24);
    EXPECT_EQ(bitmap.stride(), 12);
    EXPECT_EQ(bitmap.scanLine(1) - bitmap.scanLine(0), 12);
    EXPECT_EQ(bitmap.pixel(2, 1), colors::White);
    EXPECT_TRUE(Bitmap().empty());
}

// The second setSize(3, 3) must not raise the count. Shrinking to 1 x 1 then cuts off the red
// pixel at (1, 1), leaving the white one at (0, 0).
TEST(Bitmap, SetSizeKeepsThePictureAtTheTopLeft)
{
    Bitmap bitmap(2, 2);
    bitmap.setPixel(1, 1, colors::Red);
    int changes = 0;
    bitmap.onChange = [&](Graphic&) { ++changes; };
    bitmap.setSize(3, 3);
    bitmap.setSize(3, 3);
    EXPECT_EQ(changes, 1) << "an unchanged size tells nobody";
    EXPECT_EQ(bitmap.pixel(1, 1), colors::Red);
    EXPECT_EQ(bitmap.pixel(2, 2), colors::White);
    bitmap.setSize(1, 1);
    EXPECT_EQ(bitmap.pixel(0, 0), colors::White);
    EXPECT_EQ(bitmap.pixel(1, 1), colors::None) << "outside the bitmap";
}

// The formats are applied in turn to one bitmap, so a loss in an early step would show in the
// later ones. Pure red and blue survive the 8-bit step because the palette holds them exactly.
TEST(Bitmap, PixelFormatChangesKeepTheColours)
{
    Bitmap bitmap(2, 1);
    bitmap.setPixel(0, 0, colors::Red);
    bitmap.setPixel(1, 0, colors::Blue);
    for (PixelFormat format : {PixelFormat::Bit32, PixelFormat::Bit8, PixelFormat::Bit24, PixelFormat::Device}) {
        bitmap.setPixelFormat(format);
        EXPECT_EQ(bitmap.pixel(0, 0), colors::Red);
        EXPECT_EQ(bitmap.pixel(1, 0), colors::Blue);
    }
    // The last format asked for was Device, which is stored and reported as Bit32.
    EXPECT_EQ(bitmap.pixelFormat(), PixelFormat::Bit32);
    EXPECT_THROW(bitmap.setPixelFormat(PixelFormat::Bit15), InvalidGraphic);
}

TEST(Bitmap, ScanLinesOutsideTheBitmapThrow)
{
    Bitmap bitmap(1, 2);
    EXPECT_THROW(bitmap.scanLine(2), InvalidGraphic);
    EXPECT_THROW(bitmap.scanLine(-1), InvalidGraphic);
    // An empty bitmap has no rows, so even index 0 is out of range.
    EXPECT_THROW(Bitmap().scanLine(0), InvalidGraphic);
}

TEST(Bitmap, TransparentColourIsTheBottomLeftPixelUnlessFixed)
{
    Bitmap bitmap(2, 2);
    // Row 1 is the bottom of this 2 x 2 bitmap, since rows count from the top.
    bitmap.setPixel(0, 1, colors::Fuchsia);
    EXPECT_EQ(bitmap.transparentColor(), colors::Fuchsia);
    bitmap.setTransparentColor(colors::Lime);
    EXPECT_EQ(bitmap.transparentMode(), TransparentMode::Fixed);
    EXPECT_EQ(bitmap.transparentColor(), colors::Lime);
}

TEST(Bitmap, StreamsReadExactlyOneBitmapEach)
{
    Bitmap first(3, 2, PixelFormat::Bit8);
    first.setPixel(2, 1, colors::Red);
    Bitmap second(1, 1, PixelFormat::Bit32);
    second.setPixel(0, 0, colors::Blue);
    // Two bitmaps of different formats lie back to back, so reading a byte too many or too few in
    // the first load would spoil the second.
    MemoryStream stream;
    first.saveToStream(stream);
    second.saveToStream(stream);
    stream.setPosition(0);

    Bitmap a, b;
    a.loadFromStream(stream);
    b.loadFromStream(stream);
    EXPECT_EQ(stream.position(), stream.size());
    EXPECT_EQ(a.pixelFormat(), PixelFormat::Bit8);
    EXPECT_EQ(a.palette(), first.palette());
    EXPECT_EQ(a.pixel(2, 1), colors::Red);
    EXPECT_EQ(b.pixelFormat(), PixelFormat::Bit32);
    EXPECT_EQ(b.pixel(0, 0), colors::Blue);
}

TEST(Bitmap, AssignTakesThePixelsOfAnyGraphic)
{
    Bitmap source(4, 3);
    source.setPixels(gradient(4, 3));
    source.setTransparent(true);
    Bitmap copy;
    copy.assign(source);
    EXPECT_EQ(largestDifference(copy.toPixels(), source.toPixels()), 0);
    EXPECT_TRUE(copy.transparent());
    // Assigning a bitmap to itself must not clear it before its pixels are read.
    copy.assign(copy);
    EXPECT_EQ(copy.width(), 4);
}
