/*
 * Checks on real WGL contexts that a display list and a texture shared between contexts live until
 * the last context holding them is destroyed. Two contexts allocate the same handles, while a
 * third, the witness, shares names but never allocates them, so it can report whether GL still
 * knows them. Contexts must be created and linked before any is activated, and each one is
 * deactivated before the next takes over.
 */
#include "engine/core/gl/Context.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/GlLibrary.h"
#include "engine/core/gl/ListHandle.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/TextureHandle.h"

#include "TestWindow.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace engine;

namespace {

// A bare WGL context on a window's device context. Entry points are read at the first
// activation, so that a context can still receive shared objects until then.
class WglContext : public Context {
public:
    // Destruction happens in this class because a base destructor could no longer reach the
    // overrides below. The validity check covers contexts that a test has already destroyed.
    ~WglContext() override
    {
        if (isValid())
            destroyContext();
    }

    bool isValid() const override { return m_context != nullptr; }
    void swapBuffers() override { SwapBuffers(m_dc); }
    DeviceHandle renderOutputDevice() const override { return m_dc; }

protected:
    void doCreateContext(DeviceHandle device) override
    {
        m_dc = static_cast<HDC>(device);
        // A window's pixel format can be set only once, and several contexts are created on the
        // same device context, so later ones reuse the format already there.
        if (GetPixelFormat(m_dc) == 0) {
            PIXELFORMATDESCRIPTOR wanted {};
            wanted.nSize = sizeof(wanted);
            wanted.nVersion = 1;
            wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
            wanted.cColorBits = static_cast<BYTE>(colorBits());
            wanted.cDepthBits = 24;
            SetPixelFormat(m_dc, ChoosePixelFormat(m_dc, &wanted), &wanted);
        }
        m_context = wglCreateContext(m_dc);
        if (!m_context)
            throw tk::Exception("wglCreateContext failed");
    }
    void doCreateMemoryContext(DeviceHandle device, int, int, int) override { doCreateContext(device); }
    bool doShareLists(Context& other) override
    {
        // The cast relies on the other context being a WglContext as well; nothing here checks it.
        return wglShareLists(m_context, static_cast<WglContext&>(other).m_context) != FALSE;
    }
    void doDestroyContext() override
    {
        wglDeleteContext(m_context);
        m_context = nullptr;
    }
    void doActivate() override
    {
        if (!wglMakeCurrent(m_dc, m_context))
            throw tk::Exception("wglMakeCurrent failed");
        // WGL looks up extension functions for the context that is current, so the entry points
        // can be read only after wglMakeCurrent has succeeded.
        if (!gl().isInitialized()) {
            makeGlCurrent();
            gl().initialize();
        }
    }
    void doDeactivate() override { wglMakeCurrent(nullptr, nullptr); }

private:
    HDC m_dc { nullptr };
    HGLRC m_context { nullptr };
};

// Whether the witness context still sees the names.
struct Seen {
    bool list;
    bool texture;
};

Seen seenBy(Context& witness, GLuint list, GLuint texture)
{
    // The caller must have deactivated its own context, because this makes the witness current and
    // leaves none current afterwards.
    witness.activate();
    const Seen seen {currentGl().isList(list) != 0, currentGl().isTexture(texture) != 0};
    witness.deactivate();
    return seen;
}

} // namespace

TEST(SharedContexts, SharedNamesLiveUntilTheirLastHolderIsDestroyed)
{
    ASSERT_TRUE(loadOpenGlLibraries());
    testsupport::TestWindow window(L"GL", 64, 64);
    HDC dc = GetDC(window.handle());
    {
        WglContext witness;
        WglContext first;
        WglContext second;
        for (WglContext* context : {&witness, &first, &second})
            context->createContext(dc);
        first.shareLists(second);
        first.shareLists(witness);
        // The count includes the context itself. First is linked to both others, but second knows
        // just itself and first, so links are not passed on.
        ASSERT_EQ(first.sharedContexts().size(), 3u);
        ASSERT_EQ(second.sharedContexts().size(), 2u);

        // Declared after the contexts, so the handles are destroyed before them at the end of the
        // block.
        ListHandle list;
        TextureHandle texture;
        first.activate();
        const GLuint listName = list.allocateHandle();
        const GLuint textureName = texture.allocateHandle();
        // A generated name becomes a texture object only once it is bound; without this bind
        // isTexture would report false.
        first.glStates().bindings().setTextureBinding(0, TextureTarget::Texture2D, textureName);
        list.newList(GL_COMPILE);
        first.glStates().enable(State::Blend);
        list.endList();
        first.deactivate();
        ASSERT_NE(listName, 0u);
        ASSERT_NE(textureName, 0u);

        second.activate();
        // Allocating in a context that shares the names returns the existing ones and makes second
        // a holder too.
        EXPECT_EQ(list.allocateHandle(), listName);
        EXPECT_EQ(texture.allocateHandle(), textureName);
        list.callList();
        EXPECT_EQ(currentGl().getError(), static_cast<GLenum>(GL_NO_ERROR));
        second.deactivate();

        Seen seen = seenBy(witness, listName, textureName);
        EXPECT_TRUE(seen.list);
        EXPECT_TRUE(seen.texture);

        // Second still holds both names, so destroying first must not delete them.
        first.destroyContext();
        seen = seenBy(witness, listName, textureName);
        EXPECT_TRUE(seen.list);
        EXPECT_TRUE(seen.texture);

        second.destroyContext();
        seen = seenBy(witness, listName, textureName);
        // With the last holder gone the names are deleted, although the witness context still
        // exists and shares them.
        EXPECT_FALSE(seen.list);
        EXPECT_FALSE(seen.texture);
        EXPECT_EQ(list.renderingContext(), nullptr);
        EXPECT_EQ(currentContext(), nullptr);
    }
    // The device context is released after the inner block, when all three contexts on it have
    // been destroyed.
    ReleaseDC(window.handle(), dc);
}
