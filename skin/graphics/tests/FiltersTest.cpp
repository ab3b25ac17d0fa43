/*
 * Checks the pixel filters against values worked out by hand or by a slower second implementation:
 * flipping and fading, the HSL conversions and colour steps, the stack blur, and alpha taken from
 * a mask. The tests fill small bitmaps, run a filter in place and compare the pixels, mostly
 * exactly, so the expected numbers also fix the rounding, clamping and wrap-around rules.
 */
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/Filters.h"

#include "BitmapTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace skin {
namespace {

using skin::test::pixelsOf;

void fillColumn(Bitmap& bitmap, const std::vector<Color>& pixels)
{
    bitmap.setSize(1, static_cast<int>(pixels.size()));
    for (size_t y = 0; y < pixels.size(); ++y)
        bitmap.setPixel(0, static_cast<int>(y), pixels[y]);
}

TEST(FiltersTest, FlipAndReflections)
{
    Bitmap bitmap;
    fillColumn(bitmap, { 1, 2, 3 });
    bitmap.flipVertical();
    EXPECT_EQ(pixelsOf(bitmap), (std::vector<Color> { 3, 2, 1 }));

    // Fades 1, 0.5, 0, -0.5 over four rows: 255 / 3 = 85, round(127.5) = 128 / 3 = 42.
    struct Case {
        int divisor;
        std::vector<std::uint8_t> alphas;
    };
    // The divisor applies after the fade is rounded, and the quotient is truncated: for 4, 255 / 4
    // = 63 and 128 / 4 = 32. The negative fade of the last row ends at 0.
    for (const Case& c : { Case { 3, { 85, 42, 0, 0 } }, Case { 4, { 63, 32, 0, 0 } }, Case { 2, { 127, 64, 0, 0 } } }) {
        Bitmap faded;
    fillColumn(faded, { 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004 });
        faded.reflection(c.divisor);
        std::vector<std::uint8_t> alphas;
        for (Color pixel : pixelsOf(faded))
            alphas.push_back(alphaOf(pixel));
        EXPECT_EQ(alphas, c.alphas) << "divisor " << c.divisor;
        // The top row now has the colour of the former bottom row, because a reflection is
        // mirrored as well as faded.
        EXPECT_EQ(faded.pixel(0, 0) & 0xFFFFFF, 4u);
    }
}

TEST(FiltersTest, HslModel)
{
    const Hsl grey = rgbToHsl(0xFF808080);
    EXPECT_EQ(grey.hue, 0);
    EXPECT_EQ(grey.saturation, 0);
    EXPECT_DOUBLE_EQ(grey.lightness, 128.0 / 255);
    EXPECT_EQ(hslToRgb({ 0.5, 1, 0.5 }), 0xFF00FFFFu);
    // Every colour survives the round trip through the model.
    std::mt19937 random(3);
    for (int i = 0; i < 2000; ++i) {
        // Alpha is forced to 255 because hslToRgb returns opaque colours; a random alpha would not
        // survive the trip.
        const Color color = random() | 0xFF000000;
        EXPECT_EQ(hslToRgb(rgbToHsl(color)), color) << std::hex << color;
    }
}

TEST(FiltersTest, PerPixelStepsWrapBy255)
{
    // Brightness clamps instead of wrapping: 240 + 20 stops at 255 and 16 - 20 at 0. The result is
    // opaque although the input alpha is 0x80.
    EXPECT_EQ(changePixelBrightness(0x80F0F0F0, 20), 0xFFFFFFFFu);
    EXPECT_EQ(changePixelBrightness(0x80101010, -20), 0xFF000000u);
    // Saturation 250 + 10 wraps to 5; hue 0 - 5 wraps to 250.
    const Color red = 0xFFFF0000;
    const Hsl desaturated = rgbToHsl(changePixelSaturation(hslToRgb({ 0, 250.0 / 255, 0.5 }), 10));
    // The tolerance is slightly more than one step of 1/255, to absorb the rounding to 8-bit
    // channels.
    EXPECT_NEAR(desaturated.saturation, 5.0 / 255, 0.005);
    const Hsl turned = rgbToHsl(changePixelHue(red, -5));
    EXPECT_NEAR(turned.hue, 250.0 / 255, 0.005);
    // Setting a hue clamps where changing it wraps: 300 acts as 255, and -7 as 0, which is red's
    // own hue.
    EXPECT_EQ(setPixelHue(red, 300), setPixelHue(red, 255));
    EXPECT_EQ(setPixelHue(red, -7), red);
    // Deltas far beyond the scales still give valid colours.
    EXPECT_EQ(alphaOf(changePixelSaturation(red, 2000000000)), 255);
    EXPECT_EQ(changePixelBrightness(red, 2147483647), 0xFFFFFFFFu);
}

TEST(FiltersTest, BitmapColourChangesSkipTransparentPixelsAndKeepAlpha)
{
    Bitmap bitmap;
    fillColumn(bitmap, { 0x80F0F0F0, 0x00101010 });
    // The second pixel has alpha 0 and keeps its colour; otherwise 0x10 + 20 would have made it
    // 0x24.
    bitmap.changeBrightness(20);
    EXPECT_EQ(pixelsOf(bitmap), (std::vector<Color> { 0x80FFFFFF, 0x00101010 }));
    const std::vector<Color> before = pixelsOf(bitmap);
    bitmap.changeSaturation(0);
    bitmap.changeHue(0);
    bitmap.changeBrightness(0);
    EXPECT_EQ(pixelsOf(bitmap), before);
    Bitmap red;
    fillColumn(red, { 0x40FF0000 });
    red.setHue(85); // a third of the turn: green
    EXPECT_EQ(red.pixel(0, 0), 0x4000FF00u);
}

// The weighted sum over the window, divided once per pass, for comparison.
std::vector<std::uint8_t> blurByDefinition(const std::vector<std::uint8_t>& line, int radius)
{
    const int n = static_cast<int>(line.size());
    std::vector<std::uint8_t> out(line.size());
    for (int x = 0; x < n; ++x) {
        long long sum = 0;
        // Radius 1 gives the weights 1, 2, 1, whose sum is 4 = (1 + 1)^2. Clamping the index
        // repeats the end pixels beyond the line.
        for (int k = -radius; k <= radius; ++k)
            sum += (radius + 1 - std::abs(k)) * line[static_cast<size_t>(std::clamp(x + k, 0, n - 1))];
        out[static_cast<size_t>(x)] = static_cast<std::uint8_t>(sum / ((radius + 1) * (radius + 1)));
    }
    return out;
}

TEST(FiltersTest, StackBlurMatchesTheTriangularWeights)
{
    Bitmap dot;
    dot.setSize(5, 5);
    dot.clear(0x00000000);
    dot.setPixel(2, 2, 0x00FFFFFF);
    Bitmap unchanged;
    unchanged.assign(dot);
    // Radius 0 must leave even the alpha of 0 alone, while a real blur returns opaque pixels.
    stackBlur(unchanged, 0);
    EXPECT_EQ(pixelsOf(unchanged), pixelsOf(dot));
    stackBlur(dot, 1);
    EXPECT_EQ(dot.pixel(2, 2), 0xFF3F3F3Fu); // 255 * 4 div 16 = 63
    // A diagonal neighbour has weight 1 * 1 out of 16: 255 div 16 = 15 = 0x0F.
    EXPECT_EQ(dot.pixel(1, 1), 0xFF0F0F0Fu);
    EXPECT_EQ(dot.pixel(0, 2), 0xFF000000u);

    // A row and a column of random values, for radii small and large (the larger divide
    // without a table, and a radius beyond the length acts as the length). Along the other
    // direction there is one pixel, so that pass multiplies and divides by (r + 1)^2.
    std::mt19937 random(11);
    for (int radius : { 1, 2, 5, 70, 5000 }) {
        for (bool across : { true, false }) {
            Bitmap line;
            line.setSize(across ? 37 : 1, across ? 1 : 37);
            std::vector<std::uint8_t> reds(37);
            for (int i = 0; i < 37; ++i) {
                reds[static_cast<size_t>(i)] = static_cast<std::uint8_t>(random());
                line.setPixel(across ? i : 0, across ? 0 : i, Color(reds[static_cast<size_t>(i)]) << 16);
            }
            stackBlur(line, radius);
            const std::vector<std::uint8_t> expected = blurByDefinition(reds, std::min(radius, 37));
            for (int i = 0; i < 37; ++i)
                ASSERT_EQ(line.pixel(across ? i : 0, across ? 0 : i),
                          0xFF000000u | (Color(expected[static_cast<size_t>(i)]) << 16))
                    << "radius " << radius << (across ? " x " : " y ") << i;
        }
    }
}

TEST(FiltersTest, AlphaFromAGreyMask)
{
    Bitmap bitmap;
    bitmap.setSize(2, 1);
    bitmap.clear(0xFF804020);
    Bitmap mask;
    mask.setSize(1, 1);
    mask.setPixel(0, 0, 0x000A141F); // red 10, green 20, blue 31
    // The mask covers only the first pixel, so the second keeps its alpha. The new alpha 0x14 is
    // 20, the mean of the three channels: 61 div 3.
    setAlphaFromMask(bitmap, mask);
    EXPECT_EQ(pixelsOf(bitmap), (std::vector<Color> { 0x14804020, 0xFF804020 }));
    mask.setPixel(0, 0, 0x00808080);
    setAlphaFromMaskPremultiplied(bitmap, mask);
    // Each channel is scaled by 128 / 255: 0x80 becomes 0x40, 0x40 becomes 0x20 and 0x20 becomes
    // 0x10.
    EXPECT_EQ(bitmap.pixel(0, 0), 0x80402010u);
    EXPECT_EQ(bitmap.pixel(1, 0), 0xFF804020u);
}

} // namespace
} // namespace skin
