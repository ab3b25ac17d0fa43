/*
 * Checks the entry-point table against a real driver through a window context on Windows, where
 * the driver is expected to be Mesa with GL 3.0 or later. The libraries are loaded first, then a
 * context is created and made current, and only then is the table initialized, because the later
 * functions and the strings come from the current context.
 */
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/GlLibrary.h"
#include "engine/core/testing/WindowContext.h"

#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace engine;
using engine::testing::WindowContext;

namespace {

// Turns a null driver string into an empty one, as building a std::string from null is undefined.
std::string text(const GLubyte* value)
{
    return value ? reinterpret_cast<const char*>(value) : "";
}

} // namespace

TEST(GlContext, InitialisedSetSeesTheDriverAndAbortsAfterClose)
{
    ASSERT_TRUE(loadOpenGlLibraries());
    // Loading again when the libraries are already held also succeeds.
    ASSERT_TRUE(loadOpenGlLibraries());
    ASSERT_NE(glLibrary(), nullptr);
    WindowContext context;
    context.createContext(nullptr);
    context.activate();

    EntryPoints gl;
    setCurrentGl(&gl);
    gl.initialize();
    EXPECT_TRUE(gl.isInitialized());
    EXPECT_GE(gl.version().major, 3);
    EXPECT_TRUE(gl.supports(GlVersion::V2_1));
    EXPECT_TRUE(gl.supports(GlVersion::V3_0));
    EXPECT_NE(text(gl.getString(GL_RENDERER)), "");
    EXPECT_NE(text(gl.getString(GL_VERSION)).find("Mesa"), std::string::npos);
    // Extensions any Mesa driver offers, read index by index at GL 3.0 and later.
    EXPECT_TRUE(gl.has(GlExtension::ARB_multitexture));
    EXPECT_TRUE(gl.has(GlExtension::ARB_vertex_buffer_object));
    EXPECT_TRUE(gl.has(GlExtension::ARB_framebuffer_object));
    EXPECT_TRUE(gl.has(GlExtension::EXT_texture3D));
    EXPECT_TRUE(gl.has(WglExtension::ARB_pixel_format));
    EXPECT_TRUE(gl.has(WglExtension::ARB_create_context));
    EXPECT_NE(gl.wgl.createContextAttribsARB, nullptr);

    // 1.1 functions come from the library, later ones from the context; both work.
    GLuint buffer = 0;
    gl.genBuffers(1, &buffer);
    EXPECT_NE(buffer, 0u);
    gl.deleteBuffers(1, &buffer);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
    // Whatever error this call queues must be drained by checkError, so that the next read finds
    // none.
    gl.enable(0x1234);
    gl.checkError();
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));

    // Closing stubs the GL entries and clears the GL flags, but the WGL flags stay, as the last
    // check shows.
    gl.close();
    setCurrentGl(nullptr);
    EXPECT_THROW(gl.clear(GL_COLOR_BUFFER_BIT), tk::Abort);
    EXPECT_THROW(gl.genBuffers(1, &buffer), tk::Abort);
    EXPECT_FALSE(gl.has(GlExtension::ARB_multitexture));
    EXPECT_TRUE(gl.has(WglExtension::ARB_pixel_format));
}

TEST(GlContext, TemporaryInitialisationReadsTheWglPartAndTheVersion)
{
    ASSERT_TRUE(loadOpenGlLibraries());
    WindowContext context;
    context.createContext(nullptr);
    context.activate();
    EntryPoints gl;
    gl.initialize(true);
    EXPECT_TRUE(gl.supports(GlVersion::V2_1));
    EXPECT_TRUE(gl.has(WglExtension::ARB_pixel_format));
    EXPECT_NE(gl.wgl.choosePixelFormatARB, nullptr);
    EXPECT_FALSE(gl.has(GlExtension::ARB_multitexture));
    // No close() ran on this set, so the entry that was left out is null rather than a stub.
    EXPECT_EQ(gl.clear, nullptr);
}

TEST(GlContext, FailedLibraryLoadHoldsNeither)
{
    // The first library exists and the second does not; the failure must release both, including
    // those loaded earlier.
    EXPECT_FALSE(loadOpenGlLibrariesFrom(L"OpenGL32.dll", L"no-such-library.dll"));
    EXPECT_EQ(glLibrary(), nullptr);
    EXPECT_EQ(gluLibrary(), nullptr);
    // Loads them again, which shows that a failed attempt does not block a later one.
    EXPECT_TRUE(loadOpenGlLibraries());
    EXPECT_NE(gluLibrary(), nullptr);
}
