// The scene: its root, light slots, change forwarding to the buffers, progress, search by
// name and the ray cast through the whole tree.

#include "TestScene.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/testing/FakeContext.h"
#include "engine/core/testing/RecordingGl.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/scene/Camera.h"
#include "engine/scene/LightSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneClasses.h"
#include "engine/textures/BlankImage.h"
#include "engine/textures/Texture.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/base/Reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// A plain node at x on the X axis: a unit cube whose ray cast is its bounding sphere.
BaseSceneObject* addNodeAt(Scene& scene, const std::string& name, float x)
{
    // The new node hangs under the scene's root and goes with the tree, so callers use the
    // returned pointer but do not delete it.
    auto* node = scene.objects().addNewChild<BaseSceneObject>();
    node->setName(name);
    node->position().setX(x);
    return node;
}

TEST(Scene, RootIsDirectDrawAndBelongsToTheScene)
{
    Scene scene;
    EXPECT_EQ(scene.objects().name(), "ObjectRoot");
    EXPECT_TRUE(scene.objects().objectStyle().contains(ObjectStyle::DirectDraw));
    EXPECT_EQ(scene.objects().scene(), &scene);
    EXPECT_EQ(scene.rootObject(), &scene.objects());

    // The root demands a Scene as its owner: a plain component fails the assertion in the
    // constructor, so no root comes into being.
    tk::Component notAScene;
    EXPECT_THROW(SceneRootObject root(&notAScene), tk::AssertionFailed);
}

TEST(Scene, InheritedSortingAndCullingAreStoredAsTheirDefaults)
{
    Scene scene;
    // A value other than the default goes in first. If Inherited were simply ignored,
    // RenderNearestFirst would still be there and the check would fail.
    scene.setObjectsSorting(ObjectsSorting::RenderNearestFirst);
    scene.setObjectsSorting(ObjectsSorting::Inherited);
    EXPECT_EQ(scene.objectsSorting(), ObjectsSorting::RenderBlendedLast);
    scene.setVisibilityCulling(VisibilityCulling::Hierarchical);
    scene.setVisibilityCulling(VisibilityCulling::Inherited);
    EXPECT_EQ(scene.visibilityCulling(), VisibilityCulling::None);
}

TEST(Scene, EightLightSlotsAndANinthLightWithout)
{
    Scene scene;
    std::vector<LightSource*> lights;
    for (int i = 0; i < 9; ++i) {
        lights.push_back(new LightSource);
        // The id is forced to -1 before the light joins, so the ids 0 to 7 read below can only
        // come from joining the scene.
        lights.back()->setLightId(-1);
        scene.objects().addChild(lights.back());
    }
    // Slots fill in the order the lights join, and a light's id is the index of its slot. The
    // ninth finds none free and stays at -1.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(scene.lights()[static_cast<std::size_t>(i)], lights[static_cast<std::size_t>(i)]);
        EXPECT_EQ(lights[static_cast<std::size_t>(i)]->lightId(), i);
    }
    EXPECT_EQ(lights[8]->lightId(), -1);

    // A freed slot goes to the next light that joins, not to the one left without.
    delete lights[3];
    EXPECT_EQ(scene.lights()[3], nullptr);
    EXPECT_EQ(lights[8]->lightId(), -1);
    // moveTo(nullptr) takes the light out of the tree without deleting it, so adding it again is a
    // fresh join, which finds slot 3 free.
    lights[8]->moveTo(nullptr);
    scene.objects().addChild(lights[8]);
    EXPECT_EQ(scene.lights()[3], lights[8]);
    EXPECT_EQ(lights[8]->lightId(), 3);

    // A subtree brings its lights along and takes them away again.
    auto* group = new BaseSceneObject;
    auto* nested = new LightSource;
    group->addChild(nested);
    // All eight slots are taken again by now, so one light has to go before the nested one can get
    // a slot.
    delete lights[0];
    scene.objects().addChild(group);
    EXPECT_EQ(scene.lights()[0], nested);
    // Once detached, the group no longer goes with the scene, which is why it is deleted by hand
    // below.
    group->moveTo(nullptr);
    EXPECT_EQ(scene.lights()[0], nullptr);
    delete group;
}

TEST(Scene, ShutdownAllLightsSwitchesEveryLightOff)
{
    Scene scene;
    auto* first = scene.objects().addNewChild<LightSource>();
    // A light below another light: switching off only the root's direct children would leave this
    // one shining.
    auto* nested = first->addNewChild<LightSource>();
    scene.shutdownAllLights();
    EXPECT_FALSE(first->shining());
    EXPECT_FALSE(nested->shining());
}

TEST(Scene, ChangesReachEveryBufferOncePerOutermostEndUpdate)
{
    Scene scene;
    SceneBuffer first;
    SceneBuffer second;
    int firstChanges = 0;
    int secondChanges = 0;
    first.onChange = [&](tk::Persistent*) { ++firstChanges; };
    second.onChange = [&](tk::Persistent*) { ++secondChanges; };
    scene.addBuffer(first);
    scene.addBuffer(second);
    // Adding a buffer twice keeps one entry. A second entry would make the first buffer count two
    // changes for one move below.
    scene.addBuffer(first);
    ASSERT_EQ(scene.buffers().size(), 2u);

    BaseSceneObject* node = addNodeAt(scene, "Node", 0);
    // Building the node may report changes of its own, so the counters start again from zero and
    // count just the single move.
    firstChanges = secondChanges = 0;
    node->position().setX(1);
    EXPECT_EQ(firstChanges, 1);
    EXPECT_EQ(secondChanges, 1);

    firstChanges = secondChanges = 0;
    // Updates nest: the first endUpdate only takes the depth from 2 to 1 and reports nothing, the
    // second reaches 0 and reports the 100 moves as one change.
    scene.beginUpdate();
    scene.beginUpdate();
    for (int i = 0; i < 100; ++i)
        node->position().setX(static_cast<float>(i + 2));
    scene.endUpdate();
    EXPECT_EQ(firstChanges, 0);
    scene.endUpdate();
    EXPECT_EQ(firstChanges, 1);
    EXPECT_EQ(secondChanges, 1);
    EXPECT_FALSE(scene.isUpdating());

    // With the depth back at 0, an endUpdate without its beginUpdate is an assertion failure and
    // does not push the count below zero.
    EXPECT_THROW(scene.endUpdate(), tk::AssertionFailed);

    scene.removeBuffer(second);
    firstChanges = secondChanges = 0;
    // The loop left x at 101 (99 + 2), so 0 is a real change that the remaining buffer must hear
    // of.
    node->position().setX(0);
    EXPECT_EQ(firstChanges, 1);
    EXPECT_EQ(secondChanges, 0);
    scene.removeBuffer(first);
}

TEST(Scene, ProgressRunsThroughTheTreeBetweenItsEvents)
{
    Scene scene;
    BaseSceneObject* node = addNodeAt(scene, "Node", 0);
    std::vector<std::string> order;
    scene.onBeforeProgress = [&](tk::Persistent*, double delta, double time) {
        order.push_back("before " + std::to_string(delta) + " " + std::to_string(time));
    };
    node->onProgress = [&](tk::Persistent*, double, double) { order.push_back("node"); };
    scene.onProgress = [&](tk::Persistent*, double, double) { order.push_back("after"); };
    // The delta comes first, then the new time. std::to_string writes six decimals, hence "before
    // 0.500000 2.000000" in the expected list.
    scene.progress(0.5, 2);
    EXPECT_EQ(order, (std::vector<std::string> { "before 0.500000 2.000000", "node", "after" }));
    EXPECT_EQ(scene.currentDeltaTime(), 0.5);
}

TEST(Scene, FindsObjectsByNameAtAnyDepth)
{
    Scene scene;
    BaseSceneObject* group = addNodeAt(scene, "Group", 0);
    auto* inner = group->addNewChild<BaseSceneObject>();
    inner->setName("Inner");
    // The search ignores case and goes below the root's direct children: "inner" finds "Inner" two
    // levels down. A name nobody bears gives null.
    EXPECT_EQ(scene.findSceneObject("inner"), inner);
    EXPECT_EQ(scene.findSceneObject("GROUP"), group);
    EXPECT_EQ(scene.findSceneObject("Missing"), nullptr);
}

TEST(Scene, RayCastFindsTheNearestHitWhateverTheRayVectorsLength)
{
    // The far object comes first in the tree, so the near one is reached with a best hit
    // already known: it must not be skipped for being "beyond" it.
    const struct {
        const char* label;
        Vector4f rayVector;
    } cases[] = {
        { "unit vector", { 1, 0, 0, 0 } },
        { "short vector", { 0.01f, 0, 0, 0 } },
        { "long vector", { 50, 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        Scene scene;
        addNodeAt(scene, "Far", 10);
        BaseSceneObject* nearNode = addNodeAt(scene, "Near", 5);
        Vector4f point {};
        Vector4f normal {};
        BaseSceneObject* hit = scene.rayCastIntersect({ 0, 0, 0, 1 }, c.rayVector, &point, &normal);
        EXPECT_EQ(hit, nearNode) << c.label;
        // The sphere reaches to the cube's corner. With half extents of 0.5 the radius is
        // sqrt(0.75), about 0.866, so the hit lies near x = 4.134. That is about 413 lengths of
        // the short vector but only 0.08 of the long one, so a distance counted in vector lengths
        // must not be compared with one in world units.
        const float radius = vectorLength(nearNode->axisAlignedDimensions());
        EXPECT_NEAR(point.x, 5 - radius, 1e-4f) << c.label;
        // The normal points out of the sphere, back towards the start of the ray.
        EXPECT_NEAR(normal.x, -1, 1e-4f) << c.label;
    }
}

TEST(Scene, RayCastSkipsHiddenObjectsAndWritesOnlyWhatIsAskedFor)
{
    Scene scene;
    BaseSceneObject* nearNode = addNodeAt(scene, "Near", 5);
    BaseSceneObject* farNode = addNodeAt(scene, "Far", 10);
    nearNode->setVisible(false);
    Vector4f point {};
    // The hidden node stands in front at x = 5 and would win if it were tested. The normal is left
    // out here, and the last ray of this group leaves out the point as well.
    EXPECT_EQ(scene.rayCastIntersect({ 0, 0, 0, 1 }, { 1, 0, 0, 0 }, &point), farNode);
    EXPECT_LT(point.x, 10);
    EXPECT_GT(point.x, 9);
    EXPECT_EQ(scene.rayCastIntersect({ 0, 0, 0, 1 }, { 0, 1, 0, 0 }), nullptr);

    // Children are reached through their parent's box, and a start inside it counts.
    auto* child = farNode->addNewChild<BaseSceneObject>();
    // The position is relative to the parent at x = 10, so the child stands at (10, 3, 0) in the
    // world. The ray coming down from y = 6 meets it before the parent's own sphere around y = 0.
    child->position().setY(3);
    EXPECT_EQ(scene.rayCastIntersect({ 10, 6, 0, 1 }, { 0, -1, 0, 0 }, &point), child);
    EXPECT_NEAR(point.y, 3 + vectorLength(child->axisAlignedDimensions()), 1e-4f);
}

TEST(Scene, CubeMapsFollowTheLightInTheFirstSlot)
{
    engine::testing::RecordingGl driver;
    driver.integers[GL_MAX_TEXTURE_SIZE] = 4096;
    engine::testing::FakeContext context;
    context.createContext(nullptr);
    context.activate();
    registerTestClasses();
    Texture texture;
    texture.setImageClassName("TGLBlankImage");
    // The cast is valid only because the class name set just before made the image a BlankImage;
    // another name there would make it undefined behaviour.
    static_cast<BlankImage&>(texture.image()).setCubeMap(true);
    texture.setDisabled(false);
    texture.setMappingMode(TextureMappingMode::CubeMapLight0);

    Scene scene;
    RenderContextInfo rci;
    rci.scene = &scene;
    // Without a light in slot 0 there is nothing to follow, so no matrix is loaded.
    texture.apply(rci);
    EXPECT_TRUE(driver.loadedMatrices.empty());
    texture.unApply(rci);

    scene.objects().addNewChild<LightSource>();
    // The record is emptied so that only the matrix loaded by the next apply is counted.
    driver.loadedMatrices.clear();
    texture.apply(rci);
    EXPECT_EQ(driver.loadedMatrices.size(), 1u);
    texture.unApply(rci);
    // GL objects can be deleted only while their context is current, so the handles go before the
    // context is deactivated.
    texture.destroyHandles();
    context.deactivate();
}

TEST(Scene, CameraDestroyedLeavesTheBufferWithoutCamera)
{
    // Held by pointer so that the scene can be destroyed in mid-test while the buffer lives on.
    auto scene = std::make_unique<Scene>();
    auto* camera = scene->objects().addNewChild<Camera>();
    SceneBuffer buffer;
    buffer.setCamera(camera);
    ASSERT_EQ(buffer.camera(), camera);
    delete camera;
    EXPECT_EQ(buffer.camera(), nullptr);

    // The same when the whole scene goes.
    buffer.setCamera(scene->objects().addNewChild<Camera>());
    scene->addBuffer(buffer);
    scene.reset();
    EXPECT_EQ(buffer.camera(), nullptr);
    buffer.render();
}

// The names of the nodes in the order they go.
std::vector<std::string>& goneNodes()
{
    // One list serves the whole program, so a test clears it right before the deletions it wants
    // to observe.
    static std::vector<std::string> names;
    return names;
}

template <typename Node>
class RecordedNode : public Node {
public:
    RecordedNode(tk::Component* owner, const std::string& name) : Node(owner) { this->setName(name); }
    // A derived destructor body runs before that of its base, so a node's name is noted before the
    // base destructor frees its children.
    ~RecordedNode() override { goneNodes().push_back(this->name()); }
};

template <typename Node>
Node* addRecorded(BaseSceneObject& parent, const std::string& name)
{
    // The constructor argument sets the owner, while addChild puts the node into the tree.
    auto* node = new RecordedNode<Node>(&parent, name);
    parent.addChild(node);
    return node;
}

// A camera inside a deleted subtree goes first, while the tree around it still stands; its
// children move up to its parent and go with the rest.
TEST(Scene, DeletingChildrenFreesTheCamerasFirstAndKeepsTheirChildren)
{
    Scene scene;
    BaseSceneObject& root = scene.objects();
    auto* arm = addRecorded<BaseSceneObject>(root, "Arm");
    auto* eye = addRecorded<Camera>(*arm, "Eye");
    auto* backdrop = addRecorded<BaseSceneObject>(*eye, "Backdrop");
    addRecorded<BaseSceneObject>(root, "Base");
    BaseSceneObject* parentWhenAdded = nullptr;
    // Set only after Backdrop was first added, so the handler records just the later move up to
    // Arm.
    backdrop->onAddedToParent = [&](tk::Persistent*) { parentWhenAdded = backdrop->parent(); };
    SceneBuffer buffer;
    buffer.setCamera(eye);
    scene.addBuffer(buffer);
    goneNodes().clear();

    root.deleteChildren();
    EXPECT_EQ(parentWhenAdded, arm) << "the camera's child moved up before the camera went";
    // Eye goes first and leaves Backdrop to Arm. The root's children then go from the last to the
    // first: Base, then Arm, which notes its own name before Backdrop goes with it.
    EXPECT_EQ(goneNodes(), (std::vector<std::string> { "Eye", "Base", "Arm", "Backdrop" }));
    EXPECT_EQ(root.count(), 0);
    EXPECT_EQ(buffer.camera(), nullptr);
    // Losing its camera has also taken the buffer off the scene's list.
    EXPECT_TRUE(scene.buffers().empty());
    buffer.render();

    // Freeing a node frees the cameras below it before the rest of its subtree.
    auto* holder = addRecorded<BaseSceneObject>(root, "Holder");
    auto* deep = addRecorded<BaseSceneObject>(*holder, "Deep");
    addRecorded<Camera>(*addRecorded<BaseSceneObject>(*deep, "Deeper"), "Spy");
    addRecorded<BaseSceneObject>(*deep, "Last");
    goneNodes().clear();
    // Deep notes its name first, then the camera Spy goes although it sits a level further down,
    // and then the children from the last: Last, Deeper.
    delete deep;
    EXPECT_EQ(goneNodes(), (std::vector<std::string> { "Deep", "Spy", "Last", "Deeper" }));
    EXPECT_EQ(holder->count(), 0);
}

// A scene read from a stream of its own binds its stored event handlers to the form that owns
// it; the reader's root is the scene again afterwards, also when the read fails.
TEST(Scene, ReadingAStreamResolvesHandlersAgainstTheOwningForm)
{
    // The stream names its classes as text, so they must be registered before anything is read.
    registerSceneClasses();
    tk::Component form;
    form.setName("MainForm");
    // The form owns the scene and frees it, so nothing deletes it here.
    auto* scene = new Scene(&form);
    int sceneSteps = 0;
    int cubeSteps = 0;
    // The published name is what an OnProgress line in the stream refers to. The scene has no such
    // handlers itself; they are found through its owner.
    form.publishHandler("SceneProgress", Scene::ProgressEvent::Function([&](tk::Persistent*, double, double) { ++sceneSteps; }));
    form.publishHandler(
        "CubeProgress", BaseSceneObject::ProgressEvent::Function([&](tk::Persistent*, double, double) { ++cubeSteps; }));

    const auto read = [&](const std::string& text) {
        tk::MemoryStream textStream(text);
        tk::MemoryStream binary;
        tk::objectTextToBinary(textStream, binary);
        // Writing leaves the position at the end of the stream, so it goes back to the start for
        // the reader.
        binary.setPosition(0);
        tk::Reader reader(binary);
        try {
            reader.readRootComponent(scene);
        } catch (...) {
            // The root is checked on the failing path too, then the exception goes on so that the
            // caller's EXPECT_THROW sees it.
            EXPECT_EQ(reader.root(), scene);
            throw;
        }
        EXPECT_EQ(reader.root(), scene);
    };
    read("object Scene: TGL3DScene\n"
         "  OnProgress = SceneProgress\n"
         "  object Cube: TGLDummyCube\n"
         "    OnProgress = CubeProgress\n"
         "  end\n"
         "end\n");
    ASSERT_EQ(scene->objects().count(), 1);
    // A single step must run both handlers, the scene's own and the one of the cube inside it.
    scene->progress(0.1, 0.1);
    EXPECT_EQ(sceneSteps, 1);
    EXPECT_EQ(cubeSteps, 1);

    EXPECT_THROW(read("object Scene: TGL3DScene\n"
                      "  object Broken: TNoSuchSceneObject\n"
                      "  end\n"
                      "end\n"),
        tk::Exception);
}

} // namespace
} // namespace engine::test
