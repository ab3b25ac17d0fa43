/*
 * Checks Texture against a recording driver, by the GL calls it makes and not by pixels. The
 * fixture makes a fake context current and holds an enabled texture with an 8 x 8 picture; a test
 * changes settings, clears the record, calls apply or handle, and then inspects the calls. An
 * image change has to lead to a new upload, a parameter change only to new parameters, and no
 * change to neither. Derived fixtures pass other extension lists to show what is left out when the
 * driver lacks a feature. Format mapping, copying, the memory estimate and use without a context
 * are tested without the fixture.
 */
#include "engine/textures/Texture.h"

#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/ContextError.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/FileStreamHooks.h"
#include "engine/core/testing/FakeContext.h"
#include "engine/textures/BlankImage.h"
#include "engine/textures/Image.h"
#include "engine/textures/PictureImage.h"
#include "engine/textures/TexturesClasses.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace engine;
using engine::testing::FakeContext;
using engine::testing::GlCall;
using engine::testing::RecordingGl;

namespace {

// A current fake context over a recording driver, and a texture holding a small picture.
class TextureTest : public ::testing::Test {
protected:
    // The extension list goes to the driver before a context exists, and the size limit is set
    // before the context is created, so whatever reads them on creation or activation finds the
    // final values.
    explicit TextureTest(std::string extensions = RecordingGl::defaultExtensions) : m_driver(std::move(extensions))
    {
        registerTexturesClasses();
        m_driver.integers[GL_MAX_TEXTURE_SIZE] = 4096;
        m_context.createContext(nullptr);
        m_context.activate();
        tk::Bitmap bitmap(8, 8, tk::PixelFormat::Bit24);
        m_texture.assign(bitmap);
        m_texture.setDisabled(false);
    }
    ~TextureTest() override
    {
        // The GL texture has to be released while the context is still current, so this comes
        // before deactivate.
        m_texture.destroyHandles();
        m_context.deactivate();
    }

    // Returns copies in call order, so a result stays valid after m_driver.clear().
    std::vector<GlCall> calls(const std::string& name) const
    {
        std::vector<GlCall> found;
        for (const GlCall& call : m_driver.calls)
            if (call.name == name)
                found.push_back(call);
        return found;
    }
    // Uploads of level 0 (the finer levels are built on the CPU and follow it).
    std::size_t uploads() const
    {
        std::size_t count = 0;
        // Argument 1 of texImage2D is the level. An 8 x 8 picture with a full chain has levels 0
        // to 3, which count as one upload.
        for (const GlCall& call : calls("texImage2D"))
            count += call.arguments.at(1) == 0 ? 1 : 0;
        return count;
    }
    // The value last sent for a texture parameter; -1 when none was sent.
    double parameter(GLenum name) const
    {
        double value = -1;
        // The arguments are target, name and value. Later calls overwrite earlier ones, so the
        // last value since the record was cleared wins.
        for (const GlCall& call : calls("texParameteri"))
            if (call.arguments.at(1) == name)
                value = call.arguments.at(2);
        return value;
    }

    // Members are destroyed in reverse order: the texture goes before the context, and the context
    // before the driver.
    RecordingGl m_driver;
    FakeContext m_context;
    Texture m_texture;
    RenderContextInfo m_rci;
};

class TextureWithoutLodTest : public TextureTest {
protected:
    TextureWithoutLodTest() : TextureTest("GL_ARB_multitexture GL_EXT_texture3D GL_ARB_texture_cube_map") {}
};

class TextureWithLodTest : public TextureTest {
protected:
    // The list differs from that of TextureWithoutLodTest by the last name only, so a difference
    // between their results comes from that extension.
    TextureWithLodTest()
        : TextureTest("GL_ARB_multitexture GL_EXT_texture3D GL_ARB_texture_cube_map GL_SGIS_texture_lod")
    {
    }
};

} // namespace

TEST(TextureFormatMapping, ShortFormatsReadBackAsSetAndStoreTheirInternalFormat)
{
    struct Case {
        TextureFormat set;
        InternalFormat stored;
        TextureFormat read;
    };
    // RGBA reads back as Default because both stand for RGBA8. NormalMap and RGB share RGB8 and
    // still read back as they were set, so the stored internal format alone does not decide the
    // answer.
    const Case cases[] = {
        { TextureFormat::RGBA, InternalFormat::RGBA8, TextureFormat::Default },
        { TextureFormat::RGB16, InternalFormat::RGB5, TextureFormat::RGB16 },
        { TextureFormat::Luminance, InternalFormat::LUMINANCE8, TextureFormat::Luminance },
        { TextureFormat::NormalMap, InternalFormat::RGB8, TextureFormat::NormalMap },
        { TextureFormat::RGB, InternalFormat::RGB8, TextureFormat::RGB },
        { TextureFormat::RGBAFloat32, InternalFormat::RGBA_FLOAT32, TextureFormat::RGBAFloat32 },
    };
    for (const Case& c : cases) {
        Texture texture;
        texture.setTextureFormat(c.set);
        EXPECT_EQ(texture.textureFormatEx(), c.stored) << static_cast<int>(c.set);
        EXPECT_EQ(texture.textureFormat(), c.read) << static_cast<int>(c.set);
    }
    Texture extended;
    // RGB10 set directly reads back as Extended. Setting Extended afterwards leaves the internal
    // format as it was.
    extended.setTextureFormatEx(InternalFormat::RGB10);
    EXPECT_EQ(extended.textureFormat(), TextureFormat::Extended);
    extended.setTextureFormat(TextureFormat::Extended);
    EXPECT_EQ(extended.textureFormatEx(), InternalFormat::RGB10);
}

TEST(TextureCopy, KeepsTheSeparateWrapsAndTheDepthCompareSettings)
{
    registerTexturesClasses();
    Texture source;
    // The three axes get different wraps, so a copy that mixed them up would fail.
    source.setTextureWrap(TextureWrap::Separate);
    source.setTextureWrapS(SeparateTextureWrap::ClampToBorder);
    source.setTextureWrapT(SeparateTextureWrap::MirrorRepeat);
    source.setTextureWrapR(SeparateTextureWrap::ClampToEdge);
    source.setTextureCompareMode(TextureCompareMode::CompareRToTexture);
    source.setTextureCompareFunc(ComparisonFunction::Greater);
    source.setDepthTextureMode(DepthTextureMode::Alpha);
    source.setMinFilter(MinFilter::Nearest);
    source.setImageClassName("TGLBlankImage");
    // The cast relies on the class name set just before. The width of 32 differs from the default
    // 256, which shows that the image's own settings are copied too.
    static_cast<BlankImage&>(source.image()).setWidth(32);

    Texture copy;
    copy.assign(source);
    EXPECT_EQ(copy.textureWrap(), TextureWrap::Separate);
    EXPECT_EQ(copy.textureWrapS(), SeparateTextureWrap::ClampToBorder);
    EXPECT_EQ(copy.textureWrapT(), SeparateTextureWrap::MirrorRepeat);
    EXPECT_EQ(copy.textureWrapR(), SeparateTextureWrap::ClampToEdge);
    EXPECT_EQ(copy.textureCompareMode(), TextureCompareMode::CompareRToTexture);
    EXPECT_EQ(copy.textureCompareFunc(), ComparisonFunction::Greater);
    EXPECT_EQ(copy.depthTextureMode(), DepthTextureMode::Alpha);
    EXPECT_EQ(copy.minFilter(), MinFilter::Nearest);
    EXPECT_EQ(copy.imageClassName(), "TGLBlankImage");
    EXPECT_EQ(copy.image().width(), 32);
}

TEST(TextureImageClass, AnUnregisteredNameFailsAndKeepsTheImage)
{
    registerTexturesClasses();
    Texture texture;
    EXPECT_THROW(texture.setImageClassName("TGLNoSuchImage"), tk::AssertionFailed);
    EXPECT_EQ(texture.imageClassName(), "TGLPersistentImage");
}

TEST(TextureMemory, MipmappedRgba8EstimateCountsEveryLevel)
{
    registerTexturesClasses();
    Texture texture;
    texture.setImageClassName("TGLBlankImage");
    // The blank image is 256 x 256 by default. Its nine levels from 256 down to 1 hold 65536 +
    // 16384 + ... + 1 = 87381 texels, and at 4 bytes each that is 349524.
    EXPECT_EQ(texture.textureImageRequiredMemory(), 349524);
}

// Without a current context a texture has nowhere to live: its handle, allocation and apply
// raise the engine's context error.
TEST(TextureWithoutContext, HandleAllocationAndApplyRaiseTheContextError)
{
    registerTexturesClasses();
    // A context left current by another test would let the calls below succeed, so the test stops
    // here in that case.
    ASSERT_EQ(currentContext(), nullptr);
    Texture texture;
    // Assigning a picture and changing settings need no context; only the four calls below do.
    texture.assign(tk::Bitmap(4, 4, tk::PixelFormat::Bit24));
    texture.setDisabled(false);
    RenderContextInfo rci;
    EXPECT_THROW(texture.handle(), ContextError);
    EXPECT_THROW(texture.allocateHandle(), ContextError);
    EXPECT_THROW(texture.prepareBuildList(), ContextError);
    EXPECT_THROW(texture.apply(rci), ContextError);
}

TEST_F(TextureTest, FirstApplyUploadsSendsParametersBindsAndEnables)
{
    m_texture.setTextureWrap(TextureWrap::Vertical);
    m_texture.setTextureMode(TextureMode::Modulate);
    // Cleared after the setters and before apply, so the record holds the calls of this apply
    // alone.
    m_driver.clear();
    m_texture.apply(m_rci);
    ASSERT_EQ(uploads(), 1u);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    // at(0) throws when no call was recorded, where plain indexing would be undefined.
    EXPECT_EQ(calls("texEnvi").at(0).arguments, (std::vector<double> { GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE }));
    // The name comes from the state cache and is then looked up among the driver's live textures,
    // so both have to agree.
    const GLuint bound = m_context.glStates().bindings().textureBinding(0, TextureTarget::Texture2D);
    EXPECT_NE(bound, 0u);
    EXPECT_EQ(m_driver.liveTextures.count(bound), 1u);
    EXPECT_TRUE(m_context.glStates().bindings().activeTextureEnabled(TextureTarget::Texture2D));

    // Nothing changed: no upload and no parameters the second time.
    m_driver.clear();
    m_texture.apply(m_rci);
    EXPECT_EQ(uploads(), 0u);
    EXPECT_TRUE(calls("texParameteri").empty());

    // A parameter change sends parameters without uploading; an image change uploads.
    m_texture.setMagFilter(MagFilter::Nearest);
    m_texture.apply(m_rci);
    EXPECT_EQ(uploads(), 0u);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    // Gamma alters the pixels themselves, so unlike the filter it cannot be sent as a parameter
    // and needs a new upload.
    m_texture.setImageGamma(2.0f);
    m_texture.apply(m_rci);
    EXPECT_EQ(uploads(), 1u);
}

TEST_F(TextureTest, ADisabledTextureUploadsButNeitherBindsNorEnables)
{
    m_texture.setDisabled(true);
    m_texture.apply(m_rci);
    // Disabling keeps the texture from being bound and enabled but does not put off its upload.
    EXPECT_EQ(uploads(), 1u);
    EXPECT_FALSE(m_context.glStates().bindings().activeTextureEnabled(TextureTarget::Texture2D));
    EXPECT_TRUE(calls("texEnvi").empty());
    // Clears the calls of the upload, so that what follows shows unApply alone making none.
    m_driver.clear();
    m_texture.unApply(m_rci);
    EXPECT_TRUE(m_driver.calls.empty());
}

TEST_F(TextureTest, AnEarlierGlErrorNeverSwapsThePicture)
{
    // Two errors are waiting before the upload begins, so reading a single one would leave the
    // other to be blamed on the upload.
    m_driver.pendingErrors = { GL_INVALID_OPERATION, GL_INVALID_VALUE };
    m_texture.apply(m_rci);
    EXPECT_EQ(m_texture.imageClassName(), "TGLPersistentImage");
    EXPECT_EQ(m_texture.magFilter(), MagFilter::Linear);
    // Still the width of the fixture's own picture; the error picture would give 64.
    EXPECT_EQ(m_texture.texWidth(), 8);
}

TEST_F(TextureTest, AFailedUploadSwitchesToTheErrorPictureAndStays)
{
    // Makes the driver report an error after texImage2D, so this time the upload itself is at
    // fault.
    m_driver.errorAfter["texImage2D"] = GL_OUT_OF_MEMORY;
    m_texture.apply(m_rci);
    EXPECT_EQ(m_texture.imageClassName(), "TGLBlankImage");
    EXPECT_EQ(m_texture.magFilter(), MagFilter::Nearest);
    EXPECT_EQ(m_texture.minFilter(), MinFilter::Nearest);
    // The driver works again from here on, but the texture keeps the error picture and does not go
    // back to the old one.
    m_driver.errorAfter.clear();
    m_texture.apply(m_rci);
    EXPECT_EQ(m_texture.imageClassName(), "TGLBlankImage");
    EXPECT_EQ(m_texture.texWidth(), 64);
}

// A blank source (storage for a render target) has no pixels to prepare: whatever alpha,
// brightness and gamma ask for, the upload makes storage only and the buffer stays blank in
// its own format.
TEST_F(TextureTest, ABlankSourceUploadsStorageOnlyWhateverThePreparation)
{
    for (const GLenum format : { GLenum(GL_RGB), GLenum(GL_RGBA) })
        for (int alpha = 0; alpha <= static_cast<int>(TextureImageAlpha::BottomRightPointColorTransparent); ++alpha) {
            SCOPED_TRACE(std::to_string(format) + " with alpha mode " + std::to_string(alpha));
            Texture texture;
            texture.setImageClassName("TGLBlankImage");
            auto& source = static_cast<BlankImage&>(texture.image());
            source.setWidth(4);
            source.setHeight(4);
            source.setColorFormat(format);
            texture.setImageAlpha(static_cast<TextureImageAlpha>(alpha));
            // Both values would alter any pixels there were, so a source wrongly treated as having
            // some would not stay blank.
            texture.setImageBrightness(0.5f);
            texture.setImageGamma(2.0f);
            // Keeps the buffer after the upload, so that its blank state and format can be
            // examined below.
            texture.setKeepImageAfterTransfer(true);
            m_driver.clear();
            // Asking for the handle is enough to trigger the upload; no apply is needed.
            texture.handle();
            const std::vector<GlCall> images = calls("texImage2D");
            // Exactly one call: only level 0 gets storage, with no chain of smaller levels.
            ASSERT_EQ(images.size(), 1u);
            // Argument 6 of texImage2D is the format of the pixel data, after target, level,
            // internal format, width, height and border.
            EXPECT_EQ(images[0].arguments.at(6), format);
            const Image& buffer = *texture.image().getBitmap32();
            EXPECT_TRUE(buffer.blank());
            EXPECT_EQ(buffer.colorFormat(), format);
            EXPECT_EQ(buffer.width(), 4);
            texture.destroyHandles();
        }
}

// A picture file's pixels are kept in the buffer only, and the buffer goes after each upload:
// every later upload (another brightness or alpha mode, destroyed handles) reads the file
// once more and shows the same picture.
TEST_F(TextureTest, APictureFileIsReadAgainForEveryLaterUpload)
{
    const std::string file = (std::filesystem::temp_directory_path() / "engine-textures-eight.bmp").string();
    tk::Bitmap(8, 8, tk::PixelFormat::Bit24).saveToFile(file);
    int opened = 0;
    setFileStreamExistsHook([](const std::string& name) { return std::filesystem::exists(name); });
    // Replaces the opening of files so that each read can be counted. The bytes are copied into a
    // memory stream, which leaves the file itself closed and free to be removed at the end.
    setCreateFileStreamHook([&](const std::string& name, FileOpenMode) -> std::unique_ptr<tk::Stream> {
        ++opened;
        std::ifstream in(name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return std::make_unique<tk::MemoryStream>(bytes);
    });
    Texture texture;
    texture.setImageClassName("TGLPicFileImage");
    static_cast<PicFileImage&>(texture.image()).setPictureFileName(file);
    texture.setDisabled(false);
    // The steps run in this order on the same texture, and settings add up: the alpha step still
    // has the changed brightness.
    const std::pair<const char*, std::function<void()>> uploads[] = {
        { "the first", [] {} },
        { "after a brightness change", [&] { texture.setImageBrightness(0.5f); } },
        { "after an alpha change", [&] { texture.setImageAlpha(TextureImageAlpha::Opaque); } },
        { "after the handles went", [&] { texture.destroyHandles(); } },
    };
    for (const auto& [what, change] : uploads) {
        SCOPED_TRACE(what);
        // The change comes before the counter and the record are reset, so only the work done by
        // handle() is counted.
        change();
        opened = 0;
        m_driver.clear();
        texture.handle();
        const std::vector<GlCall> images = calls("texImage2D");
        ASSERT_FALSE(images.empty());
        EXPECT_EQ(images[0].arguments.at(3), 8);
        EXPECT_EQ(images[0].arguments.at(4), 8);
        // Zero would mean that pixels had been kept from the last upload, and two that the file
        // was read twice for one upload.
        EXPECT_EQ(opened, 1);
    }
    texture.destroyHandles();
    // The hook counts into a local variable, so it has to be removed before the test returns.
    setCreateFileStreamHook({});
    setFileStreamExistsHook({});
    std::filesystem::remove(file);
}

TEST_F(TextureWithoutLodTest, MipmapMinFiltersAreReducedWithoutLodControl)
{
    m_texture.apply(m_rci);
    // The texture's default filter uses mipmaps, as the next test shows. Without LOD control the
    // mipmap part is dropped and GL_LINEAR remains.
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
}

TEST_F(TextureWithLodTest, MipmapMinFiltersAreSentWithLodControl)
{
    m_texture.apply(m_rci);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
}

namespace {

class TextureFlatTest : public TextureTest {
protected:
    TextureFlatTest() : TextureTest("GL_ARB_multitexture") {}
};

// The texGeni calls as (coordinate, mode) pairs and the capabilities enabled or disabled.
std::vector<std::vector<double>> arguments(const std::vector<GlCall>& calls)
{
    // Drops the call names and keeps the argument lists in call order, so recorded calls compare
    // directly with literal tables.
    std::vector<std::vector<double>> result;
    for (const GlCall& call : calls)
        result.push_back(call.arguments);
    return result;
}

} // namespace

TEST_F(TextureTest, CoordinateGenerationModesSendTheirCalls)
{
    struct Case {
        TextureMappingMode mode;
        std::vector<std::vector<double>> texGen;
        std::vector<std::vector<double>> enabled;
    };
    // User leaves coordinates to the caller and sends nothing. Object-linear mode generates all
    // four, the sphere map S and T, and the normal map S, T and R. The order within each list
    // matters, because whole vectors are compared.
    const std::vector<Case> cases {
        { TextureMappingMode::User, {}, {} },
        { TextureMappingMode::ObjectLinear,
            { { GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR }, { GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR },
                { GL_R, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR }, { GL_Q, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR } },
            { { GL_TEXTURE_GEN_S }, { GL_TEXTURE_GEN_T }, { GL_TEXTURE_GEN_R }, { GL_TEXTURE_GEN_Q } } },
        { TextureMappingMode::Sphere,
            { { GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP }, { GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP } },
            { { GL_TEXTURE_GEN_S }, { GL_TEXTURE_GEN_T } } },
        { TextureMappingMode::CubeMapNormal,
            { { GL_S, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP }, { GL_T, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP },
                { GL_R, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP } },
            { { GL_TEXTURE_GEN_S }, { GL_TEXTURE_GEN_T }, { GL_TEXTURE_GEN_R } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        m_texture.setMappingMode(c.mode);
        m_driver.clear();
        m_texture.applyMappingMode();
        EXPECT_EQ(arguments(calls("texGeni")), c.texGen);
        EXPECT_EQ(arguments(calls("enable")), c.enabled);
        m_driver.clear();
        m_texture.unApplyMappingMode();
        // Every mode but User disables all four coordinates, even the sphere map, which enabled
        // only two.
        EXPECT_EQ(calls("disable").size(), c.mode == TextureMappingMode::User ? 0u : 4u);
    }
}

TEST_F(TextureFlatTest, WithoutCubeMapsOrVolumesOnlySAndTAreGenerated)
{
    m_texture.setMappingMode(TextureMappingMode::ObjectLinear);
    m_texture.applyMappingMode();
    EXPECT_EQ(arguments(calls("texGeni")), (std::vector<std::vector<double>> {
        { GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR }, { GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR } }));
    m_driver.clear();
    m_texture.setMappingMode(TextureMappingMode::CubeMapReflection);
    m_texture.applyMappingMode();
    // Without cube map support a cube map mode sends no generation calls at all.
    EXPECT_TRUE(calls("texGeni").empty());
    m_texture.unApplyMappingMode();
    // Only S and T are disabled here, where the default extension list gives four calls, so
    // unapplying follows the driver's features as well.
    EXPECT_EQ(arguments(calls("disable")), (std::vector<std::vector<double>> { { GL_TEXTURE_GEN_S }, { GL_TEXTURE_GEN_T } }));
}

TEST_F(TextureTest, ACubeMapFollowsLightZeroOnlyWhenTheSceneHasOne)
{
    m_texture.setImageClassName("TGLBlankImage");
    static_cast<BlankImage&>(m_texture.image()).setCubeMap(true);
    m_texture.setMappingMode(TextureMappingMode::CubeMapLight0);

    // No scene wired: the light answers the identity, so the view's rotation is loaded.
    m_texture.apply(m_rci);
    // The cube flag on the blank image carries through to the target of the texture's handle.
    EXPECT_EQ(m_texture.textureHandle().target(), TextureTarget::TextureCube);
    EXPECT_EQ(m_driver.loadedMatrices.size(), 1u);
    m_texture.unApply(m_rci);

    // A scene without light 0: no texture matrix; unApply still resets it.
    setCubeMapLightSource([](const RenderContextInfo&) { return std::optional<Matrix4f> {}; });
    // Cleared after the first unApply, so a matrix loaded there is not taken for one of the next
    // apply.
    m_driver.loadedMatrices.clear();
    m_texture.apply(m_rci);
    EXPECT_TRUE(m_driver.loadedMatrices.empty());
    m_texture.unApply(m_rci);
    // The light source is shared by all textures and not part of the fixture, so it is put back
    // for the tests that follow.
    setCubeMapLightSource(nullptr);
}

TEST_F(TextureTest, ATextureOnAFurtherUnitLeavesUnitZeroActive)
{
    // The texture goes to unit 1 and unit 0 stays unbound. Unit 0 must be active again afterwards,
    // or later calls that act on the active unit would change unit 1.
    m_texture.applyAsTexture2(m_rci);
    BindingState& bindings = m_context.glStates().bindings();
    EXPECT_NE(bindings.textureBinding(1, TextureTarget::Texture2D), 0u);
    EXPECT_EQ(bindings.textureBinding(0, TextureTarget::Texture2D), 0u);
    EXPECT_EQ(bindings.activeTexture(), 0u);
    m_texture.unApplyAsTexture2(m_rci, false);
    EXPECT_EQ(bindings.activeTexture(), 0u);
}
