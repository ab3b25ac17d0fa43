/*
 * Checks the readers and writers of the small texture files on strings and memory streams, without
 * touching the disk. Blank-image text is written, read back and fed with out-of-range or malformed
 * values; a picture reference is accepted or refused by length and content; six cube-map faces go
 * through a stream and are compared pixel by pixel. Bad input shows up in three ways: sizes are
 * clamped, references give nullopt, and unreadable files throw.
 */
#include "engine/textures/TextureImageFiles.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(BlankImageFile, WritesTheFourLinesWithoutAFinalLineEnd)
{
    // A default size is 256 x 256 with depth 0. The lines are joined by CR LF, and none follows
    // the last.
    EXPECT_EQ(writeBlankImageFile({}), "[BlankImage]\r\nWidth=256\r\nHeight=256\r\nDepth=0");
}

TEST(BlankImageFile, RoundTripsSizesWithinTheLimits)
{
    for (const BlankImageSize size : { BlankImageSize { 1, 1, 0 }, BlankImageSize { 512, 64, 6 },
             BlankImageSize { maxBlankImageExtent, 3, maxBlankImageExtent } }) {
        const BlankImageSize read = readBlankImageFile(writeBlankImageFile(size));
        EXPECT_EQ(read.width, size.width);
        EXPECT_EQ(read.height, size.height);
        EXPECT_EQ(read.depth, size.depth);
    }
}

TEST(BlankImageFile, ReadingGoesThroughTheSizeLimits)
{
    struct Case {
        const char* text;
        int width, height, depth;
    };
    // Too small a width or height becomes 1 and a negative depth 0, while too large a value
    // becomes the maximum. A depth that is absent or empty reads as 1, not as the 0 of a default
    // size. The second text also shows that a bare LF ends a line.
    const Case cases[] = {
        { "[BlankImage]\r\nWidth=0\r\nHeight=-4\r\nDepth=-5", 1, 1, 0 },
        { "[BlankImage]\nWidth=99999999\nHeight=2000000000\nDepth=70000", maxBlankImageExtent, maxBlankImageExtent,
            maxBlankImageExtent },
        { "[BlankImage]\r\nWidth=8\r\nHeight=4", 8, 4, 1 },
        { "[BlankImage]\r\nWidth=8\r\nHeight=4\r\nDepth=", 8, 4, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BlankImageSize size = readBlankImageFile(c.text);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
        EXPECT_EQ(size.depth, c.depth);
    }
}

TEST(BlankImageFile, MissingOrMalformedWidthOrHeightIsAConversionError)
{
    // A depth may be absent or empty, as the cases above show, but the last text here, with a word
    // for its depth, has to throw.
    for (const char* text : { "", "[BlankImage]\r\nHeight=4", "[BlankImage]\r\nWidth=4\r\nHeight=four",
             "Width=4x\r\nHeight=4", "Width=4\r\nHeight=4\r\nDepth=deep" })
        EXPECT_THROW(readBlankImageFile(text), tk::ConvertError) << text;
}

TEST(PictureReference, ShortTextWithoutNulNamesThePictureFile)
{
    EXPECT_EQ(pictureReferenceName("Data\\backdrop.bmp"), "Data\\backdrop.bmp");
    // The limit itself is the first length refused, so the longest name has one character less.
    const std::string longest(pictureReferenceLimit - 1, 'a');
    EXPECT_EQ(pictureReferenceName(longest), longest);
    EXPECT_EQ(pictureReferenceName(std::string(pictureReferenceLimit, 'a')), std::nullopt);
    // The explicit length of 9 keeps the NUL and what follows it; without it the string would end
    // after "name".
    EXPECT_EQ(pictureReferenceName(std::string("name\0.bmp", 9)), std::nullopt);
    EXPECT_EQ(pictureReferenceName(std::string(1, '\0')), std::nullopt);
}

namespace {

// Red tells the face, green the column and blue the row, so swapped faces or flipped rows show as
// different pixels. Pixel (3, 2) of face 5 is (200, 180, 120).
tk::Bitmap faceBitmap(int index, int size = 4)
{
    tk::Bitmap bitmap(size, size, tk::PixelFormat::Bit24);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            bitmap.setPixel(x, y, tk::rgb(static_cast<std::uint8_t>(index * 40), static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 60)));
    return bitmap;
}

} // namespace

TEST(CubeMapFile, SixFacesRoundTripInOrder)
{
    std::array<tk::Bitmap, cubeMapFaceCount> bitmaps { faceBitmap(0), faceBitmap(1), faceBitmap(2), faceBitmap(3),
        faceBitmap(4), faceBitmap(5) };
    std::array<const tk::Graphic*, cubeMapFaceCount> faces {};
    for (int i = 0; i < cubeMapFaceCount; ++i)
        faces[i] = &bitmaps[i];
    tk::MemoryStream stream;
    writeCubeMapFile(stream, faces);
    // Fatal on failure, because the next two checks index into these bytes.
    ASSERT_GE(stream.bytes().size(), 2u);
    EXPECT_EQ(stream.bytes()[0], 0x00);
    EXPECT_EQ(stream.bytes()[1], 0x01);

    stream.setPosition(0);
    const CubeMapFaces read = readCubeMapFile(stream);
    // The reader has to consume exactly what the writer produced.
    EXPECT_EQ(stream.remaining(), 0);
    for (int i = 0; i < cubeMapFaceCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(read[i]->width(), 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(read[i]->pixel(x, y), bitmaps[i].pixel(x, y));
    }
}

TEST(CubeMapFile, AnotherVersionOrATruncatedFileFails)
{
    // The two leading bytes in swapped order. The length is given because the text contains a NUL.
    tk::MemoryStream wrongVersion(std::string("\x01\x00", 2));
    EXPECT_THROW(readCubeMapFile(wrongVersion), tk::AssertionFailed);

    tk::Bitmap face = faceBitmap(0);
    tk::MemoryStream stream;
    writeCubeMapFile(stream, { &face, &face, &face, &face, &face, &face });
    std::string bytes(reinterpret_cast<const char*>(stream.data()), stream.bytes().size());
    // Cutting only the end leaves the leading version bytes intact, so the failure comes from the
    // missing data.
    tk::MemoryStream truncated(bytes.substr(0, bytes.size() - 10));
    EXPECT_THROW(readCubeMapFile(truncated), tk::Exception);
}
