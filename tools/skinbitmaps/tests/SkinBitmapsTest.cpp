#include "CommittedFiles.h"
#include "TestFolder.h"
#include "tools/skinbitmaps/SkinBitmaps.h"

#include "skin/controls/SliderImages.h"
#include "toolkit/graphics/BmpCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path committed = COMMITTED_BITMAPS;

// The committed bitmaps are exactly what the tool makes, byte for byte, and no others.
TEST(SkinBitmapsTest, CommittedBitmapsAreTheToolsOutput)
{
    testsupport::expectToolMakesCommittedFiles(MAKE_SKIN_BITMAPS, testsupport::testFolder() / "skin", committed);
}

// Spot checks of the pixel maps: sizes, the key colour at the bottom left of every image and
// image half, and the shapes' telling pixels.
TEST(SkinBitmapsTest, SliderImagesHaveTheirSizesShapesAndKeyColour)
{
    using skin::SliderImage;
    const tk::Color key = skin::sliderKeyColor;
    const tk::Color a = skin::sliderGreyA;
    const tk::Color b = skin::sliderGreyB;
    struct Case {
        SliderImage image;
        int width, height;
        std::vector<std::tuple<int, int, tk::Color>> pixels;
    };
    const Case cases[] = {
        { SliderImage::HorizontalThumb, 10, 15,
            { { 0, 14, key }, { 5, 14, key }, { 0, 0, key }, { 0, 1, a }, { 4, 12, a }, { 5, 1, b }, { 0, 13, key },
                { 1, 13, a }, { 8, 13, b }, { 2, 14, a }, { 7, 14, b }, { 3, 14, key } } },
        { SliderImage::HorizontalRuler, 10, 7, { { 0, 6, key }, { 0, 3, a }, { 9, 3, a }, { 5, 2, key } } },
        { SliderImage::VerticalThumb, 31, 7,
            { { 0, 6, key }, { 15, 6, key }, { 0, 3, key }, { 1, 1, a }, { 12, 1, a }, { 13, 1, key }, { 14, 3, a },
                { 15, 3, key }, { 16, 3, b }, { 29, 3, b }, { 30, 3, key }, { 27, 5, b }, { 28, 5, key } } },
        { SliderImage::VerticalRuler, 7, 10, { { 0, 9, key }, { 3, 0, a }, { 3, 9, a }, { 2, 5, key } } },
    };
    for (const Case& c : cases) {
        const tk::PixelBuffer pixels = skin::defaultSliderPixels(c.image);
        EXPECT_EQ(pixels.width(), c.width);
        EXPECT_EQ(pixels.height(), c.height);
        EXPECT_EQ(pixels.format(), tk::PixelFormat::Bit24);
        for (const auto& [x, y, color] : c.pixels)
            EXPECT_EQ(pixels.pixel(x, y), color) << static_cast<int>(c.image) << " at " << x << "," << y;
    }
}

} // namespace
