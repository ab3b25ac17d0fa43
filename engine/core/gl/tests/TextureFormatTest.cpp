/*
 * Checks the mappings between the engine's texture formats and targets and the GL enums, sizes and
 * upload formats, and then whether a driver offers them. The first four tests set no GL context.
 * The last one fills an entry table from a fake glGetString, makes it current and asks for
 * availability. It expects no current context at its start, so a test that sets one has to take it
 * back.
 */
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryResolver.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/TextureFormat.h"

#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(TextureFormat, ElementSizes)
{
    struct Case {
        InternalFormat format;
        int size;
    };
    // For a block-compressed format the size is that of a block, not of a texel: 8 bytes for DXT1,
    // 16 for DXT5. For LUMINANCE_ALPHA16UI two 16-bit components give 4.
    const Case cases[] = {
        {InternalFormat::RGBA8, 4},
        {InternalFormat::RGB5, 2},
        {InternalFormat::R3_G3_B2, 1},
        {InternalFormat::RGB10, 4},
        {InternalFormat::RGBA_FLOAT16, 8},
        {InternalFormat::RGBA_FLOAT32, 16},
        {InternalFormat::LUMINANCE_ALPHA16UI, 4},
        {InternalFormat::RG32UI, 8},
        {InternalFormat::COMPRESSED_RGBA_S3TC_DXT1, 8},
        {InternalFormat::COMPRESSED_RGBA_S3TC_DXT5, 16},
        {InternalFormat::COMPRESSED_SRGB_S3TC_DXT1, 8},
        {InternalFormat::COMPRESSED_LUMINANCE_ALPHA_3DC, 16},
        {InternalFormat::COMPRESSED_RED_RGTC1, 8},
        {InternalFormat::COMPRESSED_SIGNED_RG_RGTC2, 16},
        {InternalFormat::DEPTH_COMPONENT24, 1},
        {InternalFormat::DEPTH24_STENCIL8, 4},
        {InternalFormat::DEPTH32F_STENCIL8, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(elementSizeOfInternalFormat(c.format), c.size) << static_cast<int>(c.format);
    // Four components of two bytes give 8. A packed type holds the whole pixel, so its 4 bytes are
    // not multiplied by the component count. With 0x1234 as data type the result is 1, not an
    // exception.
    EXPECT_EQ(elementSizeOfColorFormat(GL_BGRA, GL_UNSIGNED_SHORT), 8);
    EXPECT_EQ(elementSizeOfColorFormat(GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV), 4);
    EXPECT_EQ(elementSizeOfColorFormat(GL_RGB, 0x1234), 1);
}

TEST(TextureFormat, EveryRowRoundTripsAndUploadsThroughAFormatGlAccepts)
{
    // The cast from the row index relies on the enumerators running from 0 without gaps up to
    // internalFormatCount.
    for (int i = 0; i < internalFormatCount; ++i) {
        const auto format = static_cast<InternalFormat>(i);
        const GLenum glFormat = internalFormatToGlFormat(format);
        // The float enums of two extensions share numbers with the core ones: the first row wins.
        EXPECT_LE(static_cast<int>(glFormatToInternalFormat(glFormat)), i);
        const auto [colorFormat, dataType] = colorFormatAndType(format);
        // A compressed row reports its own GL format as both client format and type, so the client
        // format rules further down do not apply to it.
        if (isBlockCompressedFormat(format)) {
            EXPECT_EQ(colorFormat, glFormat);
            EXPECT_EQ(dataType, glFormat);
            continue;
        }
        // GL rejects GL_INTENSITY as a client format, integer formats need integer client
        // formats, and depth-stencil formats need the packed depth-stencil types.
        EXPECT_NE(colorFormat, static_cast<GLenum>(GL_INTENSITY)) << i;
        // Integer formats are told by two ranges of GL enum values, both ends included. A new
        // integer format with a value outside them would count as non-integer here and fail the
        // comparison below.
        const bool integer = (glFormat >= 0x8D70 && glFormat <= 0x8D93) || (glFormat >= 0x8231 && glFormat <= 0x823C);
        const bool integerClient = colorFormat == GL_RED_INTEGER || colorFormat == GL_RG_INTEGER
            || colorFormat == GL_RGB_INTEGER || colorFormat == GL_RGBA_INTEGER || colorFormat == GL_ALPHA_INTEGER
            || colorFormat == GL_LUMINANCE_INTEGER_EXT || colorFormat == GL_LUMINANCE_ALPHA_INTEGER_EXT;
        EXPECT_EQ(integerClient, integer) << i;
        if (colorFormat == GL_DEPTH_STENCIL) {
            EXPECT_TRUE(dataType == GL_UNSIGNED_INT_24_8 || dataType == GL_FLOAT_32_UNSIGNED_INT_24_8_REV) << i;
        }
    }
}

TEST(TextureFormat, LookupsFlagsAndCompression)
{
    EXPECT_EQ(glFormatToInternalFormat(GL_RGBA16F), InternalFormat::RGBA_FLOAT16);
    EXPECT_EQ(glFormatToInternalFormat(GL_RGBA8), InternalFormat::RGBA8);
    EXPECT_THROW(glFormatToInternalFormat(0x1234), tk::AssertionFailed);
    // Pins the numeric value, so an enumerator inserted or removed before RGBA8 shows up here.
    EXPECT_EQ(static_cast<int>(InternalFormat::RGBA8), 31);

    EXPECT_TRUE(hasFloatComponents(InternalFormat::R11F_G11F_B10F));
    EXPECT_FALSE(hasFloatComponents(InternalFormat::RGB9_E5));
    EXPECT_TRUE(hasDepthComponent(InternalFormat::DEPTH24_STENCIL8));
    EXPECT_FALSE(hasDepthComponent(InternalFormat::ALPHA8));
    EXPECT_TRUE(isBlockCompressedFormat(InternalFormat::COMPRESSED_SIGNED_LUMINANCE_LATC1));

    // A specific format is reduced to the generic compressed one with the same components. ALPHA4
    // has no such counterpart and asserts.
    EXPECT_EQ(compressedFormatOf(InternalFormat::RGBA8), static_cast<GLenum>(GL_COMPRESSED_RGBA));
    EXPECT_EQ(compressedFormatOf(InternalFormat::RGB5), static_cast<GLenum>(GL_COMPRESSED_RGB));
    EXPECT_EQ(compressedFormatOf(InternalFormat::INTENSITY8), static_cast<GLenum>(GL_COMPRESSED_INTENSITY));
    EXPECT_THROW(compressedFormatOf(InternalFormat::ALPHA4), tk::AssertionFailed);
}

TEST(TextureFormat, Targets)
{
    // NoShape has no GL target and is checked apart, so the loop starts at 1. A target added after
    // TextureCubeArray needs a new upper bound to be covered.
    for (int i = 1; i <= static_cast<int>(TextureTarget::TextureCubeArray); ++i) {
        const auto target = static_cast<TextureTarget>(i);
        EXPECT_EQ(glTargetToTextureTarget(textureTargetToGlTarget(target)), target);
    }
    EXPECT_EQ(textureTargetToGlTarget(TextureTarget::TextureRect), static_cast<GLenum>(GL_TEXTURE_RECTANGLE));
    EXPECT_THROW(textureTargetToGlTarget(TextureTarget::NoShape), tk::AssertionFailed);
    // The exception is caught by hand because its message is checked too; ADD_FAILURE is reached
    // when nothing was thrown. A single cube face is not a texture target for this lookup.
    try {
        glTargetToTextureTarget(GL_TEXTURE_CUBE_MAP_POSITIVE_X);
        ADD_FAILURE();
    } catch (const tk::AssertionFailed& failure) {
        EXPECT_NE(std::string(failure.what()).find("Error: Unknown type!"), std::string::npos);
    }
    EXPECT_FALSE(targetSupportsMipmaps(GL_TEXTURE_2D_MULTISAMPLE));
    EXPECT_FALSE(targetSupportsMipmaps(GL_TEXTURE_RECTANGLE));
    EXPECT_TRUE(targetSupportsMipmaps(GL_TEXTURE_BUFFER));
}

namespace {

std::string fakeExtensions;

const GLubyte* ENGINE_GLAPI fakeDriverString(GLenum name)
{
    // The caller gets a bare pointer, so the string behind it has to outlive the call. Any name
    // other than GL_VERSION is answered with the extension list.
    static const std::string version = "2.1 Fake";
    return reinterpret_cast<const GLubyte*>(name == GL_VERSION ? version.c_str() : fakeExtensions.c_str());
}

} // namespace

TEST(TextureFormat, AvailabilityFollowsTheCurrentContext)
{
    EXPECT_FALSE(textureTargetAvailable(TextureTarget::Texture2D));
    EXPECT_FALSE(internalFormatAvailable(InternalFormat::RGBA8));

    fakeExtensions = "GL_ARB_texture_cube_map GL_EXT_texture_sRGB GL_ATI_texture_float GL_ARB_texture_rg";
    EntryPoints gl;
    // Names other than glGetString resolve to null, so the answers below have to come from the two
    // fake strings.
    gl.initialize(EntryResolver(nullptr, [](const char* name) {
        return std::string(name) == "glGetString" ? reinterpret_cast<EntryResolver::Proc>(&fakeDriverString) : nullptr;
    }));
    setCurrentGl(&gl);
    EXPECT_TRUE(textureTargetAvailable(TextureTarget::Texture2D));
    EXPECT_TRUE(glTargetAvailable(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z));
    // Unavailable although the version reads 2.1: the version alone does not grant 3D textures.
    EXPECT_FALSE(textureTargetAvailable(TextureTarget::Texture3D));
    EXPECT_THROW(glTargetAvailable(0), tk::AssertionFailed);
    EXPECT_TRUE(internalFormatAvailable(InternalFormat::RGBA8));
    EXPECT_TRUE(internalFormatAvailable(InternalFormat::COMPRESSED_SRGB_ALPHA_S3TC_DXT5));
    EXPECT_TRUE(internalFormatAvailable(InternalFormat::LUMINANCE_ALPHA_FLOAT16));
    EXPECT_TRUE(internalFormatAvailable(InternalFormat::R32F));
    EXPECT_FALSE(internalFormatAvailable(InternalFormat::DEPTH_COMPONENT24));
    EXPECT_FALSE(internalFormatAvailable(InternalFormat::RGBA8_SNORM));
    // The entry table is a local of this test, so the current pointer must not outlive it.
    setCurrentGl(nullptr);
}
