/*
 * Checks an image's conversions from and to toolkit pictures and its pixel operations, all in main
 * memory, against fixed expected bytes. Toolkit pictures are addressed from the top row and images
 * from the bottom row, so row y of a picture of height h is image row h - 1 - y unless reversal is
 * asked for. An image gets usable pixels once its width and height are set and setBlank(false)
 * follows; setting a new size makes it blank again. Tests build their own images and share no
 * state, and the larger ones run tables that pair an operation with its expected result.
 */
#include "engine/textures/Image.h"

#include "engine/core/gl/GlConstants.h"

#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/PixelBuffer.h"
#include "toolkit/graphics/PngImage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Needs an image with 4-byte pixels that is not blank, since scanLine returns null for a blank
// one. The channels come back as a byte vector so that a single comparison covers all four.
std::vector<std::uint8_t> pixelAt(Image& image, int x, int y)
{
    const Pixel32 p = image.scanLine(y)[x];
    return { p.r, p.g, p.b, p.a };
}

using Bytes = std::vector<std::uint8_t>;

// A bitmap whose top scan line is red and the rest blue.
tk::Bitmap redTopBitmap(int width, int height, tk::PixelFormat format)
{
    tk::Bitmap bitmap(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, y == 0 ? tk::rgb(255, 0, 0) : tk::rgb(0, 0, 255));
    return bitmap;
}

TEST(ImagePictureTest, BitmapsOfEachDepthLandBottomRowFirst)
{
    // No current context: no EXT_bgra, so every bitmap becomes RGBA rows.
    struct Case {
        tk::PixelFormat format;
        int width;
        int expectedWidth;
    };
    // Expected widths are multiples of 4: 8 stays 8, while 30 goes up to 32.
    const Case cases[] = {
        { tk::PixelFormat::Bit24, 8, 8 },
        { tk::PixelFormat::Bit32, 8, 8 },
        { tk::PixelFormat::Bit8, 8, 8 },
        { tk::PixelFormat::Bit24, 30, 32 }, // stretched to a multiple of 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const tk::Bitmap bitmap = redTopBitmap(c.width, 3, c.format);
        for (bool reverse : { false, true }) {
            Image image;
            image.setVerticalReverseOnAssignFromBitmap(reverse);
            image.assign(bitmap);
            EXPECT_EQ(image.width(), c.expectedWidth);
            EXPECT_EQ(image.height(), 3);
            EXPECT_EQ(image.colorFormat(), GLenum(GL_RGBA));
            EXPECT_FALSE(image.blank());
            // The bitmap's top row of three is image row 2, or row 0 when reversed.
            const int redRow = reverse ? 0 : 2;
            // A 32-bit bitmap keeps its own alpha, which setPixel leaves at 0.
            const std::uint8_t alpha = c.format == tk::PixelFormat::Bit32 ? 0 : 255;
            // The last column is checked so that the width of 30 also proves its stretched column
            // 31 is filled.
            EXPECT_EQ(pixelAt(image, c.expectedWidth - 1, redRow), (Bytes { 255, 0, 0, alpha }));
            // Row 1 is the middle one, so it is blue in either order.
            EXPECT_EQ(pixelAt(image, 0, 1), (Bytes { 0, 0, 255, alpha }));
        }
    }
}

TEST(ImagePictureTest, BitmapRoundTripKeepsEveryPixel)
{
    // The bytes differ from pixel to pixel, so swapped rows, columns or channels would show: pixel
    // (3, 1) holds 30, 50, 200, 7.
    tk::Bitmap bitmap(4, 2, tk::PixelFormat::Bit32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* pixel = bitmap.scanLine(y) + x * 4;
            pixel[0] = static_cast<std::uint8_t>(x * 10);
            pixel[1] = static_cast<std::uint8_t>(y * 50);
            pixel[2] = 200;
            pixel[3] = static_cast<std::uint8_t>(x + y * 4);
        }
    Image image;
    image.assign(bitmap);
    const std::unique_ptr<tk::Bitmap> back = image.create32BitsBitmap();
    ASSERT_TRUE(back);
    tk::Bitmap assigned;
    image.assignToBitmap(assigned);
    // Both ways out, a newly created bitmap and an existing one that is overwritten, must give the
    // same pixels.
    for (const tk::Bitmap* out : { back.get(), &assigned }) {
        ASSERT_EQ(out->pixelFormat(), tk::PixelFormat::Bit32);
        // Rows are fetched one by one, 4 pixels x 4 bytes = 16, so nothing is assumed about how a
        // bitmap lays its rows out in memory.
        for (int y = 0; y < 2; ++y)
            EXPECT_TRUE(std::equal(bitmap.scanLine(y), bitmap.scanLine(y) + 16, out->scanLine(y))) << y;
    }

    // Sized but never given pixels, so there is nothing to convert and the result is null.
    Image blank;
    blank.setWidth(2);
    blank.setHeight(2);
    EXPECT_EQ(blank.create32BitsBitmap(), nullptr);
}

// A 24-bit bitmap stores B, G, R, so red is the bytes 0, 0, 255. Copied unswapped into R, G, B
// they read as blue, with alpha filled to 255. The method asserts a 24-bit format and, as the
// width of 6 shows, does not stretch to a multiple of 4 but throws.
TEST(ImagePictureTest, WithoutRgbSwapTheBytesKeepTheirOrder)
{
    const tk::Bitmap bitmap = redTopBitmap(4, 1, tk::PixelFormat::Bit24);
    Image image;
    image.assignFromBitmap24WithoutRgbSwap(bitmap);
    EXPECT_EQ(pixelAt(image, 0, 0), (Bytes { 0, 0, 255, 255 }));
    EXPECT_THROW(image.assignFromBitmap24WithoutRgbSwap(redTopBitmap(6, 1, tk::PixelFormat::Bit24)), tk::AssertionFailed);
    EXPECT_THROW(image.assignFromBitmap24WithoutRgbSwap(redTopBitmap(4, 1, tk::PixelFormat::Bit32)), tk::AssertionFailed);
}

TEST(ImagePictureTest, APngIsCopiedWithoutChangingIt)
{
    for (bool alpha : { false, true }) {
        SCOPED_TRACE(alpha);
        tk::PngImage png(3, 2, alpha);
        png.setPixel(0, 0, tk::rgb(10, 20, 30));
        if (alpha)
            png.alphaScanLine(0)[0] = 77;
        Image image;
        image.assign(png);
        // The image is widened from 3 to 4 columns, and the PNG itself must not be resized to get
        // there.
        EXPECT_EQ(png.width(), 3);
        EXPECT_EQ(image.width(), 4);
        EXPECT_EQ(image.height(), 2);
        // PNG row 0 is the image's last row.
        EXPECT_EQ(pixelAt(image, 0, 1), (Bytes { 10, 20, 30, std::uint8_t(alpha ? 77 : 255) }));
        // Column 3 lies beyond the PNG's own columns 0 to 2. It is black, transparent when the PNG
        // has alpha and opaque when it has none.
        EXPECT_EQ(pixelAt(image, 3, 1), (Bytes { 0, 0, 0, std::uint8_t(alpha ? 0 : 255) }));

        // And back out as a bitmap, top row first, stored B, G, R, A.
        const std::unique_ptr<tk::Bitmap> bitmap = image.create32BitsBitmap();
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(Bytes(bitmap->scanLine(0), bitmap->scanLine(0) + 4), (Bytes { 30, 20, 10, std::uint8_t(alpha ? 77 : 255) }));
    }
}

// An RGBA8 image of the given pixels, first stored row first.
void setPixels(Image& image, std::initializer_list<Pixel32> pixels, int width = 2)
{
    // The image must still have its default 4-byte RGBA format, and the pixel count must be a
    // multiple of the width: the height is a whole-number division, 4 pixels at width 2 giving 2
    // rows, while the copy writes all pixels.
    image.setWidth(width);
    image.setHeight(static_cast<int>(pixels.size()) / width);
    image.setBlank(false);
    std::copy(pixels.begin(), pixels.end(), reinterpret_cast<Pixel32*>(image.data()));
}

TEST(ImagePictureTest, AlphaOperations)
{
    struct Case {
        const char* what;
        std::function<void(Image&)> operation;
        std::vector<std::uint8_t> alphas;
    };
    // Intensity is the mean of the colour channels: (10 + 20 + 30) / 3 = 20 and (255 + 0 + 0) / 3
    // = 85. The colour match ignores alpha, so 99 still matches the pixel whose alpha is 1. The
    // float value is cut, 0.5 x 255 = 127.5 giving 127. The square root works on intensity, not on
    // the old alpha: sqrt(20 x 255) = 71.4 gives 71, where the old alpha of 1 would give 15.
    const Case cases[] = {
        { "from intensity", [](Image& i) { i.setAlphaFromIntensity(); }, { 20, 255, 0, 85 } },
        { "transparent for a colour", [](Image& i) { i.setAlphaTransparentForColor(Pixel32 { 10, 20, 30, 99 }); },
          { 0, 255, 255, 255 } },
        { "transparent for a toolkit colour", [](Image& i) { i.setAlphaTransparentForColor(tk::rgb(10, 20, 30)); },
          { 0, 255, 255, 255 } },
        { "to value", [](Image& i) { i.setAlphaToValue(9); }, { 9, 9, 9, 9 } },
        { "to float value", [](Image& i) { i.setAlphaToFloatValue(0.5f); }, { 127, 127, 127, 127 } },
        { "inverted", [](Image& i) { i.invertAlpha(); }, { 254, 253, 252, 251 } },
        { "square root", [](Image& i) { i.sqrtAlpha(); }, { 71, 255, 0, 147 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        // The starting alphas 1 to 4 differ from the expected results, so an operation that
        // skipped a pixel would be noticed.
        setPixels(image, { { 10, 20, 30, 1 }, { 255, 255, 255, 2 }, { 0, 0, 0, 3 }, { 255, 0, 0, 4 } });
        c.operation(image);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(image.scanLine(i / 2)[i % 2].a, c.alphas[i]) << i;
    }
}

// A blank image has its shape and format but no pixels: none allocated, or only those of an
// earlier, smaller shape. Every operation on pixels leaves it as it is and reads nothing.
TEST(ImagePictureTest, PixelOperationsLeaveABlankImageAsItIs)
{
    const std::pair<const char*, std::function<void(Image&)>> operations[] = {
        { "narrow", [](Image& i) { i.narrow(); } },
        { "alpha from intensity", [](Image& i) { i.setAlphaFromIntensity(); } },
        { "transparent colour", [](Image& i) { i.setAlphaTransparentForColor(Pixel32 { 1, 2, 3, 4 }); } },
        { "alpha value", [](Image& i) { i.setAlphaToValue(9); } },
        { "inverted alpha", [](Image& i) { i.invertAlpha(); } },
        { "square root alpha", [](Image& i) { i.sqrtAlpha(); } },
        { "brightness", [](Image& i) { i.brightnessCorrection(0.5f); } },
        { "gamma", [](Image& i) { i.gammaCorrection(2.0f); } },
        { "halving", [](Image& i) { i.downSampleByFactor2(); } },
        { "normal map", [](Image& i) { i.grayScaleToNormalMap(1, true, true); } },
        { "normalised normal map", [](Image& i) { i.normalizeNormalMap(); } },
        { "no scan line", [](Image& i) { EXPECT_EQ(i.scanLine(0), nullptr); } },
        { "to a bitmap",
            [](Image& i) {
                // Starts at 1 x 1 to show that the bitmap takes the image's size even though there
                // are no pixels to copy.
                tk::Bitmap bitmap(1, 1, tk::PixelFormat::Bit24);
                i.assignToBitmap(bitmap);
                EXPECT_EQ(bitmap.width(), 64);
                EXPECT_EQ(bitmap.height(), 32);
            } },
    };
    for (const GLenum format : { GLenum(GL_RGB), GLenum(GL_RGBA) })
        for (const bool earlierPixels : { false, true })
            for (const auto& [what, operation] : operations) {
                SCOPED_TRACE(std::string(what) + (earlierPixels ? " after pixels of 2 x 2 in " : " in ")
                             + std::to_string(format));
                Image image;
                image.setColorFormatDataType(format, GL_UNSIGNED_BYTE);
                // Leaves a 2 x 2 allocation behind, 16 bytes in RGBA. The new shape of 64 x 32
                // would need 8192, so an operation that trusted the shape alone would run far past
                // the old pixels.
                if (earlierPixels) {
                    image.setWidth(2);
                    image.setHeight(2);
                    image.setBlank(false);
                }
                image.setWidth(64);
                image.setHeight(32);
                ASSERT_TRUE(image.blank());
                operation(image);
                EXPECT_TRUE(image.blank());
                EXPECT_EQ(image.width(), 64);
                EXPECT_EQ(image.height(), 32);
                // RGB must stay RGB: the alpha operations may not switch a blank image to a format
                // with alpha.
                EXPECT_EQ(image.colorFormat(), format);
            }
}

// A blank image has no pixels (or only those of an earlier, smaller shape): a cross or tiles
// become the shape of a cube map or a volume, and the image stays blank.
TEST(ImagePictureTest, ReshapingABlankImageMovesNoPixels)
{
    struct Case {
        const char* what;
        int width, height;
        std::function<bool(Image&)> reshape;
        int newWidth, newHeight, newDepth;
        bool cubeMap;
    };
    // A cross is 3 faces wide and 4 high, so 96 x 128 gives faces of 32 x 32, with depth 0 for a
    // cube map. Tiles of 2 x 2 in 64 x 64 give 4 slices of 32 x 32.
    const Case cases[] = {
        { "cross to cube map", 96, 128, [](Image& i) { return i.convertCrossToCubeMap(); }, 32, 32, 0, true },
        { "tiles to volume", 64, 64, [](Image& i) { return i.convertToVolume(2, 2, false); }, 32, 32, 4, false },
    };
    for (const Case& c : cases)
        for (const bool earlierPixels : { false, true }) {
            SCOPED_TRACE(std::string(c.what) + (earlierPixels ? " after pixels of 2 x 2" : ""));
            Image image;
            if (earlierPixels) {
                image.setWidth(2);
                image.setHeight(2);
                image.setBlank(false);
            }
            image.setWidth(c.width);
            image.setHeight(c.height);
            ASSERT_TRUE(image.blank());
            EXPECT_TRUE(c.reshape(image));
            EXPECT_TRUE(image.blank());
            EXPECT_EQ(image.width(), c.newWidth);
            EXPECT_EQ(image.height(), c.newHeight);
            EXPECT_EQ(image.depth(), c.newDepth);
            EXPECT_EQ(image.isCubeMap(), c.cubeMap);
        }
}

TEST(ImagePictureTest, BrightnessAndGammaUseTheirTables)
{
    Image image;
    setPixels(image, { { 100, 200, 0, 7 }, { 128, 255, 1, 7 } }, 2);
    // Scales the colour channels and leaves alpha at 7: 100 becomes 150, and 200 would become 300
    // but is held at 255.
    image.brightnessCorrection(1.5f);
    EXPECT_EQ(pixelAt(image, 0, 0), (Bytes { 150, 255, 0, 7 }));
    EXPECT_EQ(pixelAt(image, 1, 0), (Bytes { 192, 255, 2, 7 })); // 1.5 rounds to the even 2

    Image gamma;
    setPixels(gamma, { { 128, 255, 0, 7 }, { 64, 1, 2, 7 } }, 2);
    gamma.gammaCorrection(0.05f); // exponent 10, not 20
    EXPECT_EQ(pixelAt(gamma, 0, 0)[0], 0); // (128 / 255)^10 * 255 = 0.26
    EXPECT_EQ(pixelAt(gamma, 0, 0)[1], 255);
    // A gamma of zero has no reciprocal to use as an exponent, and a negative brightness is
    // refused as well.
    EXPECT_THROW(gamma.gammaCorrection(0), tk::AssertionFailed);
    EXPECT_THROW(gamma.brightnessCorrection(-1), tk::AssertionFailed);
}

// An odd last column or row is dropped: 5 x 3 becomes 2 x 1, so column 4 and row 2 add nothing.
// Pixel i has red 4i and green i, so the first block averages (0 + 1 + 5 + 6) / 4 = 3 and gives
// red 12, green 3; the second averages 5 and gives 20 and 5.
TEST(ImagePictureTest, DownSamplingAveragesBlocksOfFour)
{
    Image image;
    image.setWidth(5);
    image.setHeight(3);
    image.setBlank(false);
    Pixel32* pixels = reinterpret_cast<Pixel32*>(image.data());
    for (int i = 0; i < 15; ++i)
        pixels[i] = { std::uint8_t(i * 4), std::uint8_t(i), 0, 255 };
    image.downSampleByFactor2();
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.height(), 1);
    EXPECT_EQ(image.dataSize(), 8u);
    // Pixels 0, 1, 5, 6 and 2, 3, 7, 8.
    EXPECT_EQ(pixelAt(image, 0, 0), (Bytes { 12, 3, 0, 255 }));
    EXPECT_EQ(pixelAt(image, 1, 0), (Bytes { 20, 5, 0, 255 }));
}

// The wrapped neighbour of the first and last column is the other edge, whatever the width.
TEST(ImagePictureTest, TheNormalMapWrapsAroundForAnySize)
{
    // Widths 3 and 6 are not powers of two, so the wrap may not depend on that.
    for (int width : { 3, 4, 6 }) {
        SCOPED_TRACE(width);
        Image image;
        image.setWidth(width);
        image.setHeight(1);
        image.setBlank(false);
        Pixel32* pixels = reinterpret_cast<Pixel32*>(image.data());
        // Only the last column is high, and only in green, so the slope expected below can come
        // from that channel alone.
        for (int x = 0; x < width; ++x)
            pixels[x] = { 0, std::uint8_t(x == width - 1 ? 100 : 0), 0, 255 };
        // Copied before the conversion, which overwrites the heights in place.
        Image unwrapped;
        unwrapped.assign(image);
        image.grayScaleToNormalMap(1, true, true);
        // Column 0 sees the high last column on its left: it slopes down to the right.
        EXPECT_GT(pixelAt(image, 0, 0)[0], 128);
        // With a single row the wrapped neighbours above and below are the row itself, so there is
        // no vertical slope, and 128 stands for zero.
        EXPECT_EQ(pixelAt(image, 0, 0)[1], 128);
        EXPECT_EQ(pixelAt(image, 0, 0)[3], 255);
        // Without wrapping, column 0 no longer reaches the last column and sees flat ground.
        unwrapped.grayScaleToNormalMap(1, false, false);
        EXPECT_EQ(pixelAt(unwrapped, 0, 0)[0], 128);
    }
}

// A byte of 128 stands for 0 and 255 for 1. The first pixel is (0, 0, 72), which scales to (0, 0,
// 1) and is stored as 128, 128, 255; the second is (64, 0, 0) and becomes 255, 128, 128. Alpha
// passes through unchanged.
TEST(ImagePictureTest, NormalizingMakesUnitNormals)
{
    Image image;
    setPixels(image, { { 128, 128, 200, 9 }, { 192, 128, 128, 9 } }, 2);
    image.normalizeNormalMap();
    EXPECT_EQ(pixelAt(image, 0, 0), (Bytes { 128, 128, 255, 9 }));
    EXPECT_EQ(pixelAt(image, 1, 0), (Bytes { 255, 128, 128, 9 }));
}

TEST(ImagePictureTest, FormatChangeKeepsThePixelsWithoutAlpha)
{
    Image image;
    setPixels(image, { { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 9, 10, 11, 12 }, { 13, 14, 15, 16 } });
    image.setColorFormatDataType(GL_RGB, GL_UNSIGNED_BYTE);
    EXPECT_EQ(image.elementSize(), 3);
    EXPECT_EQ(image.level(0).size, 12u);
    // Each fourth byte is gone and the rows stay tightly packed: 2 pixels x 3 bytes = 6 per row,
    // with no padding up to 8.
    EXPECT_EQ(Bytes(image.data(), image.data() + 12), (Bytes { 1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15 }));
}

TEST(ImagePictureTest, PixelBuffersAreAssignedLikeBitmaps)
{
    tk::PixelBuffer pixels(4, 1, tk::PixelFormat::Bit8);
    // An 8-bit pixel is an index into the palette, so the palette is set before a colour is
    // written.
    pixels.setPalette(tk::standardPalette());
    pixels.setPixel(0, 0, tk::rgb(255, 255, 255));
    Image image;
    image.assignFromPixels(pixels);
    EXPECT_EQ(image.width(), 4);
    EXPECT_EQ(pixelAt(image, 0, 0), (Bytes { 255, 255, 255, 255 }));
}

} // namespace
