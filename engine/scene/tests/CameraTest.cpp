// The camera: its projections against the numbers of an 800 x 600 output at 96 DPI, the
// setters' clamps, the gestures (rotating an object, zooming to a target, levelling) and
// copying a camera between trees.

#include "TestScene.h"

#include "engine/core/gl/Transformation.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/Projection.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/tests/FakeContext.h"
#include "engine/core/tests/RecordingGl.h"
#include "engine/scene/Camera.h"
#include "MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine::test {
namespace {


constexpr int dpi = 96;
constexpr Viewport window { 0, 0, 800, 600 };

float degrees(double radians)
{
    return float(radians * 180 / std::numbers::pi);
}

// A scene whose root holds a camera, with a fake context current for the projections.
class CameraTest : public ::testing::Test {
protected:
    CameraTest()
    {
        scene.createRoot();
        camera = new Camera(scene.root);
        scene.root->addChild(camera);
        m_context.createContext(nullptr);
        m_context.activate();
    }
    ~CameraTest() override { m_context.deactivate(); }

    BaseSceneObject* addObject()
    {
        auto* object = new BaseSceneObject(scene.root);
        scene.root->addChild(object);
        return object;
    }

    // The projection a frame of the given output gets, starting from the identity.
    Matrix4f project(int width, int height)
    {
        Transformation& stack = m_context.pipelineTransformation();
        stack.identityAll();
        camera->applyPerspective({ 0, 0, width, height }, width, height, dpi);
        return stack.projectionMatrix();
    }

    Transformation& transformation() { return m_context.pipelineTransformation(); }

    TestScene scene;
    Camera* camera { nullptr };

private:
    RecordingGl m_driver;
    FakeContext m_context;
};

TEST_F(CameraTest, PerspectiveOf800By600At96Dpi)
{
    const float nearPlane = 50.0f * 2 * 96 / (25.4f * 800);
    const Matrix4f projection = project(800, 600);
    EXPECT_NEAR(camera->nearPlane(), 0.4724f, 1e-4f);
    EXPECT_TRUE(isNear(projection, createFrustumMatrix(-0.5f, 0.5f, -0.375f, 0.375f, nearPlane, nearPlane + 100), 1e-4f));
    EXPECT_NEAR(camera->viewPortRadius(), 0.625f / nearPlane, 1e-4f);
}

TEST_F(CameraTest, SceneScaleZoomsInAndOrthogonalUsesTheFocalLength)
{
    camera->setSceneScale(2);
    const Matrix4f scaled = project(800, 600);
    EXPECT_NEAR(scaled[0][0], 2 * camera->nearPlane() / 0.5f, 1e-4f);

    camera->setSceneScale(1);
    camera->setCameraStyle(CameraStyle::Orthogonal);
    const float nearPlane = camera->nearPlane();
    // fx = 100 / (800 x 50): the half-width is 800 x 800 x fx / 1600 = 1.
    EXPECT_TRUE(isNear(project(800, 600), createOrthoMatrix(-1, 1, -0.75f, 0.75f, nearPlane, nearPlane + 100), 1e-4f));
}

TEST_F(CameraTest, KeepingTheFieldOfViewAcrossAResize)
{
    struct Case {
        CameraKeepFovMode mode;
        int width, height;
        // The kept axis's 2 near / (right - left) stays; the other follows the aspect ratio.
        float expectedXScale, expectedYScale;
    };
    const float firstNear = 50.0f * 2 * 96 / (25.4f * 800);
    const float tallNear = 50.0f * 2 * 96 / (25.4f * 600);
    const Case cases[] = {
        { CameraKeepFovMode::HorizontalFov, 400, 600, firstNear / 0.5f, tallNear / 1.0f },
        { CameraKeepFovMode::VerticalFov, 800, 300, firstNear / 1.0f, firstNear / 0.375f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        camera->setCameraStyle(CameraStyle::Perspective);
        camera->setCameraStyle(CameraStyle::PerspectiveKeepFov);
        camera->setKeepFovMode(c.mode);
        const Matrix4f first = project(800, 600);
        EXPECT_NEAR(first[0][0], firstNear / 0.5f, 1e-4f);
        EXPECT_NEAR(first[1][1], firstNear / 0.375f, 1e-4f);
        const Matrix4f resized = project(c.width, c.height);
        EXPECT_NEAR(resized[0][0], c.expectedXScale, 1e-4f);
        EXPECT_NEAR(resized[1][1], c.expectedYScale, 1e-4f);
    }

    // Without keeping it, the narrower window shows less: the half-width is 1/3 at near 0.63.
    camera->setCameraStyle(CameraStyle::Perspective);
    EXPECT_NEAR(project(400, 600)[0][0], tallNear * 3, 1e-3f);

    // A new focal length releases the captured angle: the next frame captures it afresh.
    camera->setCameraStyle(CameraStyle::PerspectiveKeepFov);
    camera->setKeepFovMode(CameraKeepFovMode::HorizontalFov);
    project(800, 600);
    camera->setFocalLength(100);
    EXPECT_NEAR(project(400, 600)[0][0], 2 * tallNear * 3, 1e-3f);
}

TEST_F(CameraTest, FlatCustomAndEmptyOutputs)
{
    camera->setCameraStyle(CameraStyle::Ortho2D);
    EXPECT_TRUE(isNear(project(800, 600), createOrthoMatrix(0, 800, 0, 600, -1, 1), 1e-4f));
    EXPECT_EQ(camera->nearPlane(), -1);
    EXPECT_FLOAT_EQ(camera->viewPortRadius(), 500);

    // Without a handler the custom style leaves the projection in force.
    camera->setCameraStyle(CameraStyle::Custom);
    EXPECT_TRUE(isNear(project(800, 600), Matrix4f::identity(), 1e-4f));
    int calls = 0;
    camera->onCustomPerspective = [&calls](const Viewport&, int width, int, int handlerDpi, float& radius) {
        ++calls;
        EXPECT_EQ(width, 800);
        EXPECT_EQ(handlerDpi, dpi);
        radius = 7;
    };
    project(800, 600);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(camera->viewPortRadius(), 7);

    // An empty output changes nothing.
    camera->setCameraStyle(CameraStyle::Perspective);
    project(800, 600);
    const float nearPlane = camera->nearPlane();
    EXPECT_TRUE(isNear(project(0, 600), Matrix4f::identity(), 1e-4f));
    EXPECT_EQ(camera->nearPlane(), nearPlane);
}

TEST_F(CameraTest, SettersClampAndReportOnlyChanges)
{
    camera->setFocalLength(-5);
    EXPECT_EQ(camera->focalLength(), 1);
    camera->setNearPlaneBias(0);
    EXPECT_EQ(camera->nearPlaneBias(), 1);
    camera->setSceneScale(0);
    EXPECT_EQ(camera->sceneScale(), 1);
    camera->setSceneScale(-2);
    EXPECT_EQ(camera->sceneScale(), -2);

    scene.notifications = 0;
    camera->setSceneScale(-2);
    camera->setKeepFovMode(CameraKeepFovMode::VerticalFov);
    EXPECT_EQ(scene.notifications, 0);
}

TEST_F(CameraTest, ApplyLooksAtTheTargetOrAlongTheDirection)
{
    Transformation& stack = transformation();
    camera->position().setPoint(0, 0, 10);
    stack.identityAll();
    camera->apply();
    EXPECT_TRUE(isNear(stack.viewMatrix(), createLookAtMatrix({ 0, 0, 10, 1 }, { 0, 0, 9, 1 }, { 0, 1, 0, 0 }), 1e-4f));
    EXPECT_TRUE(isNear(camera->lastDirection(), { 0, 0, -1, 0 }, 1e-4f));

    BaseSceneObject* target = addObject();
    target->position().setPoint(10, 0, 10);
    camera->setTargetObject(target);
    stack.identityAll();
    camera->apply();
    EXPECT_TRUE(isNear(camera->lastDirection(), { 1, 0, 0, 0 }, 1e-4f));
}

TEST_F(CameraTest, RotateObjectKeepsScaleAndPosition)
{
    BaseSceneObject* object = addObject();
    object->scale().setVector(2, 2, 2);
    object->position().setPoint(1, 2, 3);

    // Turning about the camera's up (Y) by 90 degrees swings the object's Z axis onto X.
    camera->rotateObject(object, 0, 90, 0);
    EXPECT_TRUE(isNear(object->scale().asVector(), { 2, 2, 2, 0 }, 1e-4f));
    EXPECT_TRUE(isNear(object->position().asVector(), { 1, 2, 3, 1 }, 1e-4f));
    EXPECT_NEAR(std::abs(object->direction().x()), 1, 1e-5f);
    EXPECT_NEAR(object->up().y(), 1, 1e-5f);
    EXPECT_TRUE(isNear(object->absolutePosition(), { 1, 2, 3, 1 }, 1e-4f));
    EXPECT_NEAR(vectorLength(object->absoluteMatrix().z), 2, 1e-5f);

    // No deltas: the frame is rebuilt and reported, nothing moves.
    scene.notifications = 0;
    const Matrix4f before = object->matrix();
    camera->rotateObject(object, 0, 0, 0);
    EXPECT_GT(scene.notifications, 0);
    EXPECT_TRUE(isNear(object->matrix(), before, 1e-4f));
}

TEST_F(CameraTest, RotationsAboutAZeroLengthAxisChangeNothing)
{
    BaseSceneObject* object = addObject();
    object->position().setPoint(1, 0, 0);
    const Matrix4f before = object->matrix();

    // Looking along Up leaves no right axis for a pitch. (A half turn is where a degenerate
    // rotation would show: it flips the frame.)
    camera->direction().setDirectVector({ 0, 1, 0, 0 });
    camera->transformationChanged();
    camera->rotateObject(object, 180, 0, 0);
    EXPECT_TRUE(isNear(object->matrix(), before, 1e-4f));

    // A target on the camera itself leaves no line of sight, hence no axes at all.
    BaseSceneObject* target = addObject();
    camera->direction().setDirectVector({ 0, 0, -1, 0 });
    camera->transformationChanged();
    camera->setTargetObject(target);
    camera->rotateObject(object, 0, 180, 0);
    camera->rotateObject(object, 0, 0, 180);
    EXPECT_TRUE(isNear(object->matrix(), before, 1e-4f));
}

TEST_F(CameraTest, DistanceToTargetAndZoom)
{
    EXPECT_EQ(camera->distanceToTarget(), 1);
    camera->adjustDistanceToTarget(0.5f);
    EXPECT_TRUE(isNear(camera->position().asVector(), { 0, 0, 0, 1 }, 1e-4f));

    BaseSceneObject* target = addObject();
    target->position().setPoint(1, 1, 1);
    camera->position().setPoint(1, 1, 9);
    camera->setTargetObject(target);
    EXPECT_FLOAT_EQ(camera->distanceToTarget(), 8);
    camera->adjustDistanceToTarget(0.5f);
    EXPECT_FLOAT_EQ(camera->distanceToTarget(), 4);
    EXPECT_TRUE(isNear(camera->position().asVector(), { 1, 1, 5, 1 }, 1e-4f));
    scene.notifications = 0;
    camera->adjustDistanceToTarget(1);
    EXPECT_FLOAT_EQ(camera->distanceToTarget(), 4);

    // A freed target is dropped; the distance falls back to 1.
    delete target;
    EXPECT_EQ(camera->targetObject(), nullptr);
    EXPECT_EQ(camera->distanceToTarget(), 1);
}

TEST_F(CameraTest, FieldOfViewInDegrees)
{
    EXPECT_NEAR(camera->getFieldOfView(100), 90, 1e-4f);
    camera->setFocalLength(10);
    camera->setFieldOfView(90, 100);
    EXPECT_NEAR(camera->focalLength(), 50, 1e-4f);
}

TEST_F(CameraTest, AutoLevelingTakesATenthOfTheTiltPerStep)
{
    const double tilt = 30 * std::numbers::pi / 180;
    camera->up().setVector(float(-std::sin(tilt)), float(std::cos(tilt)), 0);
    camera->autoLeveling(1);
    EXPECT_NEAR(degrees(std::acos(camera->up().y())), 27, 1e-3f);
    EXPECT_NEAR(vectorLength(camera->up().asVector()), 1, 1e-5f);
    // Direction stays at right angles to the new Up.
    EXPECT_NEAR(dotProduct(camera->direction().asVector(), camera->up().asVector()), 0, 1e-5f);

    // Within a degree of level nothing moves.
    camera->up().setVector(0, 1, 0);
    camera->autoLeveling(1);
    EXPECT_TRUE(isNear(camera->up().asVector(), { 0, 1, 0, 0 }, 1e-4f));
}

TEST_F(CameraTest, ResetPlacesTheCameraToShowTheOutput)
{
    camera->setFocalLength(80);
    camera->position().setPoint(3, 4, 5);
    camera->reset(window, dpi);
    EXPECT_EQ(camera->focalLength(), 50);
    EXPECT_TRUE(isNear(camera->position().asVector(), { 0, 0, camera->nearPlane() * 600 * 0.25f, 1 }, 1e-4f));
    EXPECT_TRUE(isNear(camera->direction().asVector(), { 0, 0, -1, 0 }, 1e-4f));

    camera->zoomAll(window);
    EXPECT_TRUE(isNear(camera->position().asVector(), { 0, 0, camera->nearPlane() * 150, 1 }, 1e-4f));
}

TEST_F(CameraTest, ACopyKeepsTheSceneOfItsTree)
{
    TestScene other;
    other.createRoot();
    auto* source = new Camera(other.root);
    other.root->addChild(source);
    source->setFocalLength(35);
    source->setCameraStyle(CameraStyle::Orthogonal);

    camera->assign(*source);
    EXPECT_EQ(camera->scene(), &scene);
    EXPECT_EQ(camera->focalLength(), 35);
    EXPECT_EQ(camera->cameraStyle(), CameraStyle::Orthogonal);

    Camera loose;
    loose.assign(*source);
    EXPECT_EQ(loose.scene(), &other);
}

} // namespace
} // namespace engine::test
