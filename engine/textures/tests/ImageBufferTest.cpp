/*
 * Exercises the pixel storage of an image: how shape and format determine its levels, byte counts
 * and texture target, and how conversions rewrite the pixels. Tests usually set format and size
 * while the image is blank, then call setBlank(false) to get storage, and fill it with numbered
 * bytes so that each value tells where it came from. Shapes over the bounds and pixels that cannot
 * be converted are expected to leave a 64 x 64 error picture, which several tests recognise by its
 * size.
 */
#include "engine/textures/Image.h"

#include "engine/core/gl/GlConstants.h"

#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

using namespace engine;

namespace {

// An image of the given shape and format, its bytes numbered 0, 1, 2, ... (mod 256).
void fill(Image& image, int width, int height, int depth, GLenum colorFormat = GL_RGBA)
{
    // Expects a fresh image: shape and format are set while it is still blank, so there are no old
    // pixels to convert, and setBlank(false) then provides the storage.
    image.setColorFormatDataType(colorFormat, GL_UNSIGNED_BYTE);
    image.setInternalFormat(colorFormat == GL_RGB ? InternalFormat::RGB8 : InternalFormat::RGBA8);
    image.setWidth(width);
    image.setHeight(height);
    image.setDepth(depth);
    image.setBlank(false);
    // Covers the whole data size, including any bytes added to round a level up to a multiple of
    // four.
    std::iota(image.data(), image.data() + image.dataSize(), std::uint8_t { 0 });
}

// One level is reported even without any size, while the data pointer is null.
TEST(ImageBufferTest, ANewImageIsEmptyRgba8)
{
    Image image;
    EXPECT_EQ(image.levelCount(), 1);
    EXPECT_EQ(image.colorFormat(), GLenum(GL_RGBA));
    EXPECT_EQ(image.internalFormat(), InternalFormat::RGBA8);
    EXPECT_EQ(image.dataType(), GLenum(GL_UNSIGNED_BYTE));
    EXPECT_EQ(image.elementSize(), 4);
    EXPECT_TRUE(image.isEmpty());
    EXPECT_EQ(image.dataSize(), 0u);
    EXPECT_EQ(image.data(), nullptr);
    EXPECT_FALSE(image.finishEvent().isSet());
}

TEST(ImageBufferTest, MipLevelCounts)
{
    // The longest side decides: 256 halves eight times down to 1, which makes 9 levels. Depth 512
    // adds a tenth only when the last argument is true. Sides that are not powers of two round
    // down, so 300 also gives 9.
    EXPECT_EQ(mipLevelCount(256, 64, 0, false), 9);
    EXPECT_EQ(mipLevelCount(256, 64, 512, true), 10);
    EXPECT_EQ(mipLevelCount(256, 64, 512, false), 9);
    EXPECT_EQ(mipLevelCount(1, 1, 0, false), 1);
    EXPECT_EQ(mipLevelCount(300, 200, 0, false), 9);
}

TEST(ImageBufferTest, LevelLayoutRoundsEachLevelToFourBytes)
{
    struct Case {
        const char* what;
        int width, height, depth;
        bool cube, array;
        std::vector<std::uint32_t> sizes; // of levels 0, 1, 2
    };
    // Rounding applies to the level as a whole, not to each face: the cube's second level is 6 x 3
    // = 18 bytes, stored as 20, where rounding per face would give 24. A volume halves its depth
    // with each level, 2 x 2 x 2 x 3 = 24, but an array keeps its 4 layers, 2 x 2 x 4 x 3 = 48.
    // Sides stop at 1.
    const Case cases[] = {
        { "3 x 3 RGB", 3, 3, 0, false, false, { 28, 4, 4 } },
        { "cube 2 x 2 RGB", 2, 2, 0, true, false, { 72, 20, 20 } },
        { "volume 4 x 4 x 4", 4, 4, 4, false, false, { 192, 24, 4 } },
        { "array of 4 layers", 4, 4, 4, false, true, { 192, 48, 12 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        image.setColorFormatDataType(GL_RGB, GL_UNSIGNED_BYTE);
        image.setCubeMap(c.cube);
        image.setTextureArray(c.array);
        image.setWidth(c.width);
        image.setHeight(c.height);
        image.setDepth(c.depth);
        image.updateLevelsInfo();
        // Levels lie one after another without gaps, each starting at the sum of the rounded sizes
        // before it: 0, 28 and 32 for the 3 x 3 image.
        std::uint32_t offset = 0;
        for (std::size_t index = 0; index < c.sizes.size(); ++index) {
            EXPECT_EQ(image.level(int(index)).size, c.sizes[index]) << index;
            EXPECT_EQ(image.level(int(index)).offset, offset) << index;
            offset += c.sizes[index];
        }
    }
}

TEST(ImageBufferTest, DimensionsOverTheBoundsGiveTheErrorPicture)
{
    // A blank 16384 x 16384 image (nothing allocated) of the given format, within the bound.
    const auto large = [](Image& image, GLenum colorFormat) {
        image.setColorFormatDataType(colorFormat, GL_UNSIGNED_BYTE);
        image.setWidth(16384);
        image.setHeight(16384);
        ASSERT_EQ(image.width(), 16384);
    };
    const std::function<void(Image&)> shapes[] = {
        [](Image& image) { image.setWidth(BaseImage::maxDimension + 1); },
        [](Image& image) { image.setDepth(BaseImage::maxDimension + 1); },
        // 32768 x 32768 x 4 bytes is 4 GiB: over the byte bound although each side is within.
        [](Image& image) {
            image.setWidth(BaseImage::maxDimension);
            image.setHeight(BaseImage::maxDimension);
        },
        // The bound holds when the element grows (1 byte to 16) or the faces do (1 to 6).
        [&](Image& image) {
            // 16384 x 16384 pixels take 256 MiB at one byte each and 4 GiB at sixteen.
            large(image, GL_LUMINANCE);
            image.setColorFormatDataType(GL_RGBA, GL_FLOAT);
        },
        [&](Image& image) {
            // At four bytes per pixel one face takes 1 GiB, so six faces take 6 GiB.
            large(image, GL_RGBA);
            image.setCubeMap(true);
        },
    };
    // The error picture replaces shape and format together and has real pixels: 64 x 64 x 3 =
    // 12288 bytes.
    for (const auto& shape : shapes) {
        Image image;
        shape(image);
        EXPECT_EQ(image.width(), 64);
        EXPECT_EQ(image.height(), 64);
        EXPECT_EQ(image.depth(), 0);
        EXPECT_EQ(image.colorFormat(), GLenum(GL_RGB));
        EXPECT_EQ(image.dataSize(), 12288u);
        EXPECT_FALSE(image.blank());
    }
    // The bound itself is allowed, since 32768 x 16 x 4 is only 2 MiB. A negative side is treated
    // as a caller's mistake and raises an assertion instead of producing the picture.
    Image image;
    image.setWidth(BaseImage::maxDimension);
    image.setHeight(16);
    EXPECT_EQ(image.width(), BaseImage::maxDimension);
    EXPECT_THROW(image.setWidth(-1), tk::AssertionFailed);
}

TEST(ImageBufferTest, TextureTargets)
{
    struct Case {
        int width, height, depth;
        bool cube, array;
        InternalFormat format;
        TextureTarget target;
    };
    // Height 1 makes an image one-dimensional, and a depth above 0 makes it a volume unless the
    // array flag is set. Among arrays, depth 1 gives the 1D kind and depth 4 the 2D kind. In the
    // last row the float format outweighs the cube flag.
    const Case cases[] = {
        { 8, 1, 0, false, false, InternalFormat::RGBA8, TextureTarget::Texture1D },
        { 8, 8, 0, false, false, InternalFormat::RGBA8, TextureTarget::Texture2D },
        { 8, 8, 4, false, false, InternalFormat::RGBA8, TextureTarget::Texture3D },
        { 8, 8, 0, true, false, InternalFormat::RGBA8, TextureTarget::TextureCube },
        { 8, 8, 1, false, true, InternalFormat::RGBA8, TextureTarget::Texture1DArray },
        { 8, 8, 4, false, true, InternalFormat::RGBA8, TextureTarget::Texture2DArray },
        { 8, 8, 4, true, true, InternalFormat::RGBA8, TextureTarget::TextureCubeArray },
        { 8, 8, 0, true, false, InternalFormat::FLOAT_RGBA16, TextureTarget::TextureRect },
    };
    for (const Case& c : cases) {
        Image image;
        image.setWidth(c.width);
        image.setHeight(c.height);
        image.setDepth(c.depth);
        image.setCubeMap(c.cube);
        image.setTextureArray(c.array);
        image.setInternalFormat(c.format);
        EXPECT_EQ(image.textureTarget(), c.target) << static_cast<int>(c.target);
    }
}

TEST(ImageBufferTest, NarrowConvertsToRgba8OrLeavesTheErrorPicture)
{
    Image plain;
    // Pixels that are already RGBA8 must come through byte for byte.
    fill(plain, 2, 2, 0);
    const std::vector<std::uint8_t> before(plain.data(), plain.data() + 16);
    plain.narrow();
    EXPECT_EQ(std::vector<std::uint8_t>(plain.data(), plain.data() + 16), before);

    Image rgb;
    // The two pixels occupy 6 bytes, stored as 8. The padding bytes 6 and 7 must not turn up in
    // the result, and the added alpha is 255.
    fill(rgb, 2, 1, 0, GL_RGB);
    rgb.narrow();
    EXPECT_EQ(rgb.colorFormat(), GLenum(GL_RGBA));
    EXPECT_EQ(std::vector<std::uint8_t>(rgb.data(), rgb.data() + 8), (std::vector<std::uint8_t> { 0, 1, 2, 255, 3, 4, 5, 255 }));

    Image unsupported;
    fill(unsupported, 2, 2, 0);
    // The image is blank while its data type changes, so no conversion is asked of the unsupported
    // type until narrow() meets it.
    unsupported.setBlank(true);
    unsupported.setColorFormatDataType(GL_RGBA, GL_BITMAP);
    unsupported.setBlank(false);
    // The failure is reported through the picture, not an exception: the side becomes 64 and the
    // element the 3 bytes of RGB.
    EXPECT_NO_THROW(unsupported.narrow());
    EXPECT_EQ(unsupported.width(), 64);
    EXPECT_EQ(unsupported.elementSize(), 3);
}

TEST(ImageBufferTest, TheErrorPictureShowsLettersOnBlackBothWaysUp)
{
    Image image;
    image.setErrorImage();
    const std::uint8_t* pixels = image.data();
    // Counts bytes, not pixels. The bounds only ask for some white on a mostly black ground, under
    // 3072 of 12288.
    const int white = static_cast<int>(std::count(pixels, pixels + 12288, 0xFF));
    EXPECT_GT(white, 0);
    EXPECT_LT(white, 12288 / 4);
    // Point-symmetric: pixel i equals pixel (last - i).
    for (int i = 0; i < 64 * 64; ++i)
        ASSERT_EQ(pixels[i * 3], pixels[(64 * 64 - 1 - i) * 3]) << i;
}

// A cross whose every face region is filled with its own number; rows are counted in storage
// order (bottom first).
TEST(ImageBufferTest, CrossBecomesACubeMap)
{
    // With faces of 4 x 4 the cross is 12 x 16 pixels. Each byte holds the region number, 0 to 11,
    // in its upper four bits and the column within the face in its lower four; the largest value,
    // 11 * 16 + 3 = 179, fits.
    Image cross;
    const int f = 4;
    cross.setColorFormatDataType(GL_RGB, GL_UNSIGNED_BYTE);
    cross.setWidth(3 * f);
    cross.setHeight(4 * f);
    cross.setBlank(false);
    const auto regionOf = [&](int row, int column) { return (row / f) * 3 + column / f; };
    for (int row = 0; row < 4 * f; ++row)
        for (int column = 0; column < 3 * f; ++column)
            for (int c = 0; c < 3; ++c)
                cross.data()[(row * 3 * f + column) * 3 + c] = static_cast<std::uint8_t>(regionOf(row, column) * 16 + column % f);
    ASSERT_TRUE(cross.convertCrossToCubeMap());
    EXPECT_TRUE(cross.isCubeMap());
    EXPECT_EQ(cross.width(), f);
    EXPECT_EQ(cross.height(), f);
    // +X, -X, +Y, -Y, +Z, -Z come from these regions (row of faces * 3 + column of faces).
    const int regions[6] = { 2 * 3 + 2, 2 * 3 + 0, 3 * 3 + 1, 1 * 3 + 1, 2 * 3 + 1, 0 * 3 + 1 };
    // +X starts with 8 * 16 = 128, region 8 and column 0. -Z starts with 1 * 16 + 3 = 19, region 1
    // and column 3.
    for (int face = 0; face < 6; ++face) {
        const std::uint8_t* first = cross.levelAddress(0, face);
        EXPECT_EQ(first[0] / 16, regions[face]) << face;
        // -Z is mirrored: its first element comes from the region's last column.
        EXPECT_EQ(first[0] % 16, face == 5 ? f - 1 : 0) << face;
    }

    // A shape that is not 3 wide by 4 high is refused and the image is left as it was.
    Image square;
    fill(square, 96, 96, 0);
    EXPECT_FALSE(square.convertCrossToCubeMap());
    EXPECT_FALSE(square.isCubeMap());
    EXPECT_EQ(square.width(), 96);

    // The proportions 96 x 128 are right for a cross, but the compressed internal format alone is
    // enough for a refusal.
    Image compressed;
    compressed.setWidth(96);
    compressed.setHeight(128);
    compressed.setInternalFormat(InternalFormat::COMPRESSED_RGBA_S3TC_DXT1);
    compressed.setBlank(false);
    EXPECT_FALSE(compressed.convertCrossToCubeMap());
    EXPECT_EQ(compressed.width(), 96);
}

TEST(ImageBufferTest, TilesBecomeVolumeSlicesOrArrayLayers)
{
    Image image;
    image.setColorFormatDataType(GL_RED, GL_UNSIGNED_BYTE);
    image.setWidth(4);
    image.setHeight(2);
    image.setBlank(false);
    // Row 0: 0 1 2 3, row 1: 4 5 6 7; tiles of 2 x 1.
    std::iota(image.data(), image.data() + 8, std::uint8_t { 0 });
    // Two tiles across and two down split 4 x 2 pixels into four slices of 2 x 1. As a tile is one
    // row high, slice order equals storage order and the bytes stay 0 to 7.
    ASSERT_TRUE(image.convertToVolume(2, 2, false));
    EXPECT_TRUE(image.isVolume());
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.height(), 1);
    EXPECT_EQ(image.depth(), 4);
    EXPECT_EQ(std::vector<std::uint8_t>(image.data(), image.data() + 8), (std::vector<std::uint8_t> { 0, 1, 2, 3, 4, 5, 6, 7 }));
    // With 0 tiles in each direction nothing is cut, and the calls switch the existing slices to
    // array layers and back.
    EXPECT_TRUE(image.convertToVolume(0, 0, true));
    EXPECT_TRUE(image.isTextureArray());
    EXPECT_TRUE(image.convertToVolume(0, 0, false));
    EXPECT_FALSE(image.isTextureArray());
    // The width is now 2, which cannot be divided into 8 tiles.
    EXPECT_FALSE(image.convertToVolume(8, 1, false));
}

// Each face builds its chain from its own pixels.
TEST(ImageBufferTest, GeneratedChainsUseEveryFacesOwnPixels)
{
    Image cube;
    cube.setCubeMap(true);
    cube.setWidth(4);
    cube.setHeight(4);
    cube.setBlank(false);
    // Each face is filled with one value, 0 to 200 in steps of 40. Filtering a uniform face keeps
    // its value, so a smaller level with another number has drawn on the wrong face.
    for (int face = 0; face < 6; ++face)
        std::fill_n(cube.levelAddress(0, face), 4 * 4 * 4, static_cast<std::uint8_t>(40 * face));
    cube.generateMipmap(triangleFilter);
    ASSERT_EQ(cube.levelCount(), 3);
    for (int level = 1; level < 3; ++level)
        for (int face = 0; face < 6; ++face)
            EXPECT_EQ(cube.levelAddress(level, face)[0], 40 * face) << level << " " << face;
}

TEST(ImageBufferTest, FormatChangesConvertEveryFaceAndSlice)
{
    for (bool cube : { true, false }) {
        SCOPED_TRACE(cube);
        Image image;
        image.setCubeMap(cube);
        image.setWidth(2);
        image.setHeight(2);
        image.setDepth(cube ? 0 : 3);
        image.setBlank(false);
        // The cube has 2 x 2 x 6 = 24 pixels and the volume 2 x 2 x 3 = 12. A conversion limited
        // to the first face or slice would leave the later ones wrong.
        const std::uint32_t pixels = image.dataSize() / 4;
        for (std::uint32_t i = 0; i < pixels; ++i)
            std::fill_n(image.data() + i * 4, 4, static_cast<std::uint8_t>(i));
        image.setColorFormatDataType(GL_RGB, GL_UNSIGNED_BYTE);
        EXPECT_EQ(image.elementSize(), 3);
        // 72 and 36 bytes are both multiples of four, so no padding hides in the size. The
        // assertion also keeps the loop below within the data.
        ASSERT_EQ(image.dataSize(), pixels * 3);
        for (std::uint32_t i = 0; i < pixels; ++i)
            ASSERT_EQ(image.data()[i * 3], static_cast<std::uint8_t>(i)) << i;
    }
}

// The pixels are counted in 4 x 4 blocks only while their data type is a block format. A
// compressed internal format over plain pixels changes no byte count, so conversions, mipmaps
// and narrowing read and write the pixels that are there.
TEST(ImageBufferTest, PixelsAreCountedInBlocksOnlyWhenTheirDataTypeIsABlockFormat)
{
    const GLenum dxt1 = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    {
        SCOPED_TRACE("plain pixels given a compressed format, then converted");
        Image image;
        fill(image, 64, 64, 0);
        image.setInternalFormat(InternalFormat::COMPRESSED_RGBA_S3TC_DXT1);
        EXPECT_EQ(image.dataSize(), 64u * 64 * 4);
        image.setColorFormatDataType(GL_RGB, GL_UNSIGNED_BYTE);
        ASSERT_EQ(image.dataSize(), 64u * 64 * 3);
        // Byte 3 is now the red of the second pixel, which was byte 4 in RGBA; without a
        // conversion it would still be 3.
        EXPECT_EQ(image.data()[3], 4);
    }
    {
        SCOPED_TRACE("a blank image given a compressed format, then pixels and mipmaps");
        Image image;
        image.setWidth(64);
        image.setHeight(64);
        image.setInternalFormat(InternalFormat::COMPRESSED_RGBA_S3TC_DXT1);
        image.setBlank(false);
        // The chain runs from 64 down to 1, seven levels, and level 0 keeps four bytes per pixel.
        image.generateMipmap(triangleFilter);
        EXPECT_EQ(image.levelCount(), 7);
        EXPECT_EQ(image.level(0).size, 64u * 64 * 4);
        image.narrow();
        EXPECT_EQ(image.dataSize(), 64u * 64 * 4);
    }
    {
        SCOPED_TRACE("compressed pixels");
        Image image;
        image.setInternalFormat(InternalFormat::COMPRESSED_RGBA_S3TC_DXT1);
        // Here the data type itself is the block format, so an element is an 8-byte block and 8 x
        // 8 pixels are 2 x 2 of them.
        image.setColorFormatDataType(dxt1, dxt1);
        image.setWidth(8);
        image.setHeight(8);
        image.setBlank(false);
        EXPECT_EQ(image.elementSize(), 8);
        EXPECT_EQ(image.dataSize(), 2u * 2 * 8);
    }
}

TEST(ImageBufferTest, CopiesKeepShapeFormatAndPixels)
{
    Image source;
    // Three bytes per pixel on a side of 3 makes a level with padding, 27 bytes stored as 28, and
    // a second level of 1 x 1, so the copy has to carry over both.
    fill(source, 3, 3, 0, GL_RGB);
    source.generateMipmap(triangleFilter);
    Image copy;
    copy.assign(source);
    EXPECT_EQ(copy.levelCount(), 2);
    EXPECT_EQ(copy.elementSize(), 3);
    EXPECT_EQ(copy.dataSize(), source.dataSize());
    EXPECT_TRUE(std::equal(copy.data(), copy.data() + copy.dataSize(), source.data()));

    // Assigning a blank image over one with pixels must drop them: the new size is taken over and
    // the data pointer becomes null.
    Image blank;
    blank.setWidth(8);
    blank.setHeight(8);
    copy.assign(blank);
    EXPECT_TRUE(copy.blank());
    EXPECT_EQ(copy.width(), 8);
    EXPECT_EQ(copy.data(), nullptr);
}

} // namespace
