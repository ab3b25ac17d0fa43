#include "CommittedFiles.h"
#include "TestFolder.h"
#include "tools/pictures/AppPictures.h"

#include "toolkit/graphics/BmpCodec.h"
#include "toolkit/graphics/JpegCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path committed = COMMITTED_PICTURES;

tk::PixelBuffer decoded(const std::string& fileName)
{
    const std::vector<std::uint8_t> bytes = testsupport::fileBytes(committed / fileName);
    return fileName.ends_with(".jpg") ? tk::decodeJpeg(bytes, fileName) : tk::decodeBmp(bytes, fileName).pixels;
}

// The committed pictures are exactly what the tool makes: running it gives the same files,
// byte for byte, and no others.
TEST(AppPicturesTest, CommittedPicturesAreTheToolsOutput)
{
    testsupport::expectToolMakesCommittedFiles(MAKE_APP_PICTURES, testsupport::testFolder() / "pictures", committed);
}

struct ExpectedPicture {
    const char* fileName;
    int width;
    int height;
    tk::PixelFormat format;
};

// Each picture has the size and pixel format its place in the windows needs.
TEST(AppPicturesTest, PicturesHaveTheirSizesAndFormats)
{
    const ExpectedPicture expected[] = {
        { "splash.jpg", 486, 300, tk::PixelFormat::Bit24 },
        { "mount-section.bmp", 265, 201, tk::PixelFormat::Bit24 },
        { "fitted-mount.jpg", 265, 201, tk::PixelFormat::Bit24 },
        { "about.bmp", 289, 281, tk::PixelFormat::Bit24 },
        { "scene-background.bmp", 1000, 800, tk::PixelFormat::Bit8 },
        { "connect-glyph.bmp", 64, 64, tk::PixelFormat::Bit24 },
        { "image-list.bmp", 80, 16, tk::PixelFormat::Bit24 },
        { "menu-animation.bmp", 16, 16, tk::PixelFormat::Bit24 },
    };
    for (const ExpectedPicture& picture : expected) {
        const tk::PixelBuffer pixels = decoded(picture.fileName);
        EXPECT_EQ(pixels.width(), picture.width) << picture.fileName;
        EXPECT_EQ(pixels.height(), picture.height) << picture.fileName;
        EXPECT_EQ(pixels.format(), picture.format) << picture.fileName;
    }
    const auto splashSize = fs::file_size(committed / "splash.jpg");
    EXPECT_GT(splashSize, 15'000u);
    EXPECT_LT(splashSize, 40'000u);
}

// Buttons and image lists take the bottom-left pixel's colour as transparent: every glyph
// and every image of the strip must have it there, and draw something besides it.
TEST(AppPicturesTest, GlyphsAreDrawnOnTheTransparentColour)
{
    const tk::Color transparent = tk::rgb(255, 0, 255);
    for (const tools::PictureFile& picture : tools::appPictures()) {
        if (!picture.fileName.ends_with("-glyph.bmp") && picture.fileName != "image-list.bmp")
            continue;
        const tk::PixelBuffer pixels = decoded(picture.fileName);
        for (int left = 0; left < pixels.width(); left += pixels.height()) {
            EXPECT_EQ(pixels.pixel(left, pixels.height() - 1), transparent) << picture.fileName << " at " << left;
            int drawn = 0;
            for (int y = 0; y < pixels.height(); ++y)
                for (int x = left; x < left + pixels.height(); ++x)
                    drawn += pixels.pixel(x, y) != transparent ? 1 : 0;
            EXPECT_GT(drawn, pixels.height() * pixels.height() / 8) << picture.fileName << " at " << left;
        }
    }
}

} // namespace
