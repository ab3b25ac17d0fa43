/*
 * Sends images of random bytes through the real GL driver and compares what comes back. fillRandom
 * shapes and fills an image; roundTrip uploads it to a new texture and reads that texture into a
 * second image, whose size and bytes the tests check. The fixture makes its context current in the
 * constructor, before a test touches GL, and releases it in the destructor.
 */
#include "engine/textures/Image.h"

#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/TextureHandle.h"
#include "engine/core/testing/WindowContext.h"

#include <gtest/gtest.h>

#include <random>

using namespace engine;
using engine::testing::WindowContext;

namespace {

// Uploads and reads back through the real driver in a top-level window's context.
class ImageGlTest : public ::testing::Test {
protected:
    ImageGlTest()
    {
        m_context.createContext(nullptr);
        m_context.activate();
    }
    ~ImageGlTest() override { m_context.deactivate(); }

    struct Result {
        int texWidth { 0 };
        int texHeight { 0 };
        bool read { false };
    };
    // Uploads the image as a new 2D texture, then reads the texture back into `back`.
    Result roundTrip(Image& image, Image& back)
    {
        TextureHandle handle;
        handle.allocateHandle();
        handle.setTarget(TextureTarget::Texture2D);
        m_context.glStates().bindings().setTextureBinding(0, TextureTarget::Texture2D, handle.handle());
        // The stored format has 8 bits per channel like the source bytes, which a bit-exact
        // read-back depends on.
        const GLenum internal = image.colorFormat() == GL_RGB ? GL_RGB8 : GL_RGBA8;
        Result result;
        int depth = 0;
        image.registerAsOpenGLTexture(handle, false, internal, result.texWidth, result.texHeight, depth);
        // Comes between upload and read-back: ImageUploadTest expects a read-back to fail for a
        // handle that never had this call.
        handle.notifyDataUpdated();
        result.read = back.assignFromTexture(handle, false, image.internalFormat(), image.colorFormat(), GL_UNSIGNED_BYTE);
        return result;
    }

    WindowContext m_context { 320, 240 };
};

// An image of random bytes in the given format.
void fillRandom(Image& image, GLenum colorFormat, int width, int height)
{
    image.setColorFormatDataType(colorFormat, GL_UNSIGNED_BYTE);
    image.setInternalFormat(colorFormat == GL_RGB ? InternalFormat::RGB8 : InternalFormat::RGBA8);
    image.setWidth(width);
    image.setHeight(height);
    image.setBlank(false);
    // The seed comes from the size, so a failing case gets the same bytes on each run: 300 x 200
    // gives seed 300200.
    std::mt19937 random(static_cast<unsigned>(width * 1000 + height));
    std::uint8_t* data = image.data();
    for (std::uint32_t i = 0; i < image.dataSize(); ++i)
        data[i] = static_cast<std::uint8_t>(random());
}

TEST_F(ImageGlTest, ImagesUploadAndReadBackBitExact)
{
    struct Case {
        GLenum format;
        int width, height;
    };
    // A 301-pixel RGB row is 903 bytes and a 1-pixel row is 3, neither a multiple of 4, so rows
    // padded to GL's default alignment of 4 would show up as shifted bytes.
    const Case cases[] = {
        { GL_RGB, 300, 200 }, { GL_RGBA, 300, 200 }, { GL_RGB, 301, 7 }, { GL_RGBA, 33, 5 }, { GL_RGB, 1, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + (c.format == GL_RGB ? " RGB" : " RGBA"));
        Image image;
        fillRandom(image, c.format, c.width, c.height);
        Image back;
        const Result result = roundTrip(image, back);
        ASSERT_TRUE(result.read);
        EXPECT_EQ(result.texWidth, c.width);
        EXPECT_EQ(result.texHeight, c.height);
        // A mismatch ends the test here, because the comparison below reads the same number of
        // bytes from both images.
        ASSERT_EQ(back.width(), c.width);
        ASSERT_EQ(back.height(), c.height);
        ASSERT_EQ(back.elementSize(), image.elementSize());
        const std::size_t bytes = static_cast<std::size_t>(c.width) * c.height * image.elementSize();
        EXPECT_TRUE(std::equal(image.data(), image.data() + bytes, back.data()));
    }
}

TEST_F(ImageGlTest, WithoutNonPowerOfTwoSupportTheTextureIsRoundedUp)
{
    m_context.gl().maskExtension(GlExtension::ARB_texture_non_power_of_two);
    Image image;
    fillRandom(image, GL_RGBA, 300, 200);
    Image back;
    const Result result = roundTrip(image, back);
    ASSERT_TRUE(result.read);
    EXPECT_EQ(result.texWidth, 512);
    EXPECT_EQ(result.texHeight, 256);
    // The read-back has the texture's rounded size, while the source image keeps its own 300.
    EXPECT_EQ(back.width(), 512);
    EXPECT_EQ(back.height(), 256);
    EXPECT_EQ(image.width(), 300);
}

} // namespace
