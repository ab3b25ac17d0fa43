/*
 * Draws bitmaps, JPEG and PNG pictures onto a target bitmap through the common Graphic interface
 * and checks the pixels that arrive. Targets start out white, so a white pixel means that nothing
 * was drawn there or that the source was white. Exact comparison is used where no rounding or
 * lossy compression comes in, and isNear() elsewhere.
 */
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/JpegImage.h"
#include "toolkit/graphics/PngImage.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tk;

namespace {

// Compares channel by channel, so a large error in one cannot hide behind a small one in another.
bool isNear(Color a, Color b, int tolerance)
{
    return std::abs(redOf(a) - redOf(b)) <= tolerance && std::abs(greenOf(a) - greenOf(b)) <= tolerance &&
           std::abs(blueOf(a) - blueOf(b)) <= tolerance;
}

} // namespace

TEST(GraphicDraw, BitmapsDrawAtTheirSizeOrStretched)
{
    Bitmap source(2, 2);
    source.setPixel(0, 0, colors::Red);
    source.setPixel(1, 1, colors::Blue);
    Bitmap target(6, 6);
    // Covers (1, 1) to (2, 2); (3, 3) is the first pixel past the corner.
    target.canvas().draw(1, 1, source);
    EXPECT_EQ(target.pixel(1, 1), colors::Red);
    EXPECT_EQ(target.pixel(2, 2), colors::Blue);
    EXPECT_EQ(target.pixel(3, 3), colors::White);

    Bitmap stretched(4, 4);
    stretched.canvas().stretchDraw({0, 0, 4, 4}, source);
    EXPECT_EQ(stretched.pixel(1, 1), colors::Red);
    EXPECT_EQ(stretched.pixel(2, 2), colors::Blue);
    EXPECT_EQ(stretched.pixel(3, 0), colors::White);
}

TEST(GraphicDraw, TransparentBitmapsLeaveTheirTransparentColourUndrawn)
{
    Bitmap sprite(2, 2);
    sprite.canvas().brush().setColor(colors::Fuchsia);
    sprite.canvas().fillRect({0, 0, 2, 2});
    // Changes the top right only. The bottom-left pixel must stay fuchsia, since it decides which
    // colour is left out.
    sprite.setPixel(1, 0, colors::Red);
    sprite.setTransparent(true);
    Bitmap target(2, 2);
    target.canvas().brush().setColor(colors::Lime);
    target.canvas().fillRect({0, 0, 2, 2});
    target.canvas().draw(0, 0, sprite);
    EXPECT_EQ(target.pixel(1, 0), colors::Red);
    EXPECT_EQ(target.pixel(0, 1), colors::Lime) << "the bottom-left colour is transparent";
}

TEST(GraphicDraw, PngAlphaBlendsOverWhatIsThere)
{
    PngImage png(3, 1, true);
    for (int x = 0; x < 3; ++x)
        png.setPixel(x, 0, colors::Red);
    png.alphaScanLine(0)[0] = 255;
    png.alphaScanLine(0)[1] = 128;
    png.alphaScanLine(0)[2] = 0;
    Bitmap target(3, 1);
    target.canvas().draw(0, 0, png);
    EXPECT_EQ(target.pixel(0, 0), colors::Red);
    // Half-covering red over white keeps 255 * (255 - 128) / 255 = 127 in green and blue; the
    // tolerance allows for rounding in the blend.
    EXPECT_TRUE(isNear(target.pixel(1, 0), rgb(255, 127, 127), 3)) << std::hex << target.pixel(1, 0);
    EXPECT_EQ(target.pixel(2, 0), colors::White);
}

TEST(GraphicDraw, PicturesSavedAndLoadedInEveryFormatDrawTheSamePicture)
{
    Bitmap source(16, 16);
    source.canvas().brush().setColor(colors::Navy);
    source.canvas().fillRect({0, 0, 16, 16});
    source.canvas().brush().setColor(colors::Yellow);
    source.canvas().fillRect({8, 0, 16, 16});

    struct Case {
        std::unique_ptr<Graphic> saved;
        std::unique_ptr<Graphic> loaded;
        int tolerance;
    };
    // Saving and loading use separate objects, so the loaded picture can have its contents from
    // the bytes alone. JPEG is lossy and gets a tolerance; the other two must match exactly.
    Case cases[] = {{std::make_unique<Bitmap>(), std::make_unique<Bitmap>(), 0},
                    {std::make_unique<JpegImage>(), std::make_unique<JpegImage>(), 24},
                    {std::make_unique<PngImage>(), std::make_unique<PngImage>(), 0}};
    for (Case& c : cases) {
        c.saved->assign(source);
        c.loaded->loadFromBytes(c.saved->saveToBytes(), "round trip");
        Bitmap target(16, 16);
        target.canvas().draw(0, 0, *c.loaded);
        // Columns 2 and 13 keep clear of the colour edge at x = 8, where JPEG may blur. Rows at
        // the top, middle and bottom show up a picture that was only partly decoded.
        for (int y : {0, 7, 15}) {
            EXPECT_TRUE(isNear(target.pixel(2, y), colors::Navy, c.tolerance)) << c.loaded->className() << " " << y;
            EXPECT_TRUE(isNear(target.pixel(13, y), colors::Yellow, c.tolerance)) << c.loaded->className() << " " << y;
        }
    }
}
