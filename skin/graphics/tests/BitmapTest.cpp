/*
 * Checks skin::Bitmap in memory: sizing and its limits, pixel access, alpha and key-colour
 * handling, exchange with toolkit pictures, and the links and registry tied to it. Where whole
 * pictures are compared, pixelsOf() gives the pixels row by row in one vector, so a stray write
 * anywhere shows up as well. Many tests carry one bitmap from step to step, and their lines depend
 * on that order.
 */
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/BitmapLink.h"
#include "skin/graphics/BitmapRegistry.h"
#include "skin/graphics/RectText.h"
#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Picture.h"

#include "BitmapTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace skin {
namespace {

using skin::test::pixelsOf;

TEST(BitmapTest, SetSizeTakesMagnitudesAndKeepsPixelsOnlyForTheSameSize)
{
    Bitmap bitmap;
    EXPECT_TRUE(bitmap.empty());
    EXPECT_EQ(bitmap.bits(), nullptr);
    bitmap.setSize(-10, 5);
    EXPECT_EQ(bitmap.width(), 10);
    EXPECT_EQ(bitmap.height(), 5);
    bitmap.clear(0x12345678);
    // A zero side must not discard the pixels: the next call, with the old size, still finds the
    // colour in the last pixel.
    bitmap.setSize(0, 5);
    bitmap.setSize(10, 5);
    EXPECT_EQ(bitmap.width(), 10);
    EXPECT_EQ(bitmap.pixel(9, 4), 0x12345678u);
    // A different size starts from zeros instead of keeping the overlapping part.
    bitmap.setSize(4, 4);
    EXPECT_EQ(pixelsOf(bitmap), std::vector<Color>(16, 0));
}

TEST(BitmapTest, ASizeBeyondTheLimitThrowsAndLeavesTheBitmapEmpty)
{
    Bitmap bitmap;
    bitmap.setSize(3, 3);
    // A refused size does not bring back the old 3 x 3 picture; the bitmap ends up empty, and
    // reading it answers 0.
    EXPECT_THROW(bitmap.setSize(Bitmap::MaxSide + 1, 1), tk::Exception);
    EXPECT_TRUE(bitmap.empty());
    EXPECT_EQ(bitmap.pixel(0, 0), 0u);
    // Each side is within the limit here, but the area is not.
    EXPECT_THROW(bitmap.setSize(Bitmap::MaxSide, Bitmap::MaxSide), tk::Exception);
    // The lowest int has no positive counterpart in int, so taking its magnitude must not
    // overflow.
    EXPECT_THROW(bitmap.setSize(-2147483647 - 1, 2), tk::Exception);
    EXPECT_EQ(bitmap.width(), 0);
}

TEST(BitmapTest, PixelAccessOutsideTheBitmapReadsZeroAndWritesNothing)
{
    Bitmap bitmap;
    EXPECT_EQ(bitmap.pixel(0, 0), 0u);
    bitmap.setPixel(0, 0, 1);
    bitmap.setSize(3, 2);
    bitmap.clear(0xFF000001);
    // One point just beyond each edge of the 3 x 2 bitmap: left, right, bottom and top.
    for (auto [x, y] : { std::pair { -1, 0 }, { 3, 0 }, { 0, 2 }, { 0, -1 } }) {
        EXPECT_EQ(bitmap.pixel(x, y), 0u);
        bitmap.setPixel(x, y, 7);
    }
    EXPECT_EQ(pixelsOf(bitmap), std::vector<Color>(6, 0xFF000001));
    bitmap.setPixel(2, 1, 7);
    EXPECT_EQ(*bitmap.pixelPtr(2, 1), 7u);
    EXPECT_EQ(bitmap.scanLine(1)[2], 7u);
}

TEST(BitmapTest, AlphaChecks)
{
    Bitmap bitmap;
    bitmap.setSize(3, 1);
    bitmap.setPixel(0, 0, 0x00102030);
    bitmap.setPixel(1, 0, 0xFF102030);
    bitmap.setPixel(2, 0, 0xFF102030);
    // Alphas of 0 and 255 alone do not turn blending on.
    bitmap.checkAlphaBlend();
    EXPECT_FALSE(bitmap.alphaBlend());
    bitmap.setPixel(2, 0, 0x80102030);
    // Right is exclusive, so the translucent pixel at x = 2 is not looked at.
    bitmap.checkAlphaBlend({ 0, 0, 2, 1 });
    EXPECT_FALSE(bitmap.alphaBlend());
    bitmap.checkAlphaBlend({ -5, -5, 50, 50 });
    EXPECT_TRUE(bitmap.alphaBlend());

    bitmap.setPixel(0, 0, 0x80FF8000);
    bitmap.premultiplyAlpha();
    EXPECT_EQ(bitmap.pixel(0, 0), 0x80804000u); // 128 * 255 / 255 = 128, 128 * 128 / 255 = 64.25
    // With alpha 0x40, red 0xFF and blue 0x50 are lowered to 0x40, while green 0x20 is below it
    // and stays.
    bitmap.setPixel(1, 0, 0x40FF2050);
    bitmap.clampColorsToAlpha();
    EXPECT_EQ(bitmap.pixel(1, 0), 0x40402040u);
}

TEST(BitmapTest, CheckTransparentTurnsColoursWithinFiveIntoTheKey)
{
    Bitmap bitmap;
    bitmap.setSize(3, 1);
    bitmap.setPixel(0, 0, 0xFF152535); // red 21, green 37, blue 53: each 5 away
    bitmap.setPixel(1, 0, 0xFF162535); // red 22: 6 away
    // Alpha 0 against the key's 0xFF: only the colour channels are compared, so this pixel
    // matches.
    bitmap.setPixel(2, 0, 0x00102030);
    bitmap.checkTransparent(0xFF102030);
    EXPECT_TRUE(bitmap.transparent());
    EXPECT_EQ(pixelsOf(bitmap), (std::vector<Color> { KeyColor, 0xFF162535, KeyColor }));
    // Covers only the middle pixel, which does not match. The flag describes the latest call, even
    // though key pixels remain elsewhere.
    bitmap.checkTransparent({ 1, 0, 2, 1 }, 0xFF102030);
    EXPECT_FALSE(bitmap.transparent());
}

TEST(BitmapTest, SetAlphaOfARectangleIsClippedToTheBitmap)
{
    Bitmap bitmap;
    bitmap.setSize(3, 2);
    bitmap.setAlpha(0x10);
    // Clipped to the bitmap, this leaves the single pixel (2, 0); the two calls after it have no
    // width or start right of the bitmap and change nothing.
    bitmap.setAlpha(0xFF, { 2, -4, 9, 1 });
    bitmap.setAlpha(0xEE, { 0, 0, 0, 2 });
    bitmap.setAlpha(0xEE, { 5, 0, 9, 2 });
    EXPECT_EQ(pixelsOf(bitmap), (std::vector<Color> { 0x10000000, 0x10000000, 0xFF000000, 0x10000000, 0x10000000,
                                                      0x10000000 }));
}

TEST(BitmapTest, AssignFromSkinBitmaps)
{
    Bitmap source;
    source.setSize(2, 1);
    source.setPixel(1, 0, 0x80112233);
    source.setName("glyph");
    source.setAlphaBlend(true);
    source.setTransparent(true);
    Bitmap target;
    target.setSize(5, 5);
    target.clear(1);
    // An empty source is ignored, so the target keeps its size and pixels.
    target.assign(Bitmap {});
    EXPECT_EQ(target.width(), 5);
    EXPECT_EQ(target.pixel(4, 4), 1u);
    target.assign(source);
    EXPECT_EQ(target.width(), 2);
    EXPECT_EQ(pixelsOf(target), pixelsOf(source));
    EXPECT_EQ(target.name(), "glyph");
    EXPECT_TRUE(target.alphaBlend());
    EXPECT_TRUE(target.transparent());
}

TEST(BitmapTest, AssignFromToolkitPictures)
{
    tk::Bitmap withAlpha(2, 1, tk::PixelFormat::Bit32);
    std::uint8_t* row = withAlpha.scanLine(0);
    // Each pixel is stored as blue, green, red, alpha: 30 20 10 80 reads as 0x80102030.
    const std::uint8_t bytes[] { 0x30, 0x20, 0x10, 0x80, 0x03, 0x02, 0x01, 0xFF };
    std::copy(std::begin(bytes), std::end(bytes), row);
    Bitmap bitmap;
    bitmap.assign(withAlpha);
    EXPECT_EQ(pixelsOf(bitmap), (std::vector<Color> { 0x80102030, 0xFF010203 }));
    EXPECT_TRUE(bitmap.alphaBlend());

    tk::Bitmap opaque(1, 2, tk::PixelFormat::Bit24);
    opaque.setPixel(0, 1, tk::rgb(1, 2, 3));
    bitmap.assign(opaque);
    // Row 0 was never set; a new 24-bit toolkit bitmap is expected to be white.
    EXPECT_EQ(pixelsOf(bitmap), (std::vector<Color> { 0xFFFFFFFF, 0xFF010203 }));

    // A 32-bit bitmap held by a picture is made opaque like any other depth.
    tk::Picture picture;
    picture.setGraphic(withAlpha.clone());
    bitmap.assign(picture);
    EXPECT_EQ(pixelsOf(bitmap), (std::vector<Color> { 0xFF102030, 0xFF010203 }));

    EXPECT_THROW(bitmap.assign(BitmapLink {}), tk::ConvertError);
}

TEST(BitmapTest, AssignToAToolkitBitmapDrawsOverItByTheFlags)
{
    Bitmap bitmap;
    bitmap.setSize(2, 1);
    bitmap.setPixel(0, 0, 0xFF0000FF);
    bitmap.setPixel(1, 0, KeyColor);
    bitmap.setTransparent(true);
    tk::Bitmap target(2, 1, tk::PixelFormat::Bit24);
    // This colour lies where the source has KeyColor and must still be there after the assignment,
    // which shows that the source is drawn over the old content.
    target.setPixel(1, 0, tk::rgb(9, 8, 7));
    target.assign(bitmap);
    EXPECT_EQ(target.pixelFormat(), tk::PixelFormat::Bit32);
    EXPECT_EQ(target.pixel(0, 0), tk::rgb(0, 0, 255));
    EXPECT_EQ(target.pixel(1, 0), tk::rgb(9, 8, 7));

    tk::Picture picture;
    picture.assign(bitmap);
    ASSERT_NE(picture.graphic(), nullptr);
    EXPECT_EQ(picture.width(), 2);
}

TEST(BitmapTest, ColourConversions)
{
    // A COLORREF keeps red in its lowest byte: 0x11 is red here and moves to the third byte.
    EXPECT_EQ(colorRefToColor(0x00332211), 0xFF112233u);
    EXPECT_EQ(toolkitColorToColor(0x000000FF, 200), 0xC8FF0000u);
    // Channels are limited to 0..255 before packing: -4 becomes 0 and 300 becomes 0xFF.
    EXPECT_EQ(packArgb(-4, 300, 17, 9), 0x0900FF11u);
}

TEST(BitmapTest, RectangleTexts)
{
    // Any failure, be it a missing, malformed or too large number or a leading separator, gives
    // the empty rectangle instead of a partly filled one.
    const std::pair<const char*, tk::Rect> cases[] = {
        { "10,20,30,40", { 10, 20, 30, 40 } },
        { "10, 20, 30, 40", { 10, 20, 30, 40 } },
        { "1;2;3;4", { 1, 2, 3, 4 } },
        { "(-1:2=3 4)", {} },
        { "-1:2=3 4", { -1, 2, 3, 4 } },
        { "1,2,x,4", {} },
        { ",1,2,3,4", {} },
        { "1,2,3", {} },
        { "1,2,3,99999999999", {} },
        { "", {} },
    };
    for (const auto& [text, rect] : cases)
        EXPECT_EQ(parseRect(text), rect) << text;
}

TEST(BitmapTest, LinksCarryTheBitmapsName)
{
    Bitmap bitmap;
    bitmap.setSize(30, 10);
    bitmap.setName("buttons");
    const auto link = bitmap.bitmapLink(tk::Rect { 10, 0, 20, 10 });
    EXPECT_EQ(link->image(), &bitmap);
    EXPECT_EQ(link->name(), "buttons");
    EXPECT_EQ(link->left(), 10);
    EXPECT_TRUE(link->isAssigned());
    // Left equals right, so the link has an image but no area and does not count as assigned.
    EXPECT_FALSE(bitmap.bitmapLink(tk::Rect { 10, 0, 10, 10 })->isAssigned());
    EXPECT_EQ(bitmap.bitmapLink("1, 2, 3, 4")->rect(), (tk::Rect { 1, 2, 3, 4 }));
}

TEST(BitmapTest, SizedBitmapsAreRegisteredOnceUntilDestroyed)
{
    // Compares addresses without following them, so the address can still be looked up once the
    // bitmap is destroyed.
    const auto listed = [](const Bitmap* bitmap) {
        const auto& all = registeredBitmaps();
        return std::count(all.begin(), all.end(), bitmap);
    };
    auto bitmap = std::make_unique<Bitmap>();
    EXPECT_EQ(listed(bitmap.get()), 0);
    bitmap->setSize(2, 2);
    // A second sizing must not list the bitmap again.
    bitmap->setSize(3, 2);
    EXPECT_EQ(listed(bitmap.get()), 1);
    const Bitmap* gone = bitmap.get();
    bitmap.reset();
    EXPECT_EQ(listed(gone), 0);
}

} // namespace
} // namespace skin
