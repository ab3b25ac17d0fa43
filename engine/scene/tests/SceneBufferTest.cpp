// The scene buffer over a fake context made through the context manager: the options a new
// context receives, the order of one frame's GL work, the record the tree is rendered with,
// the matrix stacks, the frame timing from an injected clock, and the scene's buffer list.

#include "TestScene.h"

#include "engine/core/gl/ContextManager.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/objects/Color.h"
#include "engine/core/testing/FakeContext.h"
#include "engine/core/testing/RecordingGl.h"
#include "engine/scene/Camera.h"
#include "engine/scene/FogEnvironment.h"
#include "engine/scene/ImmaterialSceneObject.h"
#include "engine/scene/LightSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuffer.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {
namespace {

using engine::testing::FakeContext;
using engine::testing::GlCall;
using engine::testing::RecordingGl;
using engine::testing::recorder;

// A fake context that writes its activations and swaps into the driver's call list, so that a
// frame's whole order reads from one list.
class LoggingContext : public FakeContext {
public:
    // The marker goes into the same list as the recorded GL calls, so a test can compare its index
    // with theirs. Nothing else happens here, and the base class's swap is not called.
    void swapBuffers() override { recorder().calls.push_back({ "<swap>", {} }); }

    // Read when the context is created, so it has to be set between construction and creation. The
    // factory in registerLoggingContexts does that.
    bool failCreation { false };

protected:
    // Throws before the base class runs, so a failing context never gets as far as the fake's own
    // creation.
    void doCreateContext(DeviceHandle device) override
    {
        if (failCreation)
            throw tk::Exception("no pixel format");
        FakeContext::doCreateContext(device);
    }
    // The marker is pushed before the base call, so it comes ahead of any GL call made while
    // activating. OneFrameRunsInOrder relies on this when it expects index 0.
    void doActivate() override
    {
        recorder().calls.push_back({ "<activate>", {} });
        FakeContext::doActivate();
    }
    void doDeactivate() override
    {
        recorder().calls.push_back({ "<deactivate>", {} });
        FakeContext::doDeactivate();
    }
};

// Makes the buffers' contexts: LoggingContexts, failing when asked.
void registerLoggingContexts(bool failCreation = false)
{
    // The flag is captured by value because the factory runs later, when this function has
    // returned. A later registration takes precedence over an earlier one: the fixture registers
    // working contexts, and AFailedContextLeavesNoBaseContextBehind then registers failing ones on
    // top and expects the failure.
    contextManager().addContextClass([failCreation]() -> std::unique_ptr<Context> {
        auto context = std::make_unique<LoggingContext>();
        context->failCreation = failCreation;
        return context;
    });
}

// A clock that advances one count per reading, at 100 counts a second.
FrameClock steppingClock(std::int64_t& ticks)
{
    // The post-increment hands out the current count and then advances it, so a counter at 0 gives
    // 0, 1, 2 on successive readings, each 0.01 s apart. The counter is held by reference and must
    // outlive the use of the clock.
    return FrameClock { [&ticks] { return ticks++; }, 100 };
}

// The position of the first call of that name at or after `from`; -1 when none.
int indexOf(const std::vector<std::string>& names, const std::string& name, int from = 0)
{
    // The result counts from the start of the list, not from `from`, so indices found with
    // different starting points can be compared. `from` itself must lie between 0 and the size of
    // the list.
    const auto it = std::find(names.begin() + from, names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Each test gets a small scene of one camera, one light and one object that draws, plus a buffer
// that has a size but as yet neither camera nor context. Tests that need options or a clock in
// place beforehand set them first and then call createContext.
class SceneBufferTest : public ::testing::Test {
protected:
    SceneBufferTest()
    {
        registerLoggingContexts();
        camera = scene.objects().addNewChild<Camera>();
        // The camera sits on the z axis and looks down it towards the origin, which gives the
        // position (0, 0, 10, 1) and direction (0, 0, -1, 0) expected of the frame's record.
        camera->position().setZ(10);
        light = scene.objects().addNewChild<LightSource>();
        object = scene.objects().addNewChild<DirectOpenGl>();
        // An empty begin/end pair is enough to mark in the call list where the tree was rendered.
        // Tests that log names instead replace this handler.
        object->onRender = [](DirectOpenGl&, RenderContextInfo&) {
            currentGl().begin(GL_POINTS);
            currentGl().end();
        };
        buffer.resize(0, 0, 800, 600);
        driver.integers[GL_MAX_LIGHTS] = 8;
    }

    // Not part of the constructor, so that a test can change the buffer first. The list is cleared
    // at the end, so calls made while creating the context do not count towards the frame under
    // test.
    void createContext()
    {
        buffer.setCamera(camera);
        buffer.createRc(nullptr);
        driver.clear();
    }

    // Members are destroyed in reverse order, so the buffer goes first, while the scene, its owner
    // and the driver still exist. Keep the driver first and the buffer last.
    RecordingGl driver;
    tk::Component viewer;
    Scene scene;
    // These three point into the scene's object tree; the fixture does not delete them.
    Camera* camera { nullptr };
    LightSource* light { nullptr };
    DirectOpenGl* object { nullptr };
    SceneBuffer buffer { &viewer };
};

// Finds one typical call for each stage of the frame and compares the positions. A stage that is
// missing has index -1 and breaks the chain, because activation must be at 0 and each later stage
// must lie beyond the one before.
TEST_F(SceneBufferTest, OneFrameRunsInOrder)
{
    createContext();
    buffer.render();
    const std::vector<std::string> names = driver.names();
    const int activate = indexOf(names, "<activate>");
    const int states = indexOf(names, "lightModelfv");
    const int clear = indexOf(names, "clear");
    // Searched from the clear onwards, so that a matrix loaded earlier in the frame is not
    // mistaken for the camera's.
    const int camera = indexOf(names, "loadMatrixf", clear);
    const int lights = indexOf(names, "lightfv");
    const int tree = indexOf(names, "begin");
    const int swap = indexOf(names, "<swap>");
    const int deactivate = indexOf(names, "<deactivate>");
    EXPECT_EQ(activate, 0);
    EXPECT_LT(activate, states);
    EXPECT_LT(states, clear);
    EXPECT_LT(clear, camera);
    EXPECT_LT(camera, lights);
    EXPECT_LT(lights, tree);
    EXPECT_LT(tree, swap);
    // indexOf finds the first deactivation, so its being the last entry also proves that there is
    // just one and that no GL call follows it.
    EXPECT_EQ(deactivate, static_cast<int>(names.size()) - 1);
    EXPECT_EQ(driver.count("<swap>"), 1);
    EXPECT_EQ(buffer.frameCount(), 1);
    EXPECT_FALSE(buffer.rendering());

    // The four switches and the clear of depth and colour.
    const GlCall& clearCall = driver.calls[static_cast<std::size_t>(clear)];
    EXPECT_EQ(clearCall.arguments, (std::vector<double> { GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT }));
    for (GLenum forced : { GL_DEPTH_TEST, GL_CULL_FACE, GL_LIGHTING })
        EXPECT_TRUE(std::count(driver.calls.begin(), driver.calls.end(), GlCall { "enable", { double(forced) } }))
            << forced;
    EXPECT_TRUE(std::count(driver.calls.begin(), driver.calls.end(), GlCall { "disable", { double(GL_FOG) } }));

    // A second frame forces the switches again, through the cache or not.
    driver.clear();
    buffer.render();
    EXPECT_TRUE(std::count(driver.calls.begin(), driver.calls.end(), GlCall { "enable", { double(GL_DEPTH_TEST) } }));
}

TEST_F(SceneBufferTest, TheTreeIsRenderedWithTheFramesRecord)
{
    createContext();
    // A copy taken inside initiateRendering, because the record is handed over by reference for
    // the duration of the frame. The checks below run after the frame has ended.
    RenderContextInfo seen {};
    std::vector<std::string> order;
    buffer.initiateRendering = [&](tk::Persistent*, RenderContextInfo& rci) {
        seen = rci;
        order.push_back("initiate");
    };
    buffer.wrapUpRendering = [&](tk::Persistent*, RenderContextInfo&) { order.push_back("wrap up"); };
    buffer.beforeRender = [&](tk::Persistent*) { order.push_back("before"); };
    buffer.postRender = [&](tk::Persistent*) { order.push_back("post"); };
    buffer.afterRender = [&](tk::Persistent*) { order.push_back("after"); };
    buffer.viewerBeforeRender = [&](tk::Persistent*) { order.push_back("viewer before"); };
    // Logs its initialization, which shows that waiting objects are handled between
    // initiateRendering and wrapUpRendering. The list must be empty afterwards, so each is
    // initialized once.
    struct Waiting : Initializable {
        std::vector<std::string>& order;
        explicit Waiting(std::vector<std::string>& order) : order(order) {}
        void initializeInContext(Scene&, RenderContextInfo&) override { order.push_back("initialize"); }
    };
    scene.initializableObjects().push_back(std::make_shared<Waiting>(order));
    buffer.render();

    EXPECT_EQ(order,
        (std::vector<std::string> { "viewer before", "before", "initiate", "initialize", "wrap up", "post", "after" }));
    EXPECT_TRUE(scene.initializableObjects().empty());
    EXPECT_EQ(seen.scene, &scene);
    EXPECT_EQ(seen.buffer, &buffer);
    EXPECT_EQ(seen.drawState, DrawState::Rendering);
    EXPECT_EQ(seen.primitiveMask, allMeshPrimitives);
    EXPECT_EQ(seen.objectsSorting, ObjectsSorting::RenderBlendedLast);
    EXPECT_EQ(seen.visibilityCulling, VisibilityCulling::None);
    EXPECT_EQ(seen.viewPortSize, (tk::Size { 800, 600 }));
    EXPECT_EQ(seen.renderDpi, 96);
    EXPECT_TRUE(seen.bufferDepthTest && seen.bufferFaceCull && seen.bufferLighting && !seen.bufferFog);
    EXPECT_FALSE(seen.ignoreMaterials || seen.amalgamating);
    EXPECT_EQ(seen.cameraPosition, (Vector4f { 0, 0, 10, 1 }));
    EXPECT_EQ(seen.cameraDirection, (Vector4f { 0, 0, -1, 0 }));
    EXPECT_NEAR(seen.cameraUp.y, 1, 1e-6f);
    // The far distance is not stored on the camera but is the near plane plus the depth of view.
    EXPECT_FLOAT_EQ(seen.clipping.farClippingDistance, camera->nearPlane() + camera->depthOfView());
    EXPECT_NE(seen.glStates, nullptr);
    EXPECT_EQ(scene.currentBuffer(), &buffer);
    EXPECT_EQ(scene.currentCamera(), camera);

    // A designed owner gets no before, post or after events.
    viewer.setDesigning(true);
    order.clear();
    buffer.render();
    // "initialize" is missing for another reason than the owner's state: the first frame already
    // emptied the list of waiting objects.
    EXPECT_EQ(order, (std::vector<std::string> { "viewer before", "initiate", "wrap up" }));
}

TEST_F(SceneBufferTest, AfterRenderEffectsFollowTheTreeAndASubtreeRendersAlone)
{
    registerTestClasses();
    createContext();
    std::vector<std::string> order;
    object->onRender = [&](DirectOpenGl&, RenderContextInfo&) { order.push_back("object"); };
    // The cast holds because the effect is created from DrawingEffect's own item class.
    auto& effect = static_cast<DrawingEffect&>(object->addNewEffect(DrawingEffect::staticItemClass()));
    effect.setName("after");
    effect.effectKind = EffectKind::AfterRender;
    effect.log = &order;
    auto* other = scene.objects().addNewChild<DirectOpenGl>();
    other->onRender = [&](DirectOpenGl&, RenderContextInfo&) { order.push_back("other"); };
    buffer.wrapUpRendering = [&](tk::Persistent*, RenderContextInfo&) { order.push_back("wrap up"); };

    buffer.render();
    // The effect belongs to the first object, yet it runs after the second one: after-render
    // effects are put off until the whole tree is done, but still come before wrapUpRendering.
    EXPECT_EQ(order, (std::vector<std::string> { "object", "other", "after", "wrap up" }));

    // The subtree under an object, with the camera and lights of the whole scene.
    order.clear();
    driver.clear();
    buffer.render(other);
    // Neither "object" nor its "after" effect appears, since an effect is queued when its object
    // is rendered and that object lies outside the subtree.
    EXPECT_EQ(order, (std::vector<std::string> { "other", "wrap up" }));
    EXPECT_GT(driver.count("lightfv"), 0);
}

TEST_F(SceneBufferTest, WithoutColourBufferNothingIsClearedOrWrittenInColour)
{
    // The two options together leave neither colour nor depth to clear, which is why no clear call
    // at all is expected, rather than one with an empty mask.
    buffer.setContextOptions({ BufferOption::NoColorBuffer, BufferOption::NoDepthBufferClear });
    createContext();
    // Both flags start at the opposite of the expected value, so the test also fails if a handler
    // is never called.
    bool ignoreMaterials = false;
    bool writingWhileDrawing = true;
    buffer.initiateRendering = [&](tk::Persistent*, RenderContextInfo& rci) { ignoreMaterials = rci.ignoreMaterials; };
    object->onRender = [&](DirectOpenGl&, RenderContextInfo& rci) {
        writingWhileDrawing = rci.glStates->blending().colorWriting();
    };
    buffer.render();
    EXPECT_TRUE(ignoreMaterials);
    EXPECT_FALSE(writingWhileDrawing);
    // Colour writing is off while the tree draws and must be on again after the frame, or the
    // setting would leak into later work in this context.
    EXPECT_TRUE(buffer.renderingContext()->glStates().blending().colorWriting());
    EXPECT_EQ(driver.count("clear"), 0);

    // With the colour buffer the clear takes colour and depth, and drawing writes colour.
    buffer.setContextOptions(BufferOptions {});
    driver.clear();
    buffer.render();
    EXPECT_TRUE(writingWhileDrawing);
    ASSERT_EQ(driver.count("clear"), 1);
    EXPECT_EQ(driver.calls[static_cast<std::size_t>(indexOf(driver.names(), "clear"))].arguments,
        (std::vector<double> { GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT }));
}

// A camera that belongs to no scene is refused, and the buffer's camera stays null. The context
// can still be created and a frame still clears and swaps, but with no scene behind it there are
// no lights and no tree, and the buffer joins no scene's list.
TEST_F(SceneBufferTest, AFrameWithoutCameraClearsAndSwapsOnly)
{
    Camera stray;
    buffer.setCamera(&stray);
    EXPECT_EQ(buffer.camera(), nullptr);
    buffer.createRc(nullptr);
    driver.clear();
    buffer.render();
    EXPECT_EQ(driver.count("clear"), 1);
    EXPECT_EQ(driver.count("<swap>"), 1);
    EXPECT_EQ(driver.count("begin"), 0);
    EXPECT_EQ(driver.count("lightfv"), 0);
    EXPECT_TRUE(scene.buffers().empty());
}

TEST_F(SceneBufferTest, RenderDoesNothingWithoutContextOrInsideAFrame)
{
    buffer.setCamera(camera);
    buffer.render();
    // The list also holds the activation markers, so its being empty shows that the frame was
    // given up before any context was touched.
    EXPECT_TRUE(driver.calls.empty());
    EXPECT_EQ(buffer.frameCount(), 0);

    buffer.createRc(nullptr);
    driver.clear();
    int changes = 0;
    buffer.onChange = [&](tk::Persistent*) { ++changes; };
    // Calls render from inside a frame. If the inner call were not ignored, it would fire this
    // handler again and recurse without end; one swap and a frame count of 1 show that it did
    // nothing. A property set during the frame raises no onChange either, so a handler that asks
    // for a repaint on change is not triggered by rendering itself.
    buffer.beforeRender = [&](tk::Persistent*) {
        buffer.render();
        buffer.setBackgroundColor(0x123456);
    };
    buffer.render();
    EXPECT_EQ(driver.count("<swap>"), 1);
    EXPECT_EQ(buffer.frameCount(), 1);
    EXPECT_EQ(changes, 0);
}

TEST_F(SceneBufferTest, FramesPerSecondFromTheInjectedClock)
{
    std::int64_t ticks = 0;
    buffer.setFrameClock(steppingClock(ticks));
    createContext();
    // Frame start 0, first counter 1, end 2.
    buffer.render();
    EXPECT_EQ(buffer.frameCount(), 1);
    // The frame time runs from start to end, (2 - 0) / 100 = 0.02 s. The rate is measured from the
    // first counter, which is read after the start: 1 frame over (2 - 1) / 100 s gives 100.
    EXPECT_FLOAT_EQ(buffer.lastFrameTime(), 0.02f);
    EXPECT_FLOAT_EQ(buffer.framesPerSecond(), 100);
    // Start 3, end 4: two frames over three counts since the first.
    buffer.render();
    EXPECT_FLOAT_EQ(buffer.lastFrameTime(), 0.01f);
    // The first counter stays at 1, so 2 frames over (4 - 1) / 100 s give 66.7, while the frame
    // time covers this frame alone, (4 - 3) / 100 s.
    EXPECT_FLOAT_EQ(buffer.framesPerSecond(), 200.0f / 3);

    buffer.resetPerformanceMonitor();
    EXPECT_EQ(buffer.frameCount(), 0);
    EXPECT_EQ(buffer.renderDpi(), 96);
    EXPECT_EQ(buffer.framesPerSecond(), 0);
    buffer.render();
    EXPECT_EQ(buffer.frameCount(), 1);
    // The reset makes the next frame read a new first counter. The readings are 5, 6 and 7, so 1
    // frame over (7 - 6) / 100 s is 100 again; with the old counter of 1 it would be about 16.7.
    EXPECT_FLOAT_EQ(buffer.framesPerSecond(), 100);

    // A clock that cannot count gives way to the system's.
    buffer.setFrameClock(FrameClock { {}, 100 });
    buffer.render();
    // Replacing the clock does not restart the count: this is the second frame since the reset.
    EXPECT_EQ(buffer.frameCount(), 2);
    EXPECT_GT(buffer.frameClock().frequency, 0);
}

// A push left open in postRender makes render throw before the swap and before the frame is
// counted. The test then checks that the failed frame leaves nothing behind: no rendering flag, no
// active context and no extra entry on the matrix stack.
TEST_F(SceneBufferTest, AnUnbalancedPushIsReportedAndTheNextFrameRunsNormally)
{
    createContext();
    Matrix4f cameraView {};
    bool push = true;
    buffer.postRender = [&](tk::Persistent*) {
        // Taken before the push, so it is the matrix that must be back in place once the failed
        // frame has cleaned up.
        cameraView = buffer.viewMatrix();
        if (push)
            buffer.pushViewMatrix(Matrix4f::identity());
    };
    try {
        buffer.render();
        FAIL() << "no report";
    } catch (const tk::AssertionFailed& error) {
        EXPECT_NE(std::string(error.what()).find("Unbalance Push/PopViewMatrix."), std::string::npos);
    }
    EXPECT_EQ(driver.count("<swap>"), 0);
    EXPECT_EQ(buffer.frameCount(), 0);
    EXPECT_FALSE(buffer.rendering());
    EXPECT_FALSE(buffer.renderingContext()->active());
    // The failed frame deactivated the context, so the test activates it itself to work with the
    // matrices.
    buffer.renderingContext()->activate();
    EXPECT_EQ(buffer.viewMatrix(), cameraView);
    // The pop has nothing to take, which proves that the entry pushed in the handler was dropped.
    // If it had stayed, the next frame would start unbalanced.
    EXPECT_THROW(buffer.popViewMatrix(), tk::AssertionFailed);
    buffer.renderingContext()->deactivate();

    push = false;
    buffer.render();
    EXPECT_EQ(driver.count("<swap>"), 1);
    EXPECT_EQ(buffer.frameCount(), 1);

    // Balanced pushes within a frame restore what they saved.
    buffer.beforeRender = [&](tk::Persistent*) {
        const Matrix4f projection = buffer.projectionMatrix();
        buffer.pushProjectionMatrix(Matrix4f::identity());
        EXPECT_EQ(buffer.projectionMatrix(), Matrix4f::identity());
        buffer.popProjectionMatrix();
        EXPECT_EQ(buffer.projectionMatrix(), projection);
    };
    buffer.render();
    EXPECT_EQ(buffer.frameCount(), 2);
}

// Each buffer option ends up either as a context option or as a number: the stencil buffer becomes
// 8 bits, destination alpha 8 bits and Float64 64 colour bits, while software mode becomes the
// acceleration. DoubleBuffer is left out of the set, so the context is not asked for it.
TEST_F(SceneBufferTest, OptionsBecomeTheNewContextsWishes)
{
    buffer.setContextOptions({ BufferOption::SoftwareMode, BufferOption::StencilBuffer, BufferOption::Stereo,
        BufferOption::DestinationAlpha, BufferOption::DebugContext });
    buffer.setDepthPrecision(DepthPrecision::Bits16);
    buffer.setColorDepth(ColorDepth::Float64);
    buffer.setAccumBufferBits(16);
    buffer.setAntiAliasing(AntiAliasing::X4);
    buffer.setLayer(ContextLayer::Overlay1);
    // Counts the calls of the handler; without it, the expectations inside would pass unnoticed if
    // the handler never ran.
    int prepared = 0;
    buffer.onPrepareContext = [&](tk::Persistent*, Context& context) {
        ++prepared;
        EXPECT_EQ(context.acceleration(), ContextAcceleration::Software);
        EXPECT_EQ(context.options(), (ContextOptions { ContextOption::Stereo, ContextOption::Debug }));
        EXPECT_EQ(context.colorBits(), 64);
        EXPECT_EQ(context.depthBits(), 16);
        EXPECT_EQ(context.stencilBits(), 8);
        EXPECT_EQ(context.alphaBits(), 8);
        EXPECT_EQ(context.accumBits(), 16);
        EXPECT_EQ(context.antiAliasing(), AntiAliasing::X4);
        EXPECT_EQ(context.layer(), ContextLayer::Overlay1);
    };
    buffer.createRc(nullptr);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(buffer.rcInstantiated());
    EXPECT_EQ(buffer.acceleration(), ContextAcceleration::Software);

    // The defaults: double buffering, 24 colour and depth bits, no colour buffer means 0 bits.
    SceneBuffer plain;
    plain.onPrepareContext = [&](tk::Persistent*, Context& context) {
        EXPECT_EQ(context.options(), (ContextOptions { ContextOption::DoubleBuffered, ContextOption::Debug }));
        EXPECT_EQ(context.colorBits(), 24);
        EXPECT_EQ(context.depthBits(), 24);
        EXPECT_EQ(context.stencilBits(), 0);
    };
    plain.createRc(nullptr);
    plain.setContextOptions({ BufferOption::NoColorBuffer });
    plain.onPrepareContext = [&](tk::Persistent*, Context& context) { EXPECT_EQ(context.colorBits(), 0); };
    plain.createRc(nullptr);
}

// Changes that affect how the context is made raise onStructuralChange, the others onChange, and
// setting a value that is already in place raises neither.
TEST_F(SceneBufferTest, StructuralChangesAskForANewContextUnlessLoading)
{
    int structural = 0;
    int changes = 0;
    buffer.onStructuralChange = [&](tk::Persistent*) { ++structural; };
    buffer.onChange = [&](tk::Persistent*) { ++changes; };

    buffer.setContextOptions(buffer.contextOptions());
    buffer.setDepthTest(true);
    EXPECT_EQ(structural + changes, 0);

    buffer.setContextOptions({ BufferOption::DoubleBuffer });
    buffer.setAntiAliasing(AntiAliasing::X2);
    EXPECT_EQ(structural, 2);
    EXPECT_EQ(changes, 0);

    // The label names the row in a failure message. The last two rows change objects held by the
    // buffer, which shows that their changes are passed on through it.
    const struct {
        const char* label;
        std::function<void()> change;
    } plainChanges[] = {
        { "depth test", [&] { buffer.setDepthTest(false); } },
        { "background alpha", [&] { buffer.setBackgroundAlpha(0.5f); } },
        { "background colour", [&] { buffer.setBackgroundColor(0x102030); } },
        { "shade model", [&] { buffer.setShadeModel(ShadeModel::Flat); } },
        { "ambient colour", [&] { buffer.ambientColor().setRed(1); } },
        { "fog", [&] { buffer.fogEnvironment().setFogEnd(5); } },
    };
    for (const auto& c : plainChanges) {
        changes = 0;
        c.change();
        // At least one, not exactly one, so a setter may notify more than once.
        EXPECT_GE(changes, 1) << c.label;
    }
    EXPECT_EQ(structural, 2);

    viewer.setState(tk::ComponentState::Loading, true);
    // The options differ from the current ones, so outside loading this would raise a third
    // structural change.
    buffer.setContextOptions({ BufferOption::Stereo });
    EXPECT_EQ(structural, 2);
    viewer.setState(tk::ComponentState::Loading, false);
}

// resize raises an empty size to 1 by 1 and is silent, whereas setViewPort stores even a zero size
// unchanged and raises onChange.
TEST_F(SceneBufferTest, ResizeKeepsAPixelAndSetViewPortKeepsWhatItGets)
{
    int changes = 0;
    buffer.onChange = [&](tk::Persistent*) { ++changes; };
    buffer.resize(0, 0, 0, 0);
    EXPECT_EQ(buffer.viewPort(), (Viewport { 0, 0, 1, 1 }));
    EXPECT_EQ(changes, 0);
    buffer.setViewPort(0, 0, 0, 0);
    EXPECT_EQ(buffer.viewPort(), (Viewport { 0, 0, 0, 0 }));
    EXPECT_EQ(changes, 1);

    createContext();
    buffer.resize(2, 3, 40, 50);
    EXPECT_EQ(buffer.renderingContext()->glStates().rasterization().viewPort(), (Vector4i { 2, 3, 40, 50 }));
    // createContext cleared the list, so this one call comes from the resize, which updates the
    // driver and the state cache together.
    EXPECT_EQ(driver.count("viewport"), 1);
}

// The first buffer in the scene's list supplies the base context, and a context created later
// shares with it once. When the first buffer loses its context, it leaves the list and the next
// one takes over as base.
TEST_F(SceneBufferTest, BuffersOfOneSceneShareListsWithTheFirst)
{
    createContext();
    SceneBuffer second;
    second.setCamera(camera);
    second.createRc(nullptr);
    ASSERT_EQ(scene.buffers().size(), 2u);
    EXPECT_EQ(scene.baseContext(), buffer.renderingContext());
    // The cast holds because the fixture's factory makes nothing but LoggingContexts.
    auto* secondContext = static_cast<LoggingContext*>(second.renderingContext());
    EXPECT_EQ(std::count(secondContext->events.begin(), secondContext->events.end(), "share"), 1);

    buffer.destroyRc();
    EXPECT_EQ(scene.buffers(), (std::vector<SceneBuffer*> { &second }));
    EXPECT_EQ(scene.baseContext(), secondContext);

    // Taking the camera away is enough to leave the scene's list, even though this buffer still
    // has its context.
    second.setCamera(nullptr);
    EXPECT_TRUE(scene.buffers().empty());
    EXPECT_EQ(scene.baseContext(), nullptr);
}

// Covers two ways to fail, a context that throws during creation and a factory that returns null.
// rendering() is checked after both, because a flag left set would make every later render call
// return at once.
TEST_F(SceneBufferTest, AFailedContextLeavesNoBaseContextBehind)
{
    registerLoggingContexts(true);
    buffer.setCamera(camera);
    EXPECT_THROW(buffer.createRc(nullptr), tk::Exception);
    EXPECT_FALSE(buffer.rcInstantiated());
    EXPECT_FALSE(buffer.rendering());
    EXPECT_TRUE(scene.buffers().empty());
    EXPECT_EQ(scene.baseContext(), nullptr);

    // A registered class that gives no context.
    contextManager().addContextClass([]() -> std::unique_ptr<Context> { return nullptr; });
    try {
        buffer.createRc(nullptr);
        FAIL() << "no exception";
    } catch (const tk::Exception& error) {
        EXPECT_STREQ(error.what(), "Failed to create RenderingContext.");
    }
    EXPECT_FALSE(buffer.rendering());
}

TEST_F(SceneBufferTest, ScreenDpiAndInformationComeFromReplaceableSources)
{
    buffer.setScreenDpiSource([] { return 144; });
    EXPECT_EQ(buffer.screenDpi(), 144);

    std::vector<bool> shown;
    // The hook is shared by all buffers and this lambda refers to locals of the test, so it is
    // reset at the end before they go out of scope.
    infoWindowHook() = [&](SceneBuffer& shownBuffer, bool modal) {
        EXPECT_EQ(&shownBuffer, &buffer);
        EXPECT_TRUE(buffer.renderingContext()->active());
        shown.push_back(modal);
    };
    buffer.showInfo(true);
    // Without a context the hook is not called at all. With one, the context is active for the
    // duration of the call and inactive again afterwards.
    EXPECT_TRUE(shown.empty());
    createContext();
    buffer.showInfo(true);
    EXPECT_EQ(shown, (std::vector<bool> { true }));
    EXPECT_FALSE(buffer.renderingContext()->active());
    infoWindowHook() = nullptr;
}

TEST_F(SceneBufferTest, LimitsAreAskedOfTheCurrentContext)
{
    createContext();
    driver.integers[GL_MAX_LIGHTS] = 8;
    driver.integers[GL_MAX_TEXTURE_UNITS_ARB] = 4;
    buffer.renderingContext()->activate();
    EXPECT_EQ(buffer.limit(LimitType::Lights), 8);
    EXPECT_EQ(buffer.limit(LimitType::NbTextureUnits), 4);
    // The driver still answers 4, but with multitexturing masked the limit falls back to a single
    // unit. The extension is therefore consulted at each query and not remembered from the first.
    buffer.renderingContext()->gl().maskExtension(GlExtension::ARB_multitexture);
    EXPECT_EQ(buffer.limit(LimitType::NbTextureUnits), 1);
    buffer.renderingContext()->deactivate();
}

} // namespace
} // namespace engine::test
