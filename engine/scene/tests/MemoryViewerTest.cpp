// The off-screen viewers over a fake context: size and buffer-count limits, a new context at
// the next render after a change, copies from a colour buffer into textures, and cube maps
// rendered face by face, each with its own view, up to a face whose frame deleted the camera.

#include "engine/core/gl/ContextError.h"
#include "engine/core/gl/ContextManager.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/tests/FakeContext.h"
#include "engine/core/tests/RecordingGl.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ImmaterialSceneObject.h"
#include "engine/scene/MemoryViewer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneClasses.h"
#include "engine/textures/BlankImage.h"
#include "engine/textures/Texture.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::test {
namespace {


// Counts the off-screen contexts made.
int memoryContexts = 0;

// The fixture registers this class as a context class, so the buffers under test make their
// contexts from it. Each off-screen creation is counted and its size kept before the fake base
// does its own work, which lets a test tell a reused context from a new one.
class CountingContext : public FakeContext {
protected:
    void doCreateMemoryContext(DeviceHandle device, int width, int height, int bufferCount) override
    {
        ++memoryContexts;
        lastSize = { width, height, bufferCount };
        FakeContext::doCreateMemoryContext(device, width, height, bufferCount);
    }

public:
    // Width, height and buffer count of the latest creation, in that order. It is static because
    // the tests never hold the context made by the factory, and nothing resets it between tests,
    // so read it only after a render that must have made a context.
    static inline std::vector<int> lastSize;
};

// The members go in reverse order of declaration: the viewer before the scene, and the recording
// driver last, so both can still make GL calls while they are destroyed. The camera and object
// pointers only give access to children of the scene.
class MemoryViewerTest : public ::testing::Test {
protected:
    MemoryViewerTest()
    {
        registerSceneClasses();
        // The counter is a global that outlives each fixture, so without this the counts of
        // earlier tests would add up.
        memoryContexts = 0;
        contextManager().addContextClass([]() -> std::unique_ptr<Context> { return std::make_unique<CountingContext>(); });
        camera = scene.objects().addNewChild<Camera>();
        camera->position().setPoint(1, 2, 3);
        object = scene.objects().addNewChild<DirectOpenGl>();
        // Each drawn frame leaves its view matrix here, so the size of views is the number of
        // frames drawn and views[i] is the view of frame i. The matrix is stored before the
        // possible throw, so a failing frame counts too.
        object->onRender = [this](DirectOpenGl&, RenderContextInfo&) {
            views.push_back(viewer.buffer().viewMatrix());
            if (failAt >= 0 && static_cast<int>(views.size()) > failAt)
                throw std::runtime_error("drawing failed");
        };
        viewer.setCamera(camera);
    }

    // Gives the first recorded call of that name, or null. The result points into the driver's
    // log, so it must not be kept across a clear or further GL calls.
    const GlCall* find(const std::string& name) const
    {
        const auto it = std::find_if(driver.calls.begin(), driver.calls.end(), [&](const GlCall& c) { return c.name == name; });
        return it == driver.calls.end() ? nullptr : &*it;
    }

    RecordingGl driver;
    Scene scene;
    Camera* camera { nullptr };
    DirectOpenGl* object { nullptr };
    MemoryViewer viewer;
    std::vector<Matrix4f> views;
    int failAt { -1 };
};

TEST_F(MemoryViewerTest, SizesAndBufferCountsStayInRangeAndTakeEffectAtTheNextRender)
{
    EXPECT_EQ(viewer.width(), 256);
    EXPECT_EQ(viewer.bufferCount(), 1);
    viewer.render();
    EXPECT_EQ(memoryContexts, 1);
    EXPECT_EQ(CountingContext::lastSize, (std::vector<int> { 256, 256, 1 }));
    // Nothing changed since the first render, so the context must be kept.
    viewer.render();
    EXPECT_EQ(memoryContexts, 1);

    // Zero is raised to the minimum of 1, and the change drops the context at once. The three
    // setters up to the next render together cost one new context, 64 by 256 with 4 buffers, hence
    // a count of 2 and not 4.
    viewer.setWidth(0);
    EXPECT_EQ(viewer.width(), 1);
    EXPECT_FALSE(viewer.buffer().rcInstantiated());
    viewer.setWidth(64);
    viewer.setBufferCount(9);
    EXPECT_EQ(viewer.bufferCount(), 4);
    viewer.render();
    EXPECT_EQ(memoryContexts, 2);
    EXPECT_EQ(CountingContext::lastSize, (std::vector<int> { 64, 256, 4 }));
    viewer.setBufferCount(0);
    EXPECT_EQ(viewer.bufferCount(), 1);
    EXPECT_FALSE(viewer.buffer().rcInstantiated());

    // The camera going away leaves the viewer without one.
    delete camera;
    // Clears only the fixture's own copy of the pointer; the viewer has to have dropped its own
    // when the camera was destroyed.
    camera = nullptr;
    EXPECT_EQ(viewer.camera(), nullptr);
}

TEST_F(MemoryViewerTest, AColourBufferCopyMakesTheTextureFirstAndUpdatesItAfter)
{
    viewer.setWidth(32);
    viewer.setHeight(16);
    viewer.setBufferCount(2);
    Texture texture;
    texture.setImageClassName(BlankImage::staticClassInfo().name());
    viewer.copyToTextureMrt(texture, 1); // no context yet: nothing
    EXPECT_TRUE(driver.calls.empty());

    viewer.render();
    // Drops the calls of the frame itself, so that find sees only those of the copy.
    driver.clear();
    viewer.copyToTextureMrt(texture, 1);
    ASSERT_NE(find("readBuffer"), nullptr);
    EXPECT_EQ(find("readBuffer")->arguments, (std::vector<double> { GL_AUX0 }));
    ASSERT_NE(find("texImage2D"), nullptr);
    // Arguments 3 and 4 of texImage2D are the width and height, after target, level and internal
    // format.
    EXPECT_EQ(find("texImage2D")->arguments[3], 32);
    EXPECT_EQ(find("texImage2D")->arguments[4], 16);
    EXPECT_NE(find("readPixels"), nullptr);
    EXPECT_NE(find("generateMipmap"), nullptr); // the default filter uses mipmaps
    EXPECT_EQ(find("copyTexSubImage2D"), nullptr);

    driver.clear();
    // The texture has its storage now, so this copy may only replace the texels: target, level,
    // two offsets in the texture, two in the buffer, then the size 32 by 16.
    viewer.copyToTextureMrt(texture, 0);
    EXPECT_EQ(find("readBuffer")->arguments, (std::vector<double> { GL_FRONT_LEFT }));
    EXPECT_EQ(find("texImage2D"), nullptr);
    ASSERT_NE(find("copyTexSubImage2D"), nullptr);
    EXPECT_EQ(find("copyTexSubImage2D")->arguments, (std::vector<double> { GL_TEXTURE_2D, 0, 0, 0, 0, 0, 32, 16 }));

    EXPECT_THROW(viewer.copyToTextureMrt(texture, 4), tk::Exception);
    EXPECT_THROW(viewer.copyToTextureMrt(texture, -1), tk::Exception);
}

// Only the colour buffers the pbuffer was made with can be read: another index is refused
// with the pbuffer's error before the driver is asked anything.
TEST_F(MemoryViewerTest, ACopyFromAColourBufferThePBufferLacksIsRefusedBeforeAnyGlCall)
{
    // An index is good when 0 <= index < count. The pair 1 and 3 matters most: 3 would be fine for
    // a viewer with four buffers, so the check has to use the count of the present pbuffer and not
    // the upper limit.
    const struct {
        int count;
        int index;
        bool accepted;
    } cases[] = {
        { 1, 0, true }, { 1, 1, false }, { 1, 3, false }, { 2, 1, true }, { 2, 2, false }, { 3, -1, false },
        { 4, 3, true }, { 4, 4, false },
    };
    for (const auto& c : cases) {
        viewer.setBufferCount(c.count);
        viewer.render();
        // Has to come after the render, or the refused cases would find that frame's calls in the
        // log.
        driver.clear();
        Texture texture;
        texture.setImageClassName(BlankImage::staticClassInfo().name());
        SCOPED_TRACE("count " + std::to_string(c.count) + ", index " + std::to_string(c.index));
        if (c.accepted) {
            EXPECT_NO_THROW(viewer.copyToTextureMrt(texture, c.index));
            EXPECT_NE(find("readBuffer"), nullptr);
        } else {
            EXPECT_THROW(viewer.copyToTextureMrt(texture, c.index), PBufferError);
            EXPECT_TRUE(driver.calls.empty());
        }
    }
}

TEST_F(MemoryViewerTest, ACubeMapGetsSixFacesEachWithItsOwnView)
{
    Texture cube;
    driver.clear();
    viewer.renderCubeMapTextures(&cube, 0.5f, 50);
    ASSERT_EQ(views.size(), 6u);
    std::vector<double> faces;
    // The targets are gathered in call order, so the comparison checks the order of the faces as
    // well as their number. The six cube map targets are consecutive values: +X, -X, +Y, -Y, +Z,
    // -Z.
    for (const GlCall& call : driver.calls)
        if (call.name == "copyTexSubImage2D")
            faces.push_back(call.arguments[0]);
    EXPECT_EQ(faces, (std::vector<double> { GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_X + 1,
                         GL_TEXTURE_CUBE_MAP_POSITIVE_X + 2, GL_TEXTURE_CUBE_MAP_POSITIVE_X + 3,
                         GL_TEXTURE_CUBE_MAP_POSITIVE_X + 4, GL_TEXTURE_CUBE_MAP_POSITIVE_X + 5 }));
    // Each face sees the point one unit from the camera along its axis straight ahead.
    const Vector3f axes[6] { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };
    for (std::size_t face = 0; face < 6; ++face) {
        // The camera stands at (1, 2, 3), so for face 0 the point is (2, 2, 3). In eye space the
        // view goes down -Z, so a point one unit straight ahead must come out as (0, 0, -1).
        const Vector3f seen = transformPoint(Vector3f { 1, 2, 3 } + axes[face], views[face]);
        EXPECT_NEAR(seen.x, 0, 1e-5f) << face;
        EXPECT_NEAR(seen.y, 0, 1e-5f) << face;
        EXPECT_NEAR(seen.z, -1, 1e-5f) << face;
        for (std::size_t other = 0; other < face; ++other)
            EXPECT_NE(views[face], views[other]) << face << " " << other;
    }
    EXPECT_EQ(viewer.cubeMapFaceIndex(), 0);
    EXPECT_FALSE(camera->deferredApply);
    // No image class was set on this texture, yet after the call it must hold a blank image marked
    // as a cube map.
    auto* blank = dynamic_cast<BlankImage*>(&cube.image());
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->cubeMap());

    // The camera's own view comes back after a failed face too.
    failAt = 8;
    // Six views are recorded already, so the ninth frame, the third face of this second run, is
    // the first with a size above 8 and throws. Face index and camera hook must be restored
    // although the loop was left by an exception.
    EXPECT_THROW(viewer.renderCubeMapTextures(&cube), std::runtime_error);
    EXPECT_EQ(viewer.cubeMapFaceIndex(), 0);
    EXPECT_FALSE(camera->deferredApply);
}

TEST_F(MemoryViewerTest, ACubeMapStopsAtTheFaceWhoseFrameDeletedTheCamera)
{
    Texture cube;
    int frames = 0;
    // The hook deletes the camera while the viewer is still inside its loop over the faces. It
    // refers to a local variable, so the viewer must not render again once this test body is left.
    viewer.afterRender = [&](tk::Persistent*) {
        if (++frames == 2) {
            delete camera;
            camera = nullptr;
        }
    };
    driver.clear();
    viewer.renderCubeMapTextures(&cube);
    // The first face is copied; the second, whose frame deleted the camera, and the rest are
    // neither drawn nor copied.
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(std::count_if(driver.calls.begin(), driver.calls.end(),
                  [](const GlCall& call) { return call.name == "copyTexSubImage2D"; }),
        1);
    EXPECT_EQ(viewer.cubeMapFaceIndex(), 0);
}

TEST_F(MemoryViewerTest, CubeMapsNeedASquareViewerACameraAndATexture)
{
    Texture cube;
    viewer.setHeight(128);
    // A hook that is already set must survive the refusal, which shows that the size is checked
    // before the camera is touched or a frame drawn.
    camera->deferredApply = [](tk::Persistent*) {};
    EXPECT_THROW(viewer.renderCubeMapTextures(&cube), tk::AssertionFailed);
    EXPECT_TRUE(views.empty());
    EXPECT_TRUE(camera->deferredApply);
    // The viewer is square again, so only the missing texture can be the cause here, and only the
    // missing camera below.
    viewer.setHeight(256);
    EXPECT_THROW(viewer.renderCubeMapTextures(nullptr), tk::AssertionFailed);
    viewer.setCamera(nullptr);
    EXPECT_THROW(viewer.renderCubeMapTextures(&cube), tk::AssertionFailed);
}

} // namespace
} // namespace engine::test
