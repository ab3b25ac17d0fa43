/*
 * Checks how GL object handles keep their names per rendering context, using fake contexts and a
 * recording driver in place of real GL. The fixture creates two contexts that share lists; tests
 * allocate names with a context current, then check the names, the ownership counts and the calls
 * the driver recorded. Handles are locals of the test bodies, so they are destroyed before the
 * fixture's contexts. Allocation needs a current context, while destroying a handle also works
 * with none current or with an unrelated one.
 */
#include "engine/core/tests/FakeContext.h"

#include "engine/core/gl/ContextError.h"
#include "engine/core/gl/ListHandle.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/TextureHandle.h"
#include "engine/core/gl/VboArrayBufferHandle.h"
#include "engine/core/gl/VirtualHandle.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::test::FakeContext;
using engine::test::RecordingGl;

namespace {

class ContextHandleTest : public ::testing::Test {
protected:
    // Both contexts must exist before they can share. The clear drops the calls recorded during
    // this setup, so the counts in the tests start at zero.
    ContextHandleTest()
    {
        m_first.createContext(nullptr);
        m_second.createContext(nullptr);
        m_first.shareLists(m_second);
        m_driver.clear();
    }

    // The handle's name in a context, read with that context current.
    GLuint nameIn(Context& context, ContextHandle& handle)
    {
        context.activate();
        const GLuint name = handle.handle();
        context.deactivate();
        return name;
    }
    // Activation and deactivation are balanced, so a context that was not current is not left
    // current.
    GLuint allocateIn(Context& context, ContextHandle& handle)
    {
        context.activate();
        const GLuint name = handle.allocateHandle();
        context.deactivate();
        return name;
    }

    // Declared before the contexts, so it is built first and still exists while their destructors
    // run.
    RecordingGl m_driver;
    FakeContext m_first;
    FakeContext m_second;
    // Not created here and in no sharing group; a test must call createContext before activating
    // it.
    FakeContext m_alone;
};

} // namespace

TEST_F(ContextHandleTest, ASharingGroupUsesOneNameUntilItsLastHolderDies)
{
    ListHandle list;
    const GLuint name = allocateIn(m_first, list);
    EXPECT_NE(name, 0u);
    // The second context finds the name its group already has, so genLists stays at one call, yet
    // both contexts count the handle as owned.
    EXPECT_EQ(allocateIn(m_second, list), name);
    EXPECT_EQ(m_driver.count("genLists"), 1);
    EXPECT_EQ(m_first.ownedHandlesCount(), 1);
    EXPECT_EQ(m_second.ownedHandlesCount(), 1);

    m_second.activate();
    EXPECT_TRUE(list.isShared());
    // The update state belongs to the shared name: an update made under m_second also settles it
    // for m_first.
    EXPECT_TRUE(list.isDataNeedUpdate());
    list.notifyDataUpdated();
    m_second.deactivate();
    m_first.activate();
    EXPECT_FALSE(list.isDataNeedUpdate());
    m_first.deactivate();

    // m_second still holds the list, so the name must survive here; the single deleteLists comes
    // when the last holder goes.
    m_first.destroyContext();
    EXPECT_EQ(m_driver.count("deleteLists"), 0);
    EXPECT_EQ(nameIn(m_second, list), name);
    m_second.destroyContext();
    EXPECT_EQ(m_driver.count("deleteLists"), 1);
    EXPECT_TRUE(m_driver.liveLists.empty());
    EXPECT_EQ(m_second.ownedHandlesCount(), 0);
}

TEST_F(ContextHandleTest, OnlyTransferableVirtualHandlesShareNames)
{
    // The callbacks capture both counters by reference, and the handles may call them while being
    // destroyed, so the counters are declared first.
    GLuint next = 100;
    int destroyed = 0;
    VirtualHandle samplers;
    VirtualHandleTransf fonts;
    // The cast gives both list elements the same pointer type, without which the braced list has
    // no deducible type.
    for (VirtualHandle* handle : {&samplers, static_cast<VirtualHandle*>(&fonts)}) {
        handle->onAllocate = [&](VirtualHandle&, GLuint& name) { name = next++; };
        handle->onDestroy = [&](VirtualHandle&, GLuint&) { ++destroyed; };
    }
    // Traced names: samplers takes 100 and 101, one per context; fonts takes 102 once, and its
    // second allocation reuses it without calling onAllocate.
    EXPECT_EQ(allocateIn(m_first, samplers), 100u);
    EXPECT_EQ(allocateIn(m_second, samplers), 101u);
    EXPECT_EQ(allocateIn(m_first, fonts), 102u);
    EXPECT_EQ(allocateIn(m_second, fonts), 102u);

    // A name that is not shared is brought up to date per context.
    samplers.notifyChangesOfData();
    m_first.activate();
    samplers.notifyDataUpdated();
    EXPECT_FALSE(samplers.isDataNeedUpdate());
    m_first.deactivate();
    m_second.activate();
    EXPECT_TRUE(samplers.isDataNeedUpdate());
    m_second.deactivate();
    EXPECT_FALSE(samplers.isDataCompletelyUpdated());

    // Two names were handed out for samplers, so onDestroy runs twice, although no context is
    // current.
    samplers.destroyHandle();
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(samplers.isAllocatedForContext(&m_first));
}

TEST_F(ContextHandleTest, DestroyingAHandleRestoresTheCurrentContextExactly)
{
    ListHandle list;
    allocateIn(m_first, list);
    allocateIn(m_second, list);
    m_alone.createContext(nullptr);
    // Two activations give a depth of 2. Deleting the list needs a context of the other group, so
    // both the current context and this depth have to be put back afterwards.
    m_alone.activate();
    m_alone.activate();
    list.destroyHandle();
    EXPECT_EQ(currentContext(), &m_alone);
    EXPECT_EQ(m_alone.activationCount(), 2);
    EXPECT_EQ(m_driver.count("deleteLists"), 1);
    EXPECT_EQ(list.handle(), 0u);

    // Without names nothing reaches GL.
    m_driver.clear();
    list.destroyHandle();
    EXPECT_TRUE(m_driver.calls.empty());
    EXPECT_EQ(m_alone.activationCount(), 2);
    // Drops both activation levels in one call.
    m_alone.setActive(false);
}

TEST_F(ContextHandleTest, WithoutAContextNothingIsAllocated)
{
    ListHandle list;
    // Without a current context, allocation returns 0 instead of raising; createAndAllocate raises
    // when its argument is true.
    EXPECT_EQ(list.allocateHandle(), 0u);
    EXPECT_EQ(list.handle(), 0u);
    EXPECT_EQ(list.renderingContext(), nullptr);
    list.notifyDataUpdated();
    EXPECT_TRUE(m_driver.calls.empty());
    EXPECT_THROW(createAndAllocate<ListHandle>(true), ContextError);
    EXPECT_NE(createAndAllocate<ListHandle>(false), nullptr);

    m_first.activate();
    auto allocated = createAndAllocate<ListHandle>(true);
    EXPECT_NE(allocated->handle(), 0u);
    EXPECT_EQ(allocated->renderingContext(), &m_first);
    m_first.deactivate();
}

TEST_F(ContextHandleTest, FailedActivationDeletesNoNames)
{
    ListHandle list;
    allocateIn(m_first, list);
    // Names cannot be deleted when the platform activation fails, but the context must still let
    // go of its handles, hence the owned count of 0.
    m_first.failActivation = true;
    m_first.destroyContext();
    EXPECT_EQ(m_driver.count("deleteLists"), 0);
    EXPECT_EQ(m_first.ownedHandlesCount(), 0);
}

TEST_F(ContextHandleTest, PreparationIsRequestedAndRun)
{
    int prepared = 0;
    TextureHandle texture;
    texture.onPrepare = [&](Context&) { ++prepared; };
    m_first.activate();
    // A new context starts out needing preparation; this call settles that, so the request seen
    // after allocateHandle comes from the allocation.
    m_first.prepareHandlesData();
    EXPECT_FALSE(m_first.isPreparationNeeded());
    texture.allocateHandle();
    EXPECT_TRUE(m_first.isPreparationNeeded());
    m_first.prepareHandlesData();
    m_first.deactivate();
    // m_second is not current, so its request stays pending. The two calls made on m_first while
    // it was current account for the count of 2.
    m_second.prepareHandlesData();
    EXPECT_EQ(prepared, 2);
    EXPECT_TRUE(m_second.isPreparationNeeded());
}

TEST_F(ContextHandleTest, DeletedTexturesLeaveNoCachedBinding)
{
    // Eight reported units put both units used below, 0 and 4, within range.
    m_driver.integers[GL_MAX_TEXTURE_IMAGE_UNITS] = 8;
    TextureHandle texture;
    m_first.activate();
    const GLuint name = texture.allocateHandle();
    texture.setTarget(TextureTarget::Texture2D);
    // The first target sticks: this second call changes nothing until the handle is destroyed and
    // allocated again.
    texture.setTarget(TextureTarget::Texture3D);
    EXPECT_EQ(texture.target(), TextureTarget::Texture2D);
    m_first.glStates().bindings().setTextureBinding(0, TextureTarget::Texture2D, name);
    m_first.glStates().bindings().setTextureBinding(4, TextureTarget::Texture2D, name);
    m_first.deactivate();

    // GL may hand a deleted name out again, so a cached binding left on either unit would make a
    // later bind look redundant.
    texture.destroyHandle();
    EXPECT_EQ(m_first.glStates().bindings().textureBinding(0, TextureTarget::Texture2D), 0u);
    EXPECT_EQ(m_first.glStates().bindings().textureBinding(4, TextureTarget::Texture2D), 0u);
    EXPECT_EQ(m_first.glStates().bindings().activeTexture(), 0u);
    EXPECT_TRUE(m_driver.liveTextures.empty());

    m_first.activate();
    texture.allocateHandle();
    EXPECT_EQ(texture.target(), TextureTarget::NoShape);
    m_first.deactivate();
}

TEST_F(ContextHandleTest, BufferBindingsGoThroughTheStateCache)
{
    VboArrayBufferHandle buffer;
    m_first.activate();
    EXPECT_TRUE(buffer.isSupported());
    const float data[4] {};
    // Creating the buffer binds it and then binds 0 again, which makes two bindBuffer calls.
    buffer.createFromData(data, sizeof(data), GL_STATIC_DRAW);
    EXPECT_EQ(buffer.bufferSize(), static_cast<GLsizeiptr>(sizeof(data)));
    EXPECT_EQ(m_first.glStates().bindings().arrayBufferBinding(), 0u);
    EXPECT_EQ(m_driver.count("bindBuffer"), 2);
    buffer.bind();
    // The cache already holds this buffer, so the repeated bind does not reach the driver and the
    // count stops at 3.
    buffer.bind();
    EXPECT_EQ(m_driver.count("bindBuffer"), 3);
    // The buffer holds 16 bytes: 4 + 12 = 16 just fits, while 8 + 12 = 20 runs past the end and
    // raises.
    buffer.bufferSubData(4, 12, data);
    EXPECT_THROW(buffer.bufferSubData(8, 12, data), tk::AssertionFailed);
    m_first.deactivate();
    // The buffer is still bound in the cache here, so destroying it must also reset the cached
    // binding to 0.
    buffer.destroyHandle();
    EXPECT_EQ(m_first.glStates().bindings().arrayBufferBinding(), 0u);
    EXPECT_TRUE(m_driver.liveBuffers.empty());
}
