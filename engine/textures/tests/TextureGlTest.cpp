/*
 * Draws with textures through a window's GL context and checks what the driver ends up with. The
 * fixture registers the image classes, then creates and activates the context before a test body
 * runs. A test sets up a Texture and lets drawQuad apply it, draw and unapply it; the result is
 * then read back as pixels, or as texture parameters through textureParameter. The textures are
 * locals of the tests, so destroyHandles is called at the end of each test, while the fixture's
 * context is still current.
 */
#include "engine/textures/Texture.h"

#include "engine/core/gl/StateCache.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/testing/WindowContext.h"
#include "engine/textures/Image.h"
#include "engine/textures/PictureImage.h"
#include "engine/textures/tests/TestPictures.h"
#include "engine/textures/TexturesClasses.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Picture.h"

#include "GlProbes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::WindowContext;
using engine::testing::nearColor;
using engine::testing::palettisedBackdrop;

namespace {

constexpr int viewWidth = 200;
constexpr int viewHeight = 160;

// A textured quad over the whole viewport of a top-level window's context; pixels are read
// from the back buffer before any swap.
class TextureGlTest : public ::testing::Test {
protected:
    // The context has to be created before it can be activated. The destructor body deactivates it
    // before m_context itself is destroyed, because members go after the body.
    TextureGlTest()
    {
        registerTexturesClasses();
        m_context.createContext(nullptr);
        m_context.activate();
    }
    ~TextureGlTest() override { m_context.deactivate(); }

    EntryPoints& gl() { return m_context.gl(); }

    // The texture is applied before begin and unapplied after end, since GL accepts no binding or
    // state changes between the two. Texture coordinates run from 0 to 1 across the quad, so the
    // picture shows exactly once.
    void drawQuad(Texture& texture)
    {
        engine::testing::resetView(gl(), viewWidth, viewHeight);
        RenderContextInfo rci;
        texture.apply(rci);
        gl().begin(GL_QUADS);
        gl().texCoord2f(0, 0);
        gl().vertex2f(-1, -1);
        gl().texCoord2f(1, 0);
        gl().vertex2f(1, -1);
        gl().texCoord2f(1, 1);
        gl().vertex2f(1, 1);
        gl().texCoord2f(0, 1);
        gl().vertex2f(-1, 1);
        gl().end();
        texture.unApply(rci);
        gl().finish();
    }
    unsigned probe(int x, int y) { return engine::testing::probePixel(gl(), x, y, viewHeight); }
    // Binds through the state cache instead of calling the driver directly, so the cache and the
    // driver keep agreeing on what is bound. The query then reads the texture bound to the 2D
    // target. A result of -1 means the driver wrote nothing; none of the expected constants is
    // negative.
    GLint textureParameter(Texture& texture, GLenum name)
    {
        m_context.glStates().bindings().setTextureBinding(0, TextureTarget::Texture2D, texture.handle());
        GLint value = -1;
        gl().getTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    WindowContext m_context { viewWidth, viewHeight };
};

} // namespace

TEST_F(TextureGlTest, PalettisedBackdropShowsOnATexturedQuad)
{
    // The unmasked pass has to come first, because nothing in the loop lifts the masks again.
    for (const bool masked : { false, true }) {
        SCOPED_TRACE(masked ? "without NPOT and BGRA" : "with every extension");
        if (masked) {
            gl().maskExtension(GlExtension::ARB_texture_non_power_of_two);
            gl().maskExtension(GlExtension::EXT_bgra);
        }
        Texture texture;
        texture.assign(palettisedBackdrop());
        texture.setDisabled(false);
        texture.setTextureMode(TextureMode::Replace);
        // A filter without mipmaps samples level 0 alone, so no smaller level can blend the
        // coloured areas.
        texture.setMinFilter(MinFilter::Linear);
        drawQuad(texture);
        // Without NPOT the picture is resampled to 1024 x 1024, which may round a channel by one.
        EXPECT_TRUE(nearColor(probe(50, 40), 0xFF0000u)) << std::hex << probe(50, 40);
        // The probes lie at the centres of the four 100 x 80 quarters of the view, far from the
        // edges where linear filtering mixes neighbouring colours.
        EXPECT_TRUE(nearColor(probe(150, 40), 0x00FF00u)) << std::hex << probe(150, 40);
        EXPECT_TRUE(nearColor(probe(50, 120), 0x0000FFu)) << std::hex << probe(50, 120);
        EXPECT_TRUE(nearColor(probe(150, 120), 0xFFFFFFu)) << std::hex << probe(150, 120);
        EXPECT_EQ(texture.imageClassName(), "TGLPersistentImage");
        texture.destroyHandles();
    }
}

TEST_F(TextureGlTest, MissingPictureFileShowsTheErrorPictureAfterOneMessage)
{
    int messages = 0;
    setTextureMessageFunction([&](const std::string&, const std::string&) { ++messages; });
    Texture texture;
    texture.setImageClassName("TGLPicFileImage");
    static_cast<PicFileImage&>(texture.image()).setPictureFileName("Z:\\no\\such\\picture.bmp");
    texture.setDisabled(false);
    texture.setTextureMode(TextureMode::Replace);
    drawQuad(texture);
    // Invalidating reads the file again; the name was already reported.
    texture.image().invalidate();
    drawQuad(texture);
    // The handler refers to the local counter, so it is removed before that counter goes out of
    // scope.
    setTextureMessageFunction(nullptr);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(texture.texWidth(), 64);
    Image error;
    error.setErrorImage();
    EXPECT_EQ(error.width(), 64);
    // The error picture (its lettering on a plain ground) shows: the quad has more than one
    // colour.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(viewWidth) * viewHeight * 4);
    // Four bytes a pixel make rows of 800 bytes, a multiple of the default pack alignment of 4, so
    // the rows follow each other without padding.
    gl().readPixels(0, 0, viewWidth, viewHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<unsigned> seen;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        seen.push_back((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    // std::unique drops only adjacent repeats, hence the sort. The distance to its result is the
    // number of distinct colours, which would be 1 for a plain quad.
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 1);
    texture.destroyHandles();
}

TEST_F(TextureGlTest, WrapAndFilterTablesReachTheDriver)
{
    struct Wrap {
        TextureWrap wrap;
        GLint s, t;
    };
    // The names tell which direction repeats: Vertical repeats T and clamps S, Horizontal does the
    // opposite.
    const Wrap wraps[] = {
        { TextureWrap::Both, GL_REPEAT, GL_REPEAT },
        { TextureWrap::None, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE },
        { TextureWrap::Vertical, GL_CLAMP_TO_EDGE, GL_REPEAT },
        { TextureWrap::Horizontal, GL_REPEAT, GL_CLAMP_TO_EDGE },
    };
    Texture texture;
    texture.assign(tk::Bitmap(4, 4, tk::PixelFormat::Bit24));
    texture.setDisabled(false);
    for (const Wrap& w : wraps) {
        texture.setTextureWrap(w.wrap);
        EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_S), w.s) << static_cast<int>(w.wrap);
        EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_T), w.t) << static_cast<int>(w.wrap);
    }
    // With Separate the two axes come from their own setters. They get different values here, so
    // that swapped axes would show.
    texture.setTextureWrap(TextureWrap::Separate);
    texture.setTextureWrapS(SeparateTextureWrap::MirrorRepeat);
    texture.setTextureWrapT(SeparateTextureWrap::ClampToBorder);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_S), GL_MIRRORED_REPEAT);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_BORDER);

    for (const MagFilter filter : { MagFilter::Nearest, MagFilter::Linear }) {
        texture.setMagFilter(filter);
        EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MAG_FILTER), static_cast<GLint>(magFilterToGl(filter)));
    }
    for (const MinFilter filter : { MinFilter::Nearest, MinFilter::Linear }) {
        texture.setMinFilter(filter);
        EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MIN_FILTER), static_cast<GLint>(minFilterToGl(filter)));
    }
    texture.destroyHandles();
}
