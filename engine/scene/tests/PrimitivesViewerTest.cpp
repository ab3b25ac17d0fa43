// The new primitives on a real driver, through a scene viewer on a form: each frame is read
// back before the swap. A sphere, a ring and a capsule at their pixels; a concave and a
// self-intersecting polygon filled through the platform's tessellator; a NURBS curve drawn
// by the engine's own evaluator (the platform here creates no NURBS renderer).

// First: it takes back the name DrawState from the platform's headers.
#include "engine/core/gl/EntryPoints.h"

#include "engine/scene/SceneViewer.h"

#include "engine/core/gl/Context.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Capsule.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/Lines.h"
#include "engine/scene/NurbsCurve.h"
#include "engine/scene/Polygon.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/Sphere.h"
#include "engine/scene/Torus.h"
#include "engine/textures/tests/GlProbes.h"
#include "GuiTestSupport.h"
#include "toolkit/gui/Form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

namespace engine {
namespace {

constexpr int viewWidth = 320;
constexpr int viewHeight = 240;

// A viewer on a form looking down -Z from (0, 0, 20) at a scene drawn unlit on black.
class PrimitivesOnViewer : public ::testing::Test {
protected:
    PrimitivesOnViewer()
    {
        registerSceneClasses();
        m_form = std::make_unique<tk::Form>();
        m_form->setBounds(40, 40, viewWidth + 60, viewHeight + 80);
        m_target = m_scene.objects().addNewChild<DummyCube>();
        m_camera = m_scene.objects().addNewChild<Camera>();
        m_camera->position().setPoint(0, 0, 20);
        m_camera->setTargetObject(m_target);
        m_viewer = tk::test::place<SceneViewer>(*m_form, 10, 10, viewWidth, viewHeight);
        m_viewer->buffer().setBackgroundColor(tk::Color(0));
        m_viewer->buffer().setLighting(false);
        m_viewer->setCamera(m_camera);
    }
    ~PrimitivesOnViewer() override { m_form.reset(); }

    template <typename T>
    T* add(float x, float y, float r, float g, float b)
    {
        auto* object = m_scene.objects().addNewChild<T>();
        object->position().setPoint(x, y, 0);
        object->material().frontProperties().diffuse().setColor(r, g, b, 1);
        object->material().backProperties().diffuse().setColor(r, g, b, 1);
        return object;
    }

    // Renders a frame and reads the pixel of each world point before the swap.
    std::vector<unsigned> frame(const std::vector<Vector3f>& points)
    {
        m_form->show();
        EXPECT_TRUE(tk::test::pumpUntil([&] { return m_viewer->isRenderingContextAvailable(); }, 5000));
        std::vector<unsigned> colours;
        SceneBuffer& buffer = m_viewer->buffer();
        m_viewer->postRender = [&](tk::Persistent*) {
            const Matrix4f viewProjection = multiplyMatrices(buffer.viewMatrix(), buffer.projectionMatrix());
            EntryPoints& gl = currentContext()->gl();
            for (const Vector3f& p : points) {
                const Vector4f clip = transformVector(Vector4f { p.x, p.y, p.z, 1 }, viewProjection);
                const int x = static_cast<int>((clip.x / clip.w + 1) * 0.5f * viewWidth);
                const int y = static_cast<int>((clip.y / clip.w + 1) * 0.5f * viewHeight);
                const bool inside = x >= 0 && x < viewWidth && y >= 0 && y < viewHeight;
                EXPECT_TRUE(inside) << p.x << " " << p.y;
                colours.push_back(inside ? engine::testing::probePixel(gl, x, viewHeight - 1 - y, viewHeight) : 0);
            }
        };
        buffer.render();
        m_viewer->postRender.clear();
        return colours;
    }

    Scene m_scene;
    std::unique_ptr<tk::Form> m_form;
    DummyCube* m_target { nullptr };
    Camera* m_camera { nullptr };
    SceneViewer* m_viewer { nullptr };
};

std::string hex(const std::vector<unsigned>& colours)
{
    std::ostringstream text;
    for (const unsigned c : colours)
        text << std::hex << c << " ";
    return text.str();
}

TEST_F(PrimitivesOnViewer, SphereRingAndCapsuleShowAtTheirPixels)
{
    auto* sphere = add<Sphere>(-4, 0, 1, 0, 0);
    sphere->setRadius(1);
    auto* torus = add<Torus>(0, 0, 0, 1, 0);
    torus->setMajorRadius(1.2f);
    torus->setMinorRadius(0.4f);
    auto* capsule = add<Capsule>(4, 0, 0, 0, 1);
    capsule->setHeight(2);
    capsule->setSlices(8);
    capsule->setStacks(4);
    // Its axis (local Z) up the screen.
    capsule->direction().setVector(0, 1, 0);
    capsule->up().setVector(0, 0, 1);

    const std::vector<unsigned> colours = frame({
        { -4, 0, 0 }, { -4, 0.8f, 0 }, { -4, 1.2f, 0 }, { -2.7f, 0, 0 },  // sphere
        { 1.2f, 0, 0 }, { 0, -1.2f, 0 }, { 0, 0, 0 }, { 1.75f, 0, 0 },    // ring
        { 4, 0, 0 }, { 4, 1.3f, 0 }, { 4, 1.65f, 0 }, { 4.6f, 0, 0 },     // capsule
    });
    const std::vector<unsigned> expected { 0xFF0000, 0xFF0000, 0, 0, 0x00FF00, 0x00FF00, 0, 0, 0x0000FF, 0x0000FF, 0, 0 };
    EXPECT_EQ(colours, expected) << hex(colours);
}

TEST_F(PrimitivesOnViewer, ConcaveAndSelfIntersectingPolygonsFillAsTheTessellatorDecides)
{
    // An L: its inner corner is empty.
    auto* corner = add<Polygon>(-6, -3, 1, 1, 0);
    for (const Vector3f& p : std::vector<Vector3f> { { 0, 0, 0 }, { 4, 0, 0 }, { 4, 1, 0 }, { 1, 1, 0 }, { 1, 5, 0 }, { 0, 5, 0 } })
        corner->addNode(p);
    // A five-pointed star drawn in one stroke: under the odd winding rule its centre,
    // enclosed twice, stays empty while its points fill.
    auto* star = add<Polygon>(3, 0, 0, 1, 1);
    for (int k = 0; k < 5; ++k) {
        const float angle = static_cast<float>(k * 2 % 5) * 6.2831853f / 5 + 1.5707963f;
        star->addNode(3 * std::cos(angle), 3 * std::sin(angle), 0);
    }
    const std::vector<unsigned> colours = frame({
        { -5.5f, -0.5f, 0 }, { -5.5f, 1.5f, 0 }, { -3.5f, -2.5f, 0 }, { -4, 0, 0 },  // the L and its inner corner
        { 3, 2.1f, 0 }, { 1.0f, 0.65f, 0 }, { 3, 0, 0 }, { 3, -3.2f, 0 },             // the star's points, centre, outside
    });
    const std::vector<unsigned> expected { 0xFFFF00, 0xFFFF00, 0xFFFF00, 0, 0x00FFFF, 0x00FFFF, 0, 0 };
    EXPECT_EQ(colours, expected) << hex(colours);
}

TEST_F(PrimitivesOnViewer, NurbsCurveDrawsThroughTheEnginesEvaluator)
{
    auto* lines = m_scene.objects().addNewChild<Lines>();
    lines->lineColor().setColor(1, 1, 0, 1);
    lines->setLineWidth(3);
    lines->setNodesAspect(LineNodesAspect::Invisible);
    lines->setSplineMode(LineSplineMode::NurbsCurve);
    lines->setNurbsOrder(3);
    const std::vector<Vector3f> points { { -6, -3, 0 }, { -2, 5, 0 }, { 2, -5, 0 }, { 6, 3, 0 } };
    for (const Vector3f& p : points)
        lines->addNode(p);
    for (const float knot : { 0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 2.0f, 2.0f })
        lines->nurbsKnots().add(knot);
    const std::vector<float> knots { 0, 0, 0, 1, 2, 2, 2 };
    const std::vector<Vector3f> curve = evaluateNurbsCurve(knots, points, 3, 10);
    ASSERT_EQ(curve.size(), 21u);
    // The platform has no renderer of its own here: the engine's evaluator draws the curve.
    EXPECT_FALSE(nurbsRoutines().drawCurve(knots, points, 3, 50));
    // On the curve: points near its ends and between; off it: the inner control points.
    const std::vector<unsigned> colours = frame({ curve[1], curve[5], curve[10], curve[15], curve[19], points[1], points[2] });
    const std::vector<unsigned> expected { 0xFFFF00, 0xFFFF00, 0xFFFF00, 0xFFFF00, 0xFFFF00, 0, 0 };
    EXPECT_EQ(colours, expected) << hex(colours);
}

} // namespace
} // namespace engine
