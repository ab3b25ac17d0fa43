/*
 * Checks which GL calls an image makes when it is uploaded or read back, without a real driver.
 * Tests set what the recording driver reports, such as extensions, limits and texture levels, run
 * one operation and then inspect the recorded calls and the resulting image. The fixture supplies
 * a current context, an allocated 2D handle and a 300 x 200 image with pixels. The recording is
 * cleared just before the operation where calls are counted, so that setup calls do not mix in.
 */
#include "engine/textures/Image.h"

#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/TextureHandle.h"
#include "engine/core/testing/FakeContext.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using engine::testing::FakeContext;
using engine::testing::GlCall;
using engine::testing::RecordingGl;

namespace {

// A fake context, current, over a recording driver with the given extensions.
class ImageUploadTest : public ::testing::Test {
protected:
    explicit ImageUploadTest(std::string extensions = RecordingGl::defaultExtensions) : m_driver(std::move(extensions))
    {
        // The driver's limit is in place before the context is created and made current, so the
        // context can see it from the start.
        m_driver.integers[GL_MAX_TEXTURE_SIZE] = 4096;
        m_context.createContext(nullptr);
        m_context.activate();
        m_handle.allocateHandle();
        m_handle.setTarget(TextureTarget::Texture2D);
        m_image.setWidth(300);
        m_image.setHeight(200);
        m_image.setBlank(false);
    }
    ~ImageUploadTest() override { m_context.deactivate(); }

    // Returns copies in call order, so the result stays usable after the driver's record is
    // cleared.
    std::vector<GlCall> calls(const std::string& name) const
    {
        std::vector<GlCall> found;
        for (const GlCall& call : m_driver.calls)
            if (call.name == name)
                found.push_back(call);
        return found;
    }
    void upload(bool mipmaps = false)
    {
        // Drops the calls made by the setup or an earlier upload, so that tests count only this
        // one.
        m_driver.clear();
        m_image.registerAsOpenGLTexture(m_handle, mipmaps, GL_RGBA8, m_width, m_height, m_depth);
    }

    // Declared before the context, so it is constructed first and destroyed after it.
    RecordingGl m_driver;
    FakeContext m_context;
    TextureHandle m_handle;
    Image m_image;
    // Starting at -1 shows whether an upload wrote its output sizes, since 0 is a valid depth for
    // a 2D texture.
    int m_width { -1 }, m_height { -1 }, m_depth { -1 };
};

// The same fixture with a driver that reports support for textures of any size and for building
// mipmaps itself.
class NonPowerOfTwoUploadTest : public ImageUploadTest {
protected:
    NonPowerOfTwoUploadTest()
        : ImageUploadTest(std::string(RecordingGl::defaultExtensions) +
                          " GL_ARB_texture_non_power_of_two GL_SGIS_generate_mipmap")
    {
    }
};

TEST_F(ImageUploadTest, WithoutNonPowerOfTwoSupportAResampledCopyIsUploaded)
{
    upload();
    EXPECT_EQ(m_width, 512);
    EXPECT_EQ(m_height, 256);
    EXPECT_EQ(m_depth, 0);
    const std::vector<GlCall> images = calls("texImage2D");
    ASSERT_EQ(images.size(), 1u);
    // The last value tells whether pixels were passed: 1 here, while the blank image below expects
    // 0.
    EXPECT_EQ(images[0].arguments, (std::vector<double> { GL_TEXTURE_2D, 0, GL_RGBA8, 512, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, 1 }));
    EXPECT_FALSE(m_image.blank());
    // The resampling works on a copy, so the source keeps its size and pixels.
    EXPECT_EQ(m_image.width(), 300);
}

TEST_F(ImageUploadTest, MipmapsOfAResampledUploadComeFromTheResampledLevel)
{
    upload(true);
    const std::vector<GlCall> images = calls("texImage2D");
    // Halving 512 down to 1 takes 10 levels, 512 = 2^9. The shorter side reaches 1 first and is
    // held there: at level 9, 256 >> 9 is 0 and becomes 1.
    ASSERT_EQ(images.size(), 10u);
    for (std::size_t level = 0; level < images.size(); ++level) {
        EXPECT_EQ(images[level].arguments[1], double(level));
        EXPECT_EQ(images[level].arguments[3], std::max(512 >> level, 1)) << level;
        EXPECT_EQ(images[level].arguments[4], std::max(256 >> level, 1)) << level;
    }
    // The image itself keeps its own single level.
    EXPECT_EQ(m_image.levelCount(), 1);
}

TEST_F(ImageUploadTest, EveryTransferIsTightlyPacked)
{
    // Leftover settings that would spoil an upload: a row length of 7 would make GL step 7 pixels
    // per row instead of the image's width.
    m_context.glStates().pixelStore().setAlignment(PixelStoreState::PixelDirection::Unpack, 4);
    m_context.glStates().pixelStore().setRowLength(PixelStoreState::PixelDirection::Unpack, 7);
    upload();
    const auto& unpack = m_context.glStates().pixelStore().pixelStorage(PixelStoreState::PixelDirection::Unpack);
    // The tight settings are still in force after the upload; the earlier 4 and 7 are not put
    // back.
    EXPECT_EQ(unpack.alignment, 1);
    EXPECT_EQ(unpack.rowLength, 0);
    const auto& pack = m_context.glStates().pixelStore().pixelStorage(PixelStoreState::PixelDirection::Pack);
    EXPECT_EQ(pack.alignment, 1);
}

TEST_F(NonPowerOfTwoUploadTest, WithSupportTheImageGoesUpAsItIsAndGlBuildsTheLevels)
{
    upload(true);
    EXPECT_EQ(m_width, 300);
    EXPECT_EQ(m_height, 200);
    const std::vector<GlCall> images = calls("texImage2D");
    // One upload is enough, because the driver is told to derive the smaller levels.
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].arguments[3], 300);
    EXPECT_EQ(calls("texParameteri").at(0).arguments, (std::vector<double> { GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, 1 }));
}

// The driver still reports the extension, but masking it on the context must be enough to bring
// back the rounding to 512 x 256.
TEST_F(NonPowerOfTwoUploadTest, AMaskedExtensionTakesThePowerOfTwoPath)
{
    m_context.gl().maskExtension(GlExtension::ARB_texture_non_power_of_two);
    upload();
    EXPECT_EQ(m_width, 512);
    EXPECT_EQ(m_height, 256);
}

TEST_F(ImageUploadTest, ABlankImageGetsStorageOnly)
{
    // Resizing makes the fixture's image blank again, as the assertion confirms. Both sides are
    // powers of two, so no rounding is involved.
    m_image.setWidth(256);
    m_image.setHeight(128);
    ASSERT_TRUE(m_image.blank());
    upload();
    const std::vector<GlCall> images = calls("texImage2D");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].arguments.back(), 0);
}

TEST_F(ImageUploadTest, ACubeMapUploadsSixFacesPerLevel)
{
    TextureHandle cubeHandle;
    cubeHandle.allocateHandle();
    cubeHandle.setTarget(TextureTarget::TextureCube);
    Image cube;
    cube.setCubeMap(true);
    cube.setWidth(4);
    cube.setHeight(4);
    cube.setBlank(false);
    // The levels are built in the image beforehand, so the upload is asked for none: 4, 2 and 1
    // make 3 levels, times 6 faces gives 18 calls.
    cube.generateMipmap(triangleFilter);
    m_driver.clear();
    cube.registerAsOpenGLTexture(cubeHandle, false, GL_RGBA8, m_width, m_height, m_depth);
    const std::vector<GlCall> images = calls("texImage2D");
    ASSERT_EQ(images.size(), 18u);
    // The first six calls go to six different faces, so a level is finished across all faces
    // before the next one starts. The face constants are consecutive.
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(images[face].arguments[0], GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
}

// The count is the smallest of three numbers: the maximum level plus one, the levels the size
// allows, and the levels the driver reports. A maximum of 1000 therefore gives 3 for a full 4 x 4
// chain, but 2 when only 2 levels are reported.
TEST_F(ImageUploadTest, ReadBackCountsMaxLevelPlusOneLevels)
{
    struct Case {
        GLint maxLevel;
        std::size_t levelsReported;
        int expected;
    };
    // A 4 x 4 texture has 3 levels at most.
    const Case cases[] = { { 0, 3, 1 }, { 1, 3, 2 }, { 1000, 3, 3 }, { 1000, 2, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLevel);
        m_driver.integers[GL_TEXTURE_MAX_LEVEL] = c.maxLevel;
        m_driver.textureLevels.assign(c.levelsReported, { GL_RGBA8, 4, 4, 0 });
        // Level 0 stays 4 x 4; the others are 2 x 2 and 1 x 1.
        for (std::size_t level = 1; level < c.levelsReported; ++level)
            m_driver.textureLevels[level].width = m_driver.textureLevels[level].height = 4 >> level;
        m_handle.notifyDataUpdated();
        Image image;
        ASSERT_TRUE(image.assignFromTexture(m_handle, true, InternalFormat::RGBA8, 0, 0));
        EXPECT_EQ(image.levelCount(), c.expected);
        EXPECT_EQ(image.width(), 4);
        EXPECT_EQ(m_driver.count("getTexImage"), c.expected);
        // The driver outlives the loop pass, so its calls are dropped to keep the next case's
        // count its own.
        m_driver.clear();
    }
}

// A compressed texture read back in its own format gives its blocks; asked for a plain colour
// format and data type it gives pixels, which GL decompresses, sized as pixels.
TEST_F(ImageUploadTest, ACompressedTextureReadsBackAsBlocksOrAsThePixelsAskedFor)
{
    struct Case {
        GLenum colorFormat, dataType;
        const char* call;
        int elementSize;
        std::uint64_t bytes;
    };
    // Zeros ask for the texture's own format. DXT1 packs 4 x 4 pixels into 8 bytes, so 8 x 8
    // pixels are 2 x 2 blocks and 32 bytes; as RGBA bytes they are 8 x 8 x 4 = 256.
    const Case cases[] = {
        { 0, 0, "getCompressedTexImage", 8, 2 * 2 * 8 },
        { GL_RGBA, GL_UNSIGNED_BYTE, "getTexImage", 4, 8 * 8 * 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        m_driver.integers[GL_TEXTURE_MAX_LEVEL] = 0;
        m_driver.textureLevels.assign(1, { GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8, 8, 0 });
        m_handle.notifyDataUpdated();
        m_driver.clear();
        Image image;
        ASSERT_TRUE(image.assignFromTexture(m_handle, true, InternalFormat::RGBA8, c.colorFormat, c.dataType));
        // The texture's real format replaces the RGBA8 passed in, even when the pixels arrive
        // decompressed.
        EXPECT_EQ(image.internalFormat(), InternalFormat::COMPRESSED_RGBA_S3TC_DXT1);
        EXPECT_EQ(m_driver.count(c.call), 1);
        EXPECT_EQ(image.elementSize(), c.elementSize);
        EXPECT_EQ(image.dataSize(), c.bytes);
    }
}

// The handle has a name and a target, but no level was ever given to the driver and no update was
// announced.
TEST_F(ImageUploadTest, ReadBackOfATextureNotYetUploadedFails)
{
    Image image;
    EXPECT_FALSE(image.assignFromTexture(m_handle, true, InternalFormat::RGBA8, 0, 0));
}

// Read-backs whose size the image cannot hold (over a side's bound, or over the byte bound
// once the texture's element size is known) leave the error picture and read nothing into it.
TEST_F(ImageUploadTest, ReadBacksOverTheBoundsReadNothing)
{
    struct Case {
        const char* what;
        RecordingGl::TextureLevel level;
        std::function<void(Image&, TextureHandle&)> read;
        const char* call;
    };
    // The float case breaks the byte bound only through its element size: 16384 x 16384 x 16 bytes
    // is 4 GiB, against 1 GiB at the 4 bytes of the RGBA8 passed in. The other two are just 4 rows
    // high and break the bound on a side.
    const Case cases[] = {
        { "a float texture of 16384 x 16384", { GL_RGBA32F, 16384, 16384, 0 },
            [](Image& image, TextureHandle& handle) {
                EXPECT_FALSE(image.assignFromTexture(handle, true, InternalFormat::RGBA8, 0, 0));
            },
            "getTexImage" },
        { "a 2D texture wider than a side may be", { GL_RGBA8, BaseImage::maxDimension + 4, 4, 0 },
            [](Image& image, TextureHandle& handle) { image.assignFromTexture2D(handle.handle()); }, "getTexImage" },
        { "a frame buffer area wider than a side may be", {},
            [](Image& image, TextureHandle&) { image.readPixels({ 0, 0, BaseImage::maxDimension + 4, 4 }); },
            "readPixels" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_driver.textureLevels.assign(1, c.level);
        m_handle.notifyDataUpdated();
        Image image;
        m_driver.clear();
        c.read(image, m_handle);
        EXPECT_EQ(m_driver.count(c.call), 0);
        // The error picture is 64 x 64 in RGB, 64 x 64 x 3 = 12288 bytes.
        EXPECT_EQ(image.width(), 64);
        EXPECT_EQ(image.colorFormat(), GLenum(GL_RGB));
        EXPECT_EQ(image.dataSize(), 12288u);
    }
}

// A 2D texture read through its handle: from the current context when that holds the name,
// from the context that holds it otherwise (the caller's context current again after), and
// an empty RGBA8 image when no context holds a name.
TEST_F(ImageUploadTest, ReadingA2DTextureThroughItsHandle)
{
    m_driver.textureLevels.assign(1, { GL_RGBA8, 4, 2, 0 });
    Image image;
    image.assignFromTexture2D(m_handle);
    EXPECT_EQ(image.width(), 4);
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(m_driver.count("getTexImage"), 1);

    FakeContext other;
    other.createContext(nullptr);
    // Cleared before the switch, so the log starts with the deactivate that the test itself
    // causes.
    m_context.events.clear();
    m_context.deactivate();
    other.activate();
    m_driver.clear();
    image.assignFromTexture2D(m_handle);
    EXPECT_EQ(m_driver.count("getTexImage"), 1);
    EXPECT_EQ(currentContext(), &other);
    // The first event is the test's own switch; the other two are the read making the owning
    // context current for a moment and releasing it.
    EXPECT_EQ(m_context.events, (std::vector<std::string> { "deactivate", "activate", "deactivate" }));
    // The first event is again the test's own. The read then releases this context and makes it
    // current again at the end.
    EXPECT_EQ(other.events, (std::vector<std::string> { "activate", "deactivate", "activate" }));
    // Puts the fixture's context back, since the destructor deactivates that one and the local
    // context is about to go out of scope.
    other.deactivate();
    m_context.activate();

    // Never allocated, so there is no name to look up in a context.
    TextureHandle unnamed;
    m_driver.clear();
    image.assignFromTexture2D(unnamed);
    EXPECT_TRUE(image.isEmpty());
    EXPECT_EQ(image.colorFormat(), GLenum(GL_RGBA));
    EXPECT_EQ(m_driver.count("getTexImage"), 0);
}

// A plain test without the fixture, so no context is current here. Uploading leaves the output
// sizes untouched and reading a texture reports failure.
TEST(ImageWithoutContextTest, NothingTouchesAMissingContext)
{
    TextureHandle handle;
    handle.setTarget(TextureTarget::Texture2D);
    Image image;
    image.setWidth(4);
    image.setHeight(4);
    image.setBlank(false);
    int width = -1, height = -1, depth = -1;
    image.registerAsOpenGLTexture(handle, true, GL_RGBA8, width, height, depth);
    EXPECT_EQ(width, -1);
    EXPECT_FALSE(image.assignFromTexture(handle, true, InternalFormat::RGBA8, 0, 0));
    image.readPixels({ 0, 0, 8, 8 });
    // The image takes the requested size even though no pixels could be read.
    EXPECT_EQ(image.width(), 8);
    // There is no result to compare; the call only has to return without a context.
    image.drawPixels(0, 0);
}

} // namespace
