/*
 * Encodes generated gradients as JPEG and decodes them again, allowing for the loss that the
 * compression brings. Damaged input must raise InvalidGraphic with the source name that was passed
 * to the decoder.
 */
#include "TestPictures.h"

#include "toolkit/graphics/GraphicError.h"
#include "toolkit/graphics/JpegCodec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tk;
using testing::HasSubstr;

TEST(JpegCodec, EncodedPicturesDecodeCloseToTheOriginal)
{
    for (PixelFormat format : {PixelFormat::Bit24, PixelFormat::Bit32}) {
        // Neither 67 nor 41 is a multiple of 8, so the blocks at the right and bottom edges are
        // only partly filled.
        const PixelBuffer original = gradient(67, 41, format);
        const std::vector<std::uint8_t> jpeg = encodeJpeg(original, 95);
        ASSERT_GE(jpeg.size(), 2u);
        // FF D8 is the marker that opens every JPEG file.
        EXPECT_EQ(jpeg[0], 0xFF);
        EXPECT_EQ(jpeg[1], 0xD8);
        const PixelBuffer decoded = decodeJpeg(jpeg, "gradient.jpg");
        ASSERT_EQ(decoded.width(), 67);
        ASSERT_EQ(decoded.height(), 41);
        EXPECT_EQ(decoded.format(), PixelFormat::Bit24);
        EXPECT_LE(largestDifference(original, decoded), 16);
    }
}

TEST(JpegCodec, LowerQualityMakesSmallerFiles)
{
    const PixelBuffer picture = gradient(64, 64);
    EXPECT_LT(encodeJpeg(picture, 20).size(), encodeJpeg(picture, 95).size());
}

TEST(JpegCodec, DamagedOrTruncatedDataThrowsNamingTheSource)
{
    const std::vector<std::uint8_t> good = encodeJpeg(gradient(32, 32), 90);
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 4);
    std::vector<std::uint8_t> garbage(64, 0x5A);
    // Half a file, four bytes, a constant filler and no data at all.
    for (const auto& bytes : {cut, headerOnly, garbage, std::vector<std::uint8_t>{}}) {
        try {
            decodeJpeg(bytes, "splash.jpg");
            // Records the failure without leaving the loop, so the remaining inputs are still
            // tried. Another type of exception is not caught and fails the test.
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        } catch (const InvalidGraphic& error) {
            EXPECT_THAT(error.what(), HasSubstr("splash.jpg"));
        }
    }
}
