// The 3DS scene classes: the light's aim and locator, the camera's locator, the free form's
// transform and dimensions, and the mesh objects the actor keeps in a scene's text form.

#include "engine/formats3ds/import/File3DSActor.h"
#include "engine/formats3ds/import/File3DSCamera.h"
#include "engine/formats3ds/import/File3DSFreeForm.h"
#include "engine/formats3ds/import/File3DSLight.h"

#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/tests/FakeContext.h"
#include "engine/core/tests/RecordingGl.h"
#include "engine/formats3ds/import/File3DSCameraObject.h"
#include "engine/formats3ds/import/File3DSLightObject.h"
#include "engine/formats3ds/import/File3DSMeshObject.h"
#include "engine/formats3ds/import/Formats3DSClasses.h"
#include "engine/formats3ds/import/Import3DSOptions.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"

#include "ChunkFixtures.h"

#include "MathExpectations.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// The direction is the unit vector from position to target and has to follow a change of either.
// With the light at the origin and the target at (0, 0, -10) it is (0, 0, -1); once the light
// moves to (0, -10, -10), the difference is (0, 10, 0) and the direction (0, 1, 0).
TEST(File3DSLight, AimsItsSpotAtItsTarget)
{
    File3DSLight light;
    EXPECT_EQ(light.hotSpot(), 1);
    EXPECT_EQ(light.multipler(), 1);
    light.spotTargetPos().setPoint(0, 0, -10);
    EXPECT_TRUE(isNear(light.spotDirection().asVector(), Vector4f { 0, 0, -1, 0 }));
    light.position().setPoint(0, -10, -10);
    EXPECT_TRUE(isNear(light.spotDirection().asVector(), Vector4f { 0, 1, 0, 0 }));
}

// Renders a 3DS light and camera into the recording GL, with 3DS locators on or off.
class LocatorTest : public ::testing::Test {
protected:
    LocatorTest()
    {
        context.createContext(nullptr);
        context.activate();
        // Rendering goes through the context's state cache, the same one the tests read
        // afterwards, so a change made by a locator is visible to them.
        rci.glStates = &context.glStates();
        // Ten units from the origin, where the light under test stands; its locator is expected to
        // be scaled by 10 on each axis.
        rci.cameraPosition = { 0, 0, 10, 1 };
    }
    ~LocatorTest() override
    {
        // The locator switch is global and would otherwise stay on for the tests that follow.
        import3DSOptions() = {};
        context.deactivate();
    }

    RasterizationState& rasterization() { return context.glStates().rasterization(); }

    // Declared before the context, so that it is built first and destroyed last and can record
    // whatever the context's rendering calls.
    test::RecordingGl driver;
    test::FakeContext context;
    RenderContextInfo rci;
};

TEST_F(LocatorTest, TheLightsLocatorLeavesPolygonsFilled)
{
    File3DSLight light;
    light.doRender(rci, true, true);
    // With the option at its default the light must draw nothing at all.
    EXPECT_EQ(driver.count("begin"), 0);

    import3DSOptions().renderLocators = true;
    // Calls pile up in the recorder, so it is emptied to make the counts below belong to one
    // drawing.
    driver.clear();
    light.doRender(rci, true, true);
    // Eight primitives with 24 vertices come to three vertices each.
    EXPECT_EQ(driver.count("begin"), 8);
    EXPECT_EQ(driver.count("vertex3f"), 24);
    ASSERT_FALSE(driver.callsNamed("scalef").empty());
    EXPECT_EQ(driver.callsNamed("scalef").front().arguments, (std::vector<double> { 10, 10, 10 }));
    // The second argument is the mode; the first call must switch to lines, as the locator is a
    // wire figure.
    EXPECT_EQ(driver.callsNamed("polygonMode").front().arguments[1], GL_LINE);
    // Both faces must be back to filled in the cache, or whatever is drawn next would come out as
    // wires.
    EXPECT_EQ(rasterization().polygonMode(), PolygonMode::Fill);
    EXPECT_EQ(rasterization().polygonBackMode(), PolygonMode::Fill);
}

TEST_F(LocatorTest, TheCamerasLocatorDrawsNothingAndLeavesPolygonsFilled)
{
    File3DSCamera camera;
    // Starting from lines makes a change visible: with locators off the mode must stay as it was,
    // and with them on it must end as filled even though nothing is drawn.
    rasterization().setPolygonMode(PolygonMode::Lines);
    camera.doRender(rci, true, true);
    EXPECT_EQ(rasterization().polygonMode(), PolygonMode::Lines);

    import3DSOptions().renderLocators = true;
    driver.clear();
    camera.doRender(rci, true, true);
    EXPECT_EQ(driver.count("begin"), 0);
    EXPECT_EQ(rasterization().polygonMode(), PolygonMode::Fill);
}

// Rotation and scale are kept in separate matrices, so setting a scale must leave the transform
// matrix as it was.
TEST(File3DSFreeForm, TurnsAndScalesByItsCoordinates)
{
    File3DSFreeForm form;
    EXPECT_EQ(form.transformMatrix(), Matrix4f::identity());
    // The first three numbers are the axis and the fourth is the angle in radians.
    form.rot3DS().setVector(0, 0, 1, std::numbers::pi_v<float> / 2);
    // Each row is the image of one axis, so this quarter turn takes x to -y and y to x.
    const Matrix4f quarter { { 0, -1, 0, 0 }, { 1, 0, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } };
    EXPECT_TRUE(isNear(form.transformMatrix(), quarter, 1e-6f));
    form.scale3DS().setVector(2, 2, 2, 0);
    EXPECT_TRUE(isNear(form.scaleMatrix(), Matrix4f { { 2, 0, 0, 0 }, { 0, 2, 0, 0 }, { 0, 0, 2, 0 }, { 0, 0, 0, 1 } }));
    EXPECT_TRUE(isNear(form.transformMatrix(), quarter, 1e-6f));
    // An axis of no length turns nothing.
    form.sRot3DS().setVector(0, 0, 0, 1);
    form.rot3DS().setVector(0, 0, 0, 1);
    // The angles are still 1 here, so only the missing axis can cancel the turn. The comparison is
    // exact: dividing by the zero length would leave values that equal nothing.
    EXPECT_EQ(form.transformMatrix(), Matrix4f::identity());
}

// The vertices span (2, 4, 6), yet the answer is zero, so asking for the dimensions doesn't
// measure the mesh by itself.
TEST(File3DSFreeForm, HasNoDimensionsBeforeItsFirstDrawing)
{
    File3DSFreeForm form;
    auto* object = new MeshObject(&form.meshObjects());
    object->vertices().add(Vector3f { 0, 0, 0 });
    object->vertices().add(Vector3f { 2, 4, 6 });
    EXPECT_EQ(form.axisAlignedDimensionsUnscaled(), (Vector4f { 0, 0, 0, 0 }));
}

TEST(File3DSActor, ASceneKeepsItsMeshObjectsButNoBehaviours)
{
    // The text names classes, and reading it back has to create the actor and its mesh objects
    // from them.
    registerFormats3DSClasses();
    BaseSceneObject root;
    root.setName("Root");
    auto* actor = new File3DSActor(&root);
    actor->setName("Model");
    root.addChild(actor);
    auto* node = new File3DSMeshObject(&actor->meshObjects());
    node->setName("Wheel");
    node->vertices().add(Vector3f { 1, 2, 3 });
    // The reference transform is set apart from the vertices so that the check at the end covers
    // the node's own fields as well as those of a plain mesh object.
    node->referenceTransform().modelMatrix.w = { 4, 5, 6, 1 };

    const std::string text = tk::componentToText(root);
    // The text itself is searched first, which tells a block that was never written from one that
    // was written but not read.
    EXPECT_NE(text.find("MeshObjectsData"), std::string::npos) << text;
    EXPECT_EQ(text.find("BehavioursData"), std::string::npos) << text;
    // The caller owns the tree that reading returns; the pointers taken from it below are good
    // only while `read` lives.
    std::unique_ptr<tk::Component> read(tk::componentFromText(text, nullptr));
    auto* copy = dynamic_cast<BaseSceneObject*>(read.get());
    ASSERT_NE(copy, nullptr);
    auto* readActor = dynamic_cast<File3DSActor*>(copy->findChild("Model", true));
    ASSERT_NE(readActor, nullptr);
    ASSERT_EQ(readActor->meshObjects().count(), 1);
    auto* readNode = dynamic_cast<File3DSMeshObject*>(readActor->meshObjects().meshObject(0));
    ASSERT_NE(readNode, nullptr);
    EXPECT_EQ(readNode->name(), "Wheel");
    EXPECT_EQ(readNode->vertices().get(0), (Vector3f { 1, 2, 3 }));
    EXPECT_EQ(readNode->referenceTransform().modelMatrix.w, (Vector4f { 4, 5, 6, 1 }));
}

// The objects fixture imported into a free form "Model" below `root` ("Root"), animated.
File3DSFreeForm& importedModel(BaseSceneObject& root)
{
    registerFormats3DSClasses();
    import3DSOptions() = {};
    // Left on after the return, because the callers go on to set frames; they put the options back
    // when they are done.
    import3DSOptions().animate = true;
    root.setName("Root");
    auto* form = new File3DSFreeForm(&root);
    form->setName("Model");
    root.addChild(form);
    tk::MemoryStream file(test::objectsFile());
    form->loadFromStream("objects.3ds", file);
    return *form;
}

// The model read back from the text of its scene.
File3DSFreeForm& readBackModel(BaseSceneObject& root, std::unique_ptr<tk::Component>& read)
{
    // `read` receives the whole tree, and the returned model is a part of it, so the caller must
    // keep `read` alive as long as it uses the reference.
    read.reset(tk::componentFromText(tk::componentToText(root), nullptr));
    // A root of another class throws from the reference cast, while a missing or different "Model"
    // gives a null pointer, which is turned into an exception below.
    auto* copy = dynamic_cast<File3DSFreeForm*>(dynamic_cast<BaseSceneObject&>(*read).findChild("Model", true));
    if (!copy)
        throw std::logic_error("no model read back");
    return *copy;
}

TEST(File3DSFreeForm, AnImportedModelIsReadBackFromTheScenesText)
{
    BaseSceneObject root;
    File3DSFreeForm* form = &importedModel(root);
    form->rot3DS().setVector(0, 0, 1, 0.5f);
    // Different factors on each axis, so that swapped components would change the text.
    form->scale3DS().setVector(2, 3, 4, 0);

    std::unique_ptr<tk::Component> read;
    File3DSFreeForm* copy = &readBackModel(root, read);
    // Every stored field comes back: written again, the text is the same.
    EXPECT_EQ(tk::componentToText(*read), tk::componentToText(root));
    EXPECT_EQ(copy->rot3DS().asVector(), (Vector4f { 0, 0, 1, 0.5f }));
    ASSERT_EQ(copy->meshObjects().count(), form->meshObjects().count());
    // Setting a frame is what ties the read light and camera objects to the scene objects of the
    // same name, so it comes before the checks in the loop.
    copy->meshObjects().morphTo(0);
    int lights = 0;
    int cameras = 0;
    for (int i = 0; i < copy->meshObjects().count(); ++i) {
        MeshObject* object = copy->meshObjects().meshObject(i);
        // The cast also accepts classes derived from the omni light object.
        if (auto* light = dynamic_cast<File3DSOmniLightObject*>(object)) {
            ++lights;
            // The linked light must be the one inside the copied model, not the one in the source
            // scene.
            EXPECT_EQ(light->light(), copy->findChild(object->name(), true)) << object->name();
        }
        if (auto* camera = dynamic_cast<File3DSCameraObject*>(object)) {
            ++cameras;
            EXPECT_EQ(camera->camera(), copy->findChild(object->name(), true)) << object->name();
        }
    }
    // The counts make sure that the loop has really met lights and a camera; with none of them it
    // would pass without checking anything.
    EXPECT_EQ(lights, 2);
    EXPECT_EQ(cameras, 1);
    import3DSOptions() = {};
}

// Gives the first camera object in the list and throws when there is none, so callers can use the
// reference without a check.
File3DSCameraObject& cameraObjectOf(File3DSFreeForm& form)
{
    for (int i = 0; i < form.meshObjects().count(); ++i)
        if (auto* object = dynamic_cast<File3DSCameraObject*>(form.meshObjects().meshObject(i)))
            return *object;
    throw std::logic_error("no camera object");
}

// The import's camera aims at a cube without name that the store cannot name; read back, the
// camera aims again at the cube stored after it (or at the one it names, once the user named
// it), and its camera object moves that cube at every frame.
TEST(File3DSFreeForm, AReadBackCameraAimsAtItsStoredTargetAndItsObjectMovesIt)
{
    // One round leaves the target without a name, so that only its place after the camera
    // identifies it; the other gives it a name outside ASCII, which must survive the text as well.
    for (const std::string targetName : { "", "Прицел" }) {
        BaseSceneObject root;
        File3DSFreeForm& form = importedModel(root);
        File3DSCamera* camera = cameraObjectOf(form).camera();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(camera->targetObject(), nullptr);
        camera->targetObject()->setName(targetName);
        // Taken before the scene is stored and compared at the end: a read that made a new target
        // instead of using the stored one would leave one child more.
        const int children = form.count();

        std::unique_ptr<tk::Component> read;
        File3DSFreeForm* copy = &readBackModel(root, read);
        auto* copiedCamera = dynamic_cast<File3DSCamera*>(copy->findChild(camera->name(), true));
        ASSERT_NE(copiedCamera, nullptr);
        // The target is expected directly behind its camera among the children, so anything that
        // reorders them would break the link for an unnamed target.
        BaseSceneObject* storedTarget = copy->child(copy->indexOfChild(copiedCamera) + 1);
        // Moved away on purpose. Only if the camera object drives this very cube does frame 0
        // bring it back to (0, 0, 10).
        storedTarget->position().setPoint(7, 7, 7);
        copy->meshObjects().morphTo(0);

        EXPECT_EQ(copiedCamera->targetObject(), storedTarget) << targetName;
        EXPECT_TRUE(isNear(storedTarget->position().asVector(), Vector4f { 0, 0, 10, 1 })) << targetName;
        EXPECT_EQ(copy->count(), children) << targetName;
    }
    import3DSOptions() = {};
}

} // namespace
} // namespace engine
