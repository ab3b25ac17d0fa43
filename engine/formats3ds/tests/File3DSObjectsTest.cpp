/*
 * Builds 3DS node, light and camera objects inside mesh object lists, feeds them hand-made
 * key-framer records and checks where a frame puts them. Node tests read the resulting matrix,
 * which combines an object's own tracks, its reference transform and its chain of parents. Light
 * and camera tests follow the scene objects that loading creates, first with the record's values
 * and then with the tracks' values once animation is switched on. The streaming tests write a
 * list, rewind, read it into another list and set a frame before checking the links restored from
 * names. The import options are shared global state, so each test starts from and leaves behind
 * the defaults.
 */
#include "engine/formats3ds/import/File3DSCameraObject.h"
#include "engine/formats3ds/import/File3DSLightObject.h"
#include "engine/formats3ds/import/File3DSMeshObject.h"

#include "engine/core/math/BoundingBox.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/objects/BinaryReader.h"
#include "engine/core/objects/BinaryWriter.h"
#include "engine/formats3ds/import/File3DSCamera.h"
#include "engine/formats3ds/import/File3DSLight.h"
#include "engine/formats3ds/import/Formats3DSClasses.h"
#include "engine/formats3ds/import/Import3DSOptions.h"
#include "engine/formats3ds/reader/Light3DS.h"
#include "engine/meshes/Actor.h"
#include "engine/meshes/FreeForm.h"
#include "engine/scene/DummyCube.h"
#include "toolkit/base/MemoryStream.h"

#include "MathExpectations.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace engine {
namespace {

constexpr float halfPi = std::numbers::pi_v<float> / 2;

class File3DSObjects : public ::testing::Test {
protected:
    // Tests switch `animate` on in options that outlive them, so the reset runs on both sides;
    // otherwise the tests that expect animation to be off would depend on the order of running.
    void SetUp() override
    {
        registerFormats3DSClasses();
        import3DSOptions() = {};
    }
    void TearDown() override { import3DSOptions() = {}; }
};

// Keys and values are parallel lists: the value at an index belongs to the key at the same index,
// so both must grow together. Only the key's time is given; its other fields keep their defaults.
MotionTrack3DS<Point3DS> pointTrack(std::initializer_list<std::pair<int, Point3DS>> keys)
{
    MotionTrack3DS<Point3DS> track;
    for (const auto& [frame, value] : keys) {
        track.keys.push_back({ .time = frame });
        track.values.push_back(value);
    }
    return track;
}

// A node of the list with a position track and, when given, a rotation key at frame 0.
File3DSMeshObject& addNode(MeshObjectList& list, const std::string& name, Point3DS position,
    const std::string& parent = {}, float zTurn = 0)
{
    // The list given to the constructor takes the node in, so its index there is the order of
    // creation and the tests don't delete it themselves.
    auto* node = new File3DSMeshObject(&list);
    node->setName(name);
    KFMesh3DS motion;
    motion.parentStr = parent;
    // The same position at frames 0 and 10 keeps the node still between them, so a test may set
    // frame 5 and still reckon with `position`.
    motion.pos = pointTrack({ { 0, position }, { 10, position } });
    // Without a turn the rotation track stays empty, which covers nodes that have position keys
    // alone.
    if (zTurn != 0) {
        motion.rot.keys.push_back({ .time = 0 });
        // The angle in radians comes first, then the axis, here z.
        motion.rot.values.push_back({ zTurn, 0, 0, 1 });
    }
    node->loadAnimation(motion);
    return *node;
}

// The order of the transforms shows in the numbers: the child's (1, 0, 0) is turned a quarter by
// the root to one unit along y, then moved by (10, 0, 0). Moving before turning would put it 11
// units out along y instead.
TEST_F(File3DSObjects, AChildIsPlacedByItsOwnTracksThenByItsParents)
{
    import3DSOptions().animate = true;
    MeshObjectList list;
    File3DSMeshObject& root = addNode(list, "root", { 10, 0, 0 }, {}, halfPi);
    File3DSMeshObject& child = addNode(list, "child", { 1, 0, 0 });
    KFMesh3DS motion;
    motion.parentStr = "root";
    motion.pos = pointTrack({ { 0, { 1, 0, 0 } } });
    // This second load replaces the track and the empty parent name that `addNode` gave; were the
    // tracks added up, the child would stand at 2 instead of 1 before its parent is applied.
    child.loadAnimation(motion);
    EXPECT_EQ(child.parent(), &root);
    // Frame 5 lies past the single key of the child's position and of the root's rotation, so
    // those last values must hold.
    child.setFrame(5);
    const Vector3f turned = transformPoint(Vector3f { 1, 0, 0 }, createAxisAngleRotationMatrix({ 0, 0, 1 }, halfPi));
    EXPECT_TRUE(isNear(child.animationTransform().modelMatrix.w.xyz(), turned + Vector3f { 10, 0, 0 }, 1e-5f));
}

// The list holds three objects, so three transforms are applied, the node's own included. For
// `first` that is (1, 0, 0) + (0, 1, 0) + (1, 0, 0) = (2, 1, 0); for `lonely`, its own parent, it
// is three times (0, 0, 1). Without the bound neither walk would end.
TEST_F(File3DSObjects, AParentCycleEndsAfterAsManyStepsAsTheListHasObjects)
{
    import3DSOptions().animate = true;
    MeshObjectList list;
    File3DSMeshObject& first = addNode(list, "first", { 1, 0, 0 });
    File3DSMeshObject& second = addNode(list, "second", { 0, 1, 0 });
    File3DSMeshObject& lonely = addNode(list, "lonely", { 0, 0, 1 });
    first.setParent(&second);
    second.setParent(&first);
    lonely.setParent(&lonely);
    first.setFrame(0);
    lonely.setFrame(0);
    EXPECT_TRUE(isNear(first.animationTransform().modelMatrix.w.xyz(), Vector3f { 2, 1, 0 }));
    EXPECT_TRUE(isNear(lonely.animationTransform().modelMatrix.w.xyz(), Vector3f { 0, 0, 3 }));
}

TEST_F(File3DSObjects, AParentOfAnotherClassOrThatGoesAwayIsNoParent)
{
    import3DSOptions().animate = true;
    MeshObjectList list;
    (new MeshObject(&list))->setName("plain");
    // The name matches an object in the list, but a plain mesh object has no tracks to follow, so
    // the lookup must give no parent.
    File3DSMeshObject& child = addNode(list, "child", { 1, 0, 0 }, "plain");
    EXPECT_EQ(child.parent(), nullptr);
    auto* parent = &addNode(list, "parent", { 5, 0, 0 });
    child.setParent(parent);
    // The child was linked by pointer. It has to drop that link when the parent dies, or the next
    // frame would read freed memory; with no parent left it stays at its own (1, 0, 0) instead of
    // (6, 0, 0).
    delete parent;
    EXPECT_EQ(child.parent(), nullptr);
    child.setFrame(0);
    EXPECT_TRUE(isNear(child.animationTransform().modelMatrix.w.xyz(), Vector3f { 1, 0, 0 }));
}

TEST_F(File3DSObjects, StreamsKeepTracksReferenceAndParentNamesOfSixtyFourCharacters)
{
    import3DSOptions().animate = true;
    const std::string longName(40, 'p');
    // 66 characters, but 72 bytes in UTF-8, where each Cyrillic letter takes two. Cutting at 64
    // characters keeps four of these letters; cutting at 64 bytes would keep two.
    const std::string tooLong = std::string(60, 'q') + "ЖЖЖЖЖЖ";
    // The order in which objects are added matters, as the checks after reading address them by
    // index: 0 is the long-named parent, 1 its child, 2 the orphan, 3 the over-long name, 4 the
    // node naming it as parent, 5 the node without keys.
    MeshObjectList list;
    addNode(list, longName, { 10, 0, 0 });
    File3DSMeshObject& child = addNode(list, "child", { 1, 0, 0 }, longName);
    child.referenceTransform().modelMatrix.w = { 0, 3, 0, 1 };
    addNode(list, "orphan", { 0, 0, 0 }).setParent(nullptr);
    (new File3DSMeshObject(&list))->setName(tooLong);
    addNode(list, "cut", { 0, 0, 0 }, tooLong);
    // Last in the stream: a node whose three tracks have no keys.
    (new File3DSMeshObject(&list))->loadAnimation(KFMesh3DS {});

    tk::MemoryStream stream;
    BinaryWriter writer(stream);
    list.writeToFiler(writer);
    // Writing leaves the position at the end, so the stream is rewound before it is read.
    stream.setPosition(0);
    BinaryReader reader(stream);
    MeshObjectList read;
    read.readFromFiler(reader);
    ASSERT_EQ(read.count(), 6);
    // Tracks without keys are stored too and come back as three entries, not as an empty list.
    EXPECT_EQ(dynamic_cast<File3DSMeshObject&>(*read.meshObject(5)).animList().count(), 3);
    auto& readChild = dynamic_cast<File3DSMeshObject&>(*read.meshObject(1));
    EXPECT_EQ(readChild.parentName(), longName);
    readChild.setFrame(0);
    // The parent must be the object of the list just read, found by its name, and not the one in
    // the source list.
    EXPECT_EQ(readChild.parent(), read.meshObject(0));
    // Three parts add up here: the child's track (1, 0, 0), its reference transform (0, 3, 0) and
    // the parent's (10, 0, 0).
    EXPECT_TRUE(isNear(readChild.animationTransform().modelMatrix.w.xyz(), Vector3f { 11, 3, 0 }));
    EXPECT_EQ(dynamic_cast<File3DSMeshObject&>(*read.meshObject(2)).parentName(), "");
    // Names are cut at 64 characters, not inside one.
    EXPECT_EQ(dynamic_cast<File3DSMeshObject&>(*read.meshObject(4)).parentName(), std::string(60, 'q') + "ЖЖЖЖ");
}

// The node is turned by 45 degrees so that turned and unturned results differ clearly.
TEST_F(File3DSObjects, ExtentsAndTrianglesFollowTheTransformUnlessStatic)
{
    import3DSOptions().animate = true;
    MeshObjectList list;
    File3DSMeshObject& node = addNode(list, "box", { 0, 0, 0 }, {}, halfPi / 2);
    for (const Vector3f& corner : { Vector3f { 0, 0, 0 }, Vector3f { 2, 1, 1 }, Vector3f { 2, 0, 0 } })
        node.vertices().add(corner);
    node.setFrame(0);
    // Expected values come from turning the box of the raw vertices, (0, 0, 0) to (2, 1, 1), with
    // the node's own matrix.
    Aabb expected { { 0, 0, 0 }, { 2, 1, 1 } };
    transformAabb(expected, node.animationTransform().modelMatrix);
    const Aabb box = node.extents();
    EXPECT_TRUE(isNear(box.min, expected.min, 1e-5f));
    EXPECT_TRUE(isNear(box.max, expected.max, 1e-5f));
    EXPECT_LT(box.min.x, box.max.x);
    const auto triangles = node.extractTriangles();
    // Three vertices make one triangle, so the list holds three points and index 2 is the third
    // corner.
    ASSERT_EQ(triangles->count(), 3);
    EXPECT_TRUE(isNear(triangles->get(2), transformPoint(Vector3f { 2, 0, 0 }, node.animationTransform().modelMatrix)));

    // The matrix set by the frame is still there; a static node leaves it out and reports its raw
    // vertices.
    node.setStatic(true);
    EXPECT_TRUE(isNear(node.extents().max, Vector3f { 2, 1, 1 }));
    EXPECT_TRUE(isNear(node.extractTriangles()->get(2), Vector3f { 2, 0, 0 }));
}

// The node has to live in the actor's own list, since the actor's animation mode decides which way
// `lerp` goes.
TEST_F(File3DSObjects, AnActorPlayingBackwardsSetsTheFrameBeforeTheTarget)
{
    import3DSOptions().animate = true;
    Actor actor;
    File3DSMeshObject& node = addNode(actor.meshObjects(), "node", { 0, 0, 0 });
    KFMesh3DS motion;
    // Position x equals the frame number, so the matrix shows directly which frame was set.
    motion.pos = pointTrack({ { 0, { 0, 0, 0 } }, { 10, { 10, 0, 0 } } });
    node.loadAnimation(motion);
    // Forwards, a quarter of the way from 3 to 4 gives 3.25. Backwards, the same call moves away
    // from frame 4: 3 - 0.25 = 2.75.
    node.lerp(3, 4, 0.25f);
    EXPECT_NEAR(node.animationTransform().modelMatrix.w.x, 3.25f, 1e-5f);
    actor.setAnimationMode(ActorAnimationMode::LoopBackward);
    node.lerp(3, 4, 0.25f);
    EXPECT_NEAR(node.animationTransform().modelMatrix.w.x, 2.75f, 1e-5f);
    // The mode is still backward here, but a direct jump to a frame takes no notice of it.
    node.morphTo(7);
    EXPECT_NEAR(node.animationTransform().modelMatrix.w.x, 7, 1e-5f);
}

Light3DS lampRecord()
{
    // The spot defaults also supply the `spot` part, which is dereferenced below.
    Light3DS lamp = Light3DS::spotDefaults();
    lamp.nameStr = "Lamp";
    lamp.pos = { 1, 2, 3 };
    lamp.color = { 0.5f, 0.25f, 1 };
    lamp.multiplier = 2;
    // Ten units from the lamp along -z, which gives the unit direction (0, 0, -1).
    lamp.spot->target = { 1, 2, -7 };
    // The record holds full cone angles and the light half ones, so 60 and 40 become 30 and 20.
    lamp.spot->fallOff = 60;
    lamp.spot->hotspot = 40;
    return lamp;
}

// The values differ from those in `lampRecord`, so a check can tell which of the two a light
// shows.
KFSpot3DS lampMotion()
{
    KFSpot3DS motion;
    motion.pos = pointTrack({ { 0, { 5, 5, 5 } } });
    motion.color.keys.push_back({ .time = 0 });
    motion.color.values.push_back({ 0, 1, 0 });
    return motion;
}

TEST_F(File3DSObjects, LightsKeepTheFilesValuesWhileAnimationIsOff)
{
    FreeForm mesh;
    auto* object = new File3DSSpotLightObject(&mesh.meshObjects());
    object->loadData(mesh, lampRecord());
    // Loading the tracks while animation is off must not touch the light; they are kept for later
    // frames.
    object->loadAnimation(lampMotion());
    File3DSLight* light = object->light();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->parent(), &mesh);
    EXPECT_EQ(light->name(), "Lamp");
    EXPECT_EQ(object->name(), "Lamp");
    EXPECT_EQ(light->lightStyle(), LightStyle::Spot);
    EXPECT_TRUE(isNear(light->position().asAffineVector(), Vector3f { 1, 2, 3 }));
    // Diffuse is the colour times the multiplier of 2 and isn't clamped, so blue reaches 2.
    // Specular takes the colour without the multiplier.
    EXPECT_TRUE(isNear(light->diffuse().color(), Vector4f { 1, 0.5f, 2, 0 }));
    EXPECT_TRUE(isNear(light->specular().color(), Vector4f { 0.5f, 0.25f, 1, 0 }));
    EXPECT_TRUE(isNear(light->spotDirection().asVector(), Vector4f { 0, 0, -1, 0 }));
    EXPECT_EQ(light->spotCutOff(), 30);
    EXPECT_EQ(light->hotSpot(), 20);

    // The option is read when a frame is set, so switching it on after loading is enough to make
    // the stored tracks count.
    import3DSOptions().animate = true;
    object->setFrame(0);
    EXPECT_TRUE(isNear(light->position().asAffineVector(), Vector3f { 5, 5, 5 }));
    // The animated colour is used as it stands: with the multiplier, green would be 2.
    EXPECT_TRUE(isNear(light->diffuse().color(), Vector4f { 0, 1, 0, 0 }));
}

TEST_F(File3DSObjects, CamerasKeepTheFilesValuesWhileAnimationIsOff)
{
    FreeForm mesh;
    auto* object = new File3DSCameraObject(&mesh.meshObjects());
    Camera3DS record = Camera3DS::defaults();
    record.nameStr = "View";
    record.position = { 0, -100, 50 };
    record.target = { 0, 0, 10 };
    record.roll = 5;
    record.fov = 48;
    object->loadData(mesh, record);
    KFCamera3DS motion;
    motion.pos = pointTrack({ { 0, { 1, 1, 1 } } });
    motion.tPos = pointTrack({ { 0, { 2, 2, 2 } } });
    object->loadAnimation(motion);
    File3DSCamera* camera = object->camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->parent(), &mesh);
    // The target is a scene object of its own, so the position and aim of the camera can be moved
    // by separate tracks.
    EXPECT_EQ(camera->targetObject(), object->target());
    EXPECT_TRUE(isNear(camera->position().asAffineVector(), Vector3f { 0, -100, 50 }));
    EXPECT_TRUE(isNear(object->target()->position().asAffineVector(), Vector3f { 0, 0, 10 }));
    EXPECT_EQ(camera->rollAngle(), 5);
    // The record's `fov` goes into the focal length unchanged.
    EXPECT_EQ(camera->focalLength(), 48);

    import3DSOptions().animate = true;
    object->setFrame(0);
    EXPECT_TRUE(isNear(camera->position().asAffineVector(), Vector3f { 1, 1, 1 }));
    EXPECT_TRUE(isNear(object->target()->position().asAffineVector(), Vector3f { 2, 2, 2 }));
    // The motion has no roll keys, and an empty roll track gives 0 instead of keeping the record's
    // 5.
    EXPECT_EQ(camera->rollAngle(), 0);
}

TEST_F(File3DSObjects, ReadLightsAndCamerasTakeTheirNamesakesFromTheMesh)
{
    FreeForm source;
    auto* lamp = new File3DSSpotLightObject(&source.meshObjects());
    lamp->loadData(source, lampRecord());
    auto* view = new File3DSCameraObject(&source.meshObjects());
    Camera3DS record = Camera3DS::defaults();
    record.nameStr = "View";
    view->loadData(source, record);
    tk::MemoryStream written;
    BinaryWriter writer(written);
    source.meshObjects().writeToFiler(writer);
    // Read and written again before any frame is set, the objects still name their namesakes.
    written.setPosition(0);
    BinaryReader relayReader(written);
    // A bare list has no mesh whose children could be searched, so the names must survive in the
    // objects themselves to be written again.
    MeshObjectList relay;
    relay.readFromFiler(relayReader);
    tk::MemoryStream stream;
    BinaryWriter relayWriter(stream);
    relay.writeToFiler(relayWriter);

    FreeForm target;
    // The light and camera are in the mesh before the list is read, and under the names the stored
    // objects carry.
    auto* sceneLight = new File3DSLight;
    sceneLight->setName("Lamp");
    sceneLight->moveTo(&target);
    auto* sceneCamera = new File3DSCamera;
    sceneCamera->setName("View");
    sceneCamera->moveTo(&target);
    stream.setPosition(0);
    BinaryReader reader(stream);
    target.meshObjects().readFromFiler(reader);
    ASSERT_EQ(target.meshObjects().count(), 2);
    auto& readLamp = dynamic_cast<File3DSSpotLightObject&>(*target.meshObjects().meshObject(0));
    auto& readView = dynamic_cast<File3DSCameraObject&>(*target.meshObjects().meshObject(1));
    // Animation is off, yet setting a frame still links each object to its namesake, so the link
    // doesn't hang on that option.
    readLamp.setFrame(0);
    readView.setFrame(0);
    EXPECT_EQ(readLamp.light(), sceneLight);
    EXPECT_EQ(readView.camera(), sceneCamera);
    // A light the scene frees is forgotten, not freed twice.
    target.deleteChildren();
    EXPECT_EQ(readLamp.light(), nullptr);
    EXPECT_EQ(readView.camera(), nullptr);
    // A frame set after the light is gone, with no namesake left to find, must pass without a
    // light.
    readLamp.setFrame(1);
}

} // namespace
} // namespace engine
