// The primitives on a real driver: a scene with a dummy cube showing its axes, a sprite with
// a palettised picture, a red arrow and a green cylinder, rendered in a top-level window's
// context with an orthographic view and read back before the swap.

#include "engine/core/gl/ContextManager.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/Projection.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/testing/BareContext.h"
#include "engine/core/testing/WindowContext.h"
#include "engine/scene/ArrowLine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Cylinder.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/tests/GlProbes.h"
#include "engine/textures/tests/TestPictures.h"
#include "engine/textures/Texture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace engine {
namespace {

using engine::testing::BareEngineContext;
using engine::testing::WindowContext;
using engine::testing::nearColor;

// 20 pixels per world unit: the view shows x in -8..8 and y in -6..6.
constexpr int viewWidth = 320;
constexpr int viewHeight = 240;

// Puts the backdrop picture on the sprite, unlit and unfiltered by mipmaps.
void showBackdrop(Sprite& sprite)
{
    auto* texture = dynamic_cast<Texture*>(sprite.material().texture());
    ASSERT_NE(texture, nullptr);
    texture->assign(engine::testing::palettisedBackdrop());
    texture->setDisabled(false);
    texture->setTextureMode(TextureMode::Replace);
    texture->setMinFilter(MinFilter::Linear);
}

class PrimitivesGlTest : public ::testing::Test {
protected:
    PrimitivesGlTest()
    {
        registerSceneClasses();
        m_context.createContext(nullptr);
        m_context.activate();
        m_root.setObjectStyle({ ObjectStyle::DirectDraw });
    }
    ~PrimitivesGlTest() override
    {
        m_root.destroyHandles();
        m_root.deleteChildren();
        m_context.deactivate();
    }

    template <typename T>
    T* add(float x, float y)
    {
        auto* object = new T(&m_root);
        object->position().setPoint(x, y, 0);
        m_root.addChild(object);
        return object;
    }

    void renderFrame()
    {
        EntryPoints& gl = m_context.gl();
        gl.viewport(0, 0, viewWidth, viewHeight);
        gl.clearColor(0, 0, 0, 1);
        gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        StateCache& states = m_context.glStates();
        states.enable(State::DepthTest);
        states.depthStencil().setDepthFunc(ComparisonFunction::LessEqual);
        Transformation& stack = m_context.pipelineTransformation();
        stack.setProjectionMatrix(createOrthoMatrix(-8, 8, -6, 6, -100, 100));
        stack.setViewMatrix(Matrix4f::identity());
        m_context.multitextureCoordinator().mapTexCoordToMain();
        RenderContextInfo rci;
        rci.glStates = &states;
        rci.pipelineTransformation = &stack;
        rci.objectsSorting = ObjectsSorting::None;
        rci.visibilityCulling = VisibilityCulling::None;
        rci.bufferDepthTest = true;
        rci.clipping.nearClippingDistance = 1;
        rci.clipping.farClippingDistance = 11;
        m_root.render(rci);
        gl.finish();
    }

    // The colour at a pixel counted from the top left, as 0xRRGGBB.
    unsigned probe(int x, int y) { return engine::testing::probePixel(m_context.gl(), x, y, viewHeight); }
    // The pixel of a world point.
    unsigned probeWorld(float x, float y)
    {
        return probe(static_cast<int>((x + 8) * 20), viewHeight - 1 - static_cast<int>((y + 6) * 20));
    }

    // The window is larger than the view: its size includes the frame and caption, and
    // every pixel of the view must lie within its client area.
    WindowContext m_context { viewWidth + 80, viewHeight + 80 };
    BaseSceneObject m_root;
};

TEST_F(PrimitivesGlTest, SceneShowsEachPrimitiveAtItsPixels)
{
    auto* sprite = add<Sprite>(-4, 2.5f);
    sprite->setSize(6, 4.8f);
    showBackdrop(*sprite);

    // Half a pixel off the grid, so that its axes fall on whole pixel rows and columns.
    auto* dummy = add<DummyCube>(4.025f, 3.025f);
    dummy->setShowAxes(true);

    auto* arrow = add<ArrowLine>(-4, -3);
    arrow->setHeight(2);
    arrow->setBottomRadius(0.3f);
    arrow->setTopRadius(0.3f);
    arrow->setTopArrowHeadRadius(0.6f);
    arrow->setTopArrowHeadHeight(1);
    arrow->direction().setVector(0, -1, 0);
    arrow->up().setVector(0, 0, 1);
    arrow->material().frontProperties().diffuse().setColor(1, 0, 0, 1);

    auto* cylinder = add<Cylinder>(4, -3);
    cylinder->setBottomRadius(1);
    cylinder->setTopRadius(1);
    cylinder->setHeight(2);
    cylinder->material().frontProperties().diffuse().setColor(0, 1, 0, 1);

    renderFrame();

    // The sprite faces the view with the picture upright.
    EXPECT_TRUE(nearColor(probeWorld(-5.5f, 3.7f), 0xFF0000)) << std::hex << probeWorld(-5.5f, 3.7f);
    EXPECT_TRUE(nearColor(probeWorld(-2.5f, 3.7f), 0x00FF00)) << std::hex << probeWorld(-2.5f, 3.7f);
    EXPECT_TRUE(nearColor(probeWorld(-5.5f, 1.3f), 0x0000FF)) << std::hex << probeWorld(-5.5f, 1.3f);
    EXPECT_TRUE(nearColor(probeWorld(-2.5f, 1.3f), 0xFFFFFF)) << std::hex << probeWorld(-2.5f, 1.3f);
    EXPECT_EQ(probeWorld(-7.5f, 2.5f), 0u);
    EXPECT_TRUE(nearColor(probeWorld(-5.5f, 4.85f), 0xFF0000)) << std::hex << probeWorld(-5.5f, 4.85f);
    EXPECT_EQ(probeWorld(-5.5f, 4.95f), 0u);

    // The dummy cube draws no cube of its own, only its stippled axes: red along +X, green
    // along +Y.
    int red = 0;
    for (int x = 250; x < 300; ++x)
        red += nearColor(probe(x, 59), 0xFF0000) ? 1 : 0;
    EXPECT_GE(red, 15);
    EXPECT_LE(red, 35);
    int green = 0;
    for (int y = 10; y < 50; ++y)
        green += nearColor(probe(240, y), 0x00FF00) ? 1 : 0;
    EXPECT_GE(green, 10);
    EXPECT_TRUE(nearColor(probeWorld(3.4f, 3.5f), 0)) << std::hex << probeWorld(3.4f, 3.5f);

    // The red arrow points down: its shaft around its centre, its wider head below.
    EXPECT_EQ(probeWorld(-4, -3), 0xFF0000u);
    EXPECT_EQ(probeWorld(-3.65f, -3), 0u);
    EXPECT_EQ(probeWorld(-3.65f, -4.3f), 0xFF0000u);
    EXPECT_EQ(probeWorld(-4, -1.5f), 0u);
    EXPECT_EQ(probeWorld(-4, -5.2f), 0u);

    // The cylinder, seen from its side, is a green square two units wide.
    EXPECT_EQ(probeWorld(4, -3), 0x00FF00u);
    EXPECT_EQ(probeWorld(4.9f, -2.1f), 0x00FF00u);
    EXPECT_EQ(probeWorld(5.2f, -3), 0u);
    EXPECT_EQ(probeWorld(4, -1.8f), 0u);
}

// The application's arrangement: a camera aimed at a dummy cube that holds an arrow and a
// cylinder, with the backdrop sprite behind them, drawn by the scene buffer's frame loop
// and read back without a swap. The camera looks from off to the side; the sprite must
// still face it, upright.
TEST(PrimitivesInSceneTest, BufferFrameShowsTheBackdropFacingAnObliqueCameraAndTheObjectsOnIt)
{
    registerSceneClasses();
    contextManager().addContextClass(
        []() -> std::unique_ptr<Context> { return std::make_unique<BareEngineContext>(viewWidth + 80, viewHeight + 80); });
    tk::Component viewer;
    Scene scene;
    auto* dummy = scene.objects().addNewChild<DummyCube>();
    auto* camera = scene.objects().addNewChild<Camera>();
    camera->position().setPoint(7, 3, 12);
    camera->setTargetObject(dummy);
    auto* sprite = scene.objects().addNewChild<Sprite>();
    sprite->position().setPoint(0, 0, -6);
    sprite->setSize(10, 8);
    showBackdrop(*sprite);
    auto* arrow = dummy->addNewChild<ArrowLine>();
    arrow->position().setPoint(-2, 0, 0);
    arrow->setBottomRadius(0.3f);
    arrow->setTopRadius(0.3f);
    arrow->direction().setVector(0, -1, 0);
    arrow->up().setVector(0, 0, 1);
    arrow->material().frontProperties().diffuse().setColor(1, 0, 0, 1);
    auto* cylinder = dummy->addNewChild<Cylinder>();
    cylinder->position().setPoint(2, 0, 0);
    cylinder->material().frontProperties().diffuse().setColor(0, 1, 0, 1);

    SceneBuffer buffer { &viewer };
    buffer.setLighting(false);
    buffer.setBackgroundColor(tk::Color(0));
    buffer.setContextOptions(buffer.contextOptions() | BufferOption::NoSwapBuffers);
    buffer.resize(0, 0, viewWidth, viewHeight);
    buffer.setCamera(camera);
    buffer.createRc(nullptr);
    Context& context = *buffer.renderingContext();

    // Renders one frame and returns the pixel of each world point (black outside the view).
    const auto frame = [&](const std::vector<Vector3f>& points) {
        buffer.render();
        context.activate();
        const Matrix4f viewProjection = multiplyMatrices(buffer.viewMatrix(), buffer.projectionMatrix());
        std::vector<unsigned> colours;
        for (const Vector3f& p : points) {
            const Vector4f clip = transformVector(Vector4f { p.x, p.y, p.z, 1 }, viewProjection);
            const int x = static_cast<int>((clip.x / clip.w + 1) * 0.5f * viewWidth);
            const int y = static_cast<int>((clip.y / clip.w + 1) * 0.5f * viewHeight);
            const bool inside = x >= 0 && x < viewWidth && y >= 0 && y < viewHeight;
            colours.push_back(inside ? engine::testing::probePixel(context.gl(), x, viewHeight - 1 - y, viewHeight) : 0);
        }
        context.deactivate();
        return colours;
    };

    // The sprite alone: its quarters lie along the camera's own right and up.
    dummy->setVisible(false);
    buffer.render();
    const Matrix4f view = buffer.viewMatrix();
    const Vector3f right { view.x.x, view.y.x, view.z.x };
    const Vector3f up { view.x.y, view.y.y, view.z.y };
    const Vector3f centre { 0, 0, -6 };
    const std::vector<unsigned> quarters = frame({ centre - right * 2.5f + up * 2, centre + right * 2.5f + up * 2,
        centre - right * 2.5f - up * 2, centre + right * 2.5f - up * 2, centre + right * 5.5f });
    EXPECT_TRUE(nearColor(quarters[0], 0xFF0000)) << std::hex << quarters[0];
    EXPECT_TRUE(nearColor(quarters[1], 0x00FF00)) << std::hex << quarters[1];
    EXPECT_TRUE(nearColor(quarters[2], 0x0000FF)) << std::hex << quarters[2];
    EXPECT_TRUE(nearColor(quarters[3], 0xFFFFFF)) << std::hex << quarters[3];
    EXPECT_EQ(quarters[4], 0u);

    // The dummy's children in front of it.
    dummy->setVisible(true);
    const std::vector<unsigned> objects = frame({ { -2, 0.2f, 0 }, { -2, -0.9f, 0 }, { 2, 0, 0 }, { 0, 0, 0 } });
    EXPECT_EQ(objects[0], 0xFF0000u);
    EXPECT_EQ(objects[1], 0xFF0000u);
    EXPECT_EQ(objects[2], 0x00FF00u);
    EXPECT_NE(objects[3], 0xFF0000u);
    EXPECT_NE(objects[3], 0x00FF00u);

    buffer.destroyRc();
}

} // namespace
} // namespace engine
