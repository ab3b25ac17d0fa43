// The render traversal against the recording GL: sort orders, culling, display-list
// compiles, the material passes, the axes and the special objects.

#include "TestScene.h"

#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/testing/FakeContext.h"
#include "engine/core/testing/RecordingGl.h"
#include "engine/scene/CustomSceneObject.h"
#include "engine/scene/ImmaterialSceneObject.h"
#include "engine/scene/Plane.h"
#include "engine/scene/ProxyObject.h"
#include "engine/scene/RenderPoint.h"
#include "engine/textures/AbstractLibMaterial.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

using engine::testing::FakeContext;
using engine::testing::RecordingGl;

// One list is shared by every logging object and lives as long as the program, so the fixture and
// render() empty it before use. Otherwise names from an earlier test or frame would show up in the
// comparison.
std::vector<std::string>& drawn()
{
    static std::vector<std::string> names;
    return names;
}

// A drawable that logs its name each time its commands are built; it draws directly unless a
// test gives it a display list.
class LoggingObject : public SceneObject {
public:
    explicit LoggingObject(tk::Component* owner = nullptr) : SceneObject(owner)
    {
        setObjectStyle({ ObjectStyle::DirectDraw });
    }
    void buildList(RenderContextInfo&) override
    {
        // Counting and logging come before the throw, so a failed build counts as a build too.
        ++builds;
        drawn().push_back(name());
        if (failBuild)
            throw tk::Exception("build failed");
    }
    bool blended() const override { return blend; }

    int builds { 0 };
    bool blend { false };
    bool failBuild { false };
};

// A library material that asks for `extraPasses` more passes.
class MultiPassMaterial : public AbstractLibMaterial {
public:
    MultiPassMaterial() : AbstractLibMaterial(nullptr) { setName("passes"); }
    void apply(RenderContextInfo&) override { ++applied; }
    // The count is compared before it is raised. With extraPasses 2 the calls see 0, 1 and 2 and
    // return true, true and false: two more passes, three calls. The count isn't reset between
    // frames, so a later frame gets a single pass.
    bool unApply(RenderContextInfo&) override { return unapplied++ < extraPasses; }

    int extraPasses { 0 };
    int applied { 0 };
    int unapplied { 0 };
};

// Sets up a traversal without a window: a fake context is made current, and the render info
// borrows its state cache and transformation, so tests can read matrices and list state from
// either side. The defaults put the camera at the origin with culling off. Tests change m_rci or
// the tree and then call render().
class RenderTest : public ::testing::Test {
protected:
    RenderTest()
    {
        registerTestClasses();
        // The context has to exist and be current before objects are rendered through the state it
        // lends to m_rci.
        m_context.createContext(nullptr);
        m_context.activate();
        m_rci.glStates = &m_context.glStates();
        m_rci.pipelineTransformation = &m_context.pipelineTransformation();
        m_rci.objectsSorting = ObjectsSorting::RenderBlendedLast;
        m_rci.visibilityCulling = VisibilityCulling::None;
        m_rci.cameraPosition = Vector4f::nullPoint();
        m_rci.bufferDepthTest = true;
        m_rci.clipping.nearClippingDistance = 1;
        // Near and far lie 10 apart, which is the axis length the axes test looks for.
        m_rci.clipping.farClippingDistance = 11;
        drawn().clear();
    }
    ~RenderTest() override
    {
        // The children go while the context is still current. Left to the member destructors, they
        // would be deleted after the deactivation below.
        m_root.deleteChildren();
        m_context.deactivate();
    }

    // The object is owned by m_root whatever its parent in the tree. It is added as the last
    // child, so the order of the calls is the unsorted drawing order. The z is relative to the
    // parent.
    template <typename T = LoggingObject>
    T* add(BaseSceneObject* parent, const std::string& name, float z = 0)
    {
        auto* object = new T(&m_root);
        object->setName(name);
        object->position().setPoint(0, 0, z);
        parent->addChild(object);
        return object;
    }

    // A view volume of x in -10..10, nearly unbounded in y and z.
    void limitViewToSlab()
    {
        // Each plane holds a normal and an offset, and a point is inside where normal times point
        // plus offset is not negative. For x = 50 the right plane gives -50 + 10 = -40: outside by
        // 40.
        Frustum& frustum = m_rci.clipping.frustum;
        frustum.leftPlane = { 1, 0, 0, 10 };
        frustum.rightPlane = { -1, 0, 0, 10 };
        frustum.topPlane = { 0, -1, 0, 1000 };
        frustum.bottomPlane = { 0, 1, 0, 1000 };
        frustum.nearPlane = { 0, 0, 1, 1000 };
        frustum.farPlane = { 0, 0, -1, 1000 };
    }

    // Names are cleared for each frame, but the driver's calls are not: tests that count calls
    // either clear the driver themselves or compare with an earlier count.
    void render()
    {
        drawn().clear();
        m_root.render(m_rci);
    }

    RecordingGl m_driver;
    FakeContext m_context;
    RenderContextInfo m_rci;
    // Declared before the tree: a material still linked to it is told when its object goes.
    MultiPassMaterial m_passes;
    BaseSceneObject m_root;
};

// The camera is at the origin, so z 2, 1 and 3 give the squared distances in the names. They are
// added out of order, so that unsorted, nearest-first and farthest-first drawing each give a
// different result.
TEST_F(RenderTest, SortModesOrderTheChildrenByTheirDistanceToTheCamera)
{
    add(&m_root, "d4", 2);
    add(&m_root, "d1", 1);
    add(&m_root, "d9", 3);
    struct Case {
        ObjectsSorting sorting;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        { ObjectsSorting::RenderFarthestFirst, { "d9", "d4", "d1" } },
        { ObjectsSorting::RenderNearestFirst, { "d1", "d4", "d9" } },
        { ObjectsSorting::None, { "d4", "d1", "d9" } },
    };
    for (const Case& c : cases) {
        m_rci.objectsSorting = c.sorting;
        render();
        EXPECT_EQ(drawn(), c.order);
        EXPECT_EQ(m_rci.objectsSorting, c.sorting) << "restored";
    }
    // The first child is d4. Once blended it moves behind the opaque objects, which keep their
    // order in the tree.
    static_cast<LoggingObject*>(m_root.child(0))->blend = true;
    m_rci.objectsSorting = ObjectsSorting::RenderBlendedLast;
    render();
    EXPECT_EQ(drawn(), (std::vector<std::string> { "d1", "d9", "d4" }));
    // Child 1 is still d1, because sorting a frame does not reorder the tree itself. Hiding it
    // leaves the other two in place.
    m_root.child(1)->setVisible(false);
    render();
    EXPECT_EQ(drawn(), (std::vector<std::string> { "d9", "d4" }));
}

// The group sits at z 5, so its children are at 9 and 1 from the camera. Nearest-first would draw
// "near" before "far"; the group's own None keeps the order they were added in, while the root
// level still follows the render info and draws "other" before the group.
TEST_F(RenderTest, ALevelMaySetItsOwnSortingAndASingleChildIsNeverSorted)
{
    LoggingObject* group = add(&m_root, "group", 5);
    add(group, "far", 4);
    add(group, "near", -4);
    add(&m_root, "other", 1);
    group->setObjectsSorting(ObjectsSorting::None);
    m_rci.objectsSorting = ObjectsSorting::RenderNearestFirst;
    render();
    EXPECT_EQ(drawn(), (std::vector<std::string> { "other", "group", "far", "near" }));

    BaseSceneObject single;
    auto* only = new LoggingObject(&single);
    only->setName("only");
    single.addChild(only);
    // Inherited at the top has nothing to inherit from. One child needs no order and is drawn all
    // the same, but m_root has several and must choose one, which ends in the assertion below.
    m_rci.objectsSorting = ObjectsSorting::Inherited;
    drawn().clear();
    single.render(m_rci);
    EXPECT_EQ(drawn(), (std::vector<std::string> { "only" }));
    m_root.addChild(only);
    EXPECT_THROW(m_root.render(m_rci), tk::AssertionFailed);
}

// The outside object stands at x 50, beyond the slab, and its child at -50 relative to it, so at
// world x 0. This separates the modes: testing objects singly drops the parent and keeps the
// child, while testing whole subtrees has to keep or drop both.
TEST_F(RenderTest, HierarchicalCullingTakesTheSubtreeObjectBasedOnlyTheObject)
{
    limitViewToSlab();
    LoggingObject* outside = add(&m_root, "outside");
    outside->position().setPoint(50, 0, 0);
    LoggingObject* inner = add(outside, "inner");
    inner->position().setPoint(-50, 0, 0);
    add(&m_root, "moved")->position().setPoint(3, 0, 0);

    m_rci.visibilityCulling = VisibilityCulling::ObjectBased;
    render();
    EXPECT_EQ(drawn(), (std::vector<std::string> { "inner", "moved" }));
    // The root's own setting takes precedence over the render info's ObjectBased for this level
    // and below. The last check makes sure the render info gets its value back.
    m_root.setVisibilityCulling(VisibilityCulling::Hierarchical);
    render();
    // The outside object's box holds its child at the origin: the subtree is drawn.
    EXPECT_EQ(drawn(), (std::vector<std::string> { "outside", "inner", "moved" }));
    // Now the child is at world x 50 as well, so the subtree's box lies wholly outside and both
    // are skipped.
    inner->position().setPoint(0, 0, 0);
    render();
    EXPECT_EQ(drawn(), (std::vector<std::string> { "moved" }));
    // Never culled itself; its child is culled on its own.
    outside->setObjectStyle({ ObjectStyle::DirectDraw, ObjectStyle::NoVisibilityCulling });
    render();
    EXPECT_EQ(drawn(), (std::vector<std::string> { "outside", "moved" }));
    EXPECT_EQ(m_rci.visibilityCulling, VisibilityCulling::ObjectBased) << "restored";
}

// Guards the bounding box that culling uses for a subtree: a change of shape, and not just of
// position, has to reach it.
TEST_F(RenderTest, HierarchicalCullingSeesAShapeGrownIntoTheView)
{
    limitViewToSlab();
    m_root.setVisibilityCulling(VisibilityCulling::Hierarchical);
    auto* plane = add<Plane>(&m_root, "plane");
    plane->position().setPoint(50, 0, 0);
    render();
    EXPECT_EQ(m_driver.count("begin"), 0) << "culled";
    // Wide enough to reach into the view from where it stands; drawn directly, it never
    // compiles a list.
    plane->setWidth(120);
    m_driver.clear();
    render();
    // Half of the new width is 60, so from x 50 the plane reaches back to -10 and crosses the
    // slab. With a box kept from the first frame it would still be culled.
    EXPECT_EQ(m_driver.count("begin"), 1);
}

// Counts builds and list calls over a run of frames: the first compiles, the next replays, a
// structure change compiles again. A build that throws must leave neither an open list nor a
// raised matrix stack behind.
TEST_F(RenderTest, AListIsCompiledOncePerStructureChangeAndEndsEvenWhenBuildingFails)
{
    LoggingObject* object = add(&m_root, "cube");
    // An empty style takes DirectDraw away, so the object is drawn through a display list.
    object->setObjectStyle({});
    render();
    const int compiled = m_driver.count("newList");
    render();
    EXPECT_EQ(object->builds, 1);
    EXPECT_EQ(m_driver.count("newList"), compiled);
    EXPECT_GE(m_driver.count("callList"), 2);
    object->position().setPoint(1, 2, 3);
    render();
    EXPECT_EQ(object->builds, 1) << "a transformation never recompiles";
    object->structureChanged();
    object->failBuild = true;
    EXPECT_THROW(render(), tk::Exception);
    // The exception leaves in the middle of a compile. Were the list left open, later GL commands
    // would be recorded into it instead of executed.
    EXPECT_EQ(m_driver.count("newList"), m_driver.count("endList"));
    EXPECT_FALSE(m_context.glStates().insideList());
    object->failBuild = false;
    render();
    // One build from the first frame, one that failed and one that succeeded make 3.
    EXPECT_EQ(object->builds, 3) << "the failed list is compiled again";
    EXPECT_EQ(m_rci.pipelineTransformation->stackPosition(), 0);

    // While amalgamating, an object that needs a rebuild must not open a list of its own: OpenGL
    // does not allow one list to be compiled inside another.
    m_rci.amalgamating = true;
    const int lists = m_driver.count("newList");
    object->structureChanged();
    render();
    EXPECT_EQ(m_driver.count("newList"), lists);
}

// Two extra passes draw the object three times, and its child follows once after the last pass
// instead of being repeated with each.
TEST_F(RenderTest, EachMaterialPassDrawsTheObjectAndChildrenFollowOnce)
{
    LoggingObject* object = add(&m_root, "object");
    add(object, "child");
    m_passes.extraPasses = 2;
    object->material().quickAssignMaterial(nullptr, m_passes);
    render();
    EXPECT_EQ(drawn(), (std::vector<std::string> { "object", "object", "object", "child" }));
    EXPECT_EQ(m_passes.applied, 1);
    EXPECT_EQ(m_passes.unapplied, 3);
    // With its count already at 3 the material would ask for no further pass anyway, so it is the
    // unchanged applied count that shows it was skipped.
    m_rci.ignoreMaterials = true;
    render();
    EXPECT_EQ(drawn(), (std::vector<std::string> { "object", "child" }));
    EXPECT_EQ(m_passes.applied, 1);
}

// The logging object makes no GL calls of its own, so the one begin and its vertices belong to the
// axes. Their length is far minus near, 11 - 1 = 10.
TEST_F(RenderTest, AxesAreDrawnOnlyForAnObjectThatIsRendered)
{
    LoggingObject* object = add(&m_root, "axes");
    object->setShowAxes(true);
    m_driver.clear();
    render();
    EXPECT_EQ(m_driver.count("begin"), 1);
    EXPECT_EQ(m_driver.count("vertex3f"), 12);
    bool found = false;
    for (const auto& call : m_driver.calls)
        if (call.name == "vertex3f" && call.arguments == std::vector<double> { 10, 0, 0 })
            found = true;
    EXPECT_TRUE(found) << "each axis as long as the depth of view";
    // At x 100 the object is beyond the slab, and a culled object must not leave its axes on
    // screen.
    object->position().setPoint(100, 0, 0);
    limitViewToSlab();
    m_rci.visibilityCulling = VisibilityCulling::ObjectBased;
    m_driver.clear();
    render();
    EXPECT_EQ(m_driver.count("begin"), 0);
}

// The proxy is a child of its own master, so drawing the master reaches the proxy, which draws the
// master again. The second time round the proxy has to stop, or the traversal would not end.
TEST_F(RenderTest, AProxyDrawsItsMastersSubtreeOnceEvenFromInsideIt)
{
    LoggingObject* master = add(&m_root, "master");
    add(master, "part");
    auto* proxy = add<ProxyObject>(master, "proxy");
    proxy->setMasterObject(master);
    m_rci.objectsSorting = ObjectsSorting::None;
    render();
    // The master, its part, then the proxy's copy of the master, whose proxy draws nothing.
    EXPECT_EQ(drawn(), (std::vector<std::string> { "master", "part", "master", "part" }));
    master->setVisible(false);
    // Under the hidden master the proxy would not be reached at all, so it moves to the root
    // first.
    proxy->moveTo(&m_root);
    render();
    EXPECT_EQ(drawn(), (std::vector<std::string> { "master", "part" })) << "a hidden master is still drawn by its proxy";
}

// Effects are added as after, post, pre and none, so the expected result can come from their kinds
// alone and not from the order they were added in. The AfterRender effect draws nothing during the
// traversal: it is put on the list for later. The effect of kind None does neither.
TEST_F(RenderTest, EffectsDrawBeforeAndAfterTheirObjectOrJoinTheAfterSceneList)
{
    LoggingObject* object = add(&m_root, "object");
    const struct {
        const char* name;
        EffectKind kind;
    } effects[] = {
        { "after", EffectKind::AfterRender },
        { "post", EffectKind::PostRender },
        { "pre", EffectKind::PreRender },
        { "none", EffectKind::None },
    };
    for (const auto& e : effects) {
        auto& effect = static_cast<DrawingEffect&>(object->addNewEffect(DrawingEffect::staticItemClass()));
        effect.setName(e.name);
        effect.effectKind = e.kind;
        effect.log = &drawn();
    }
    PersistentObjectList afterScene;
    m_rci.afterRenderEffects = &afterScene;
    render();
    EXPECT_EQ(drawn(), (std::vector<std::string> { "pre", "object", "post" }));
    ASSERT_EQ(afterScene.count(), 1);
    // "after" was added first, so it is item 0 of the object's effects as well.
    EXPECT_EQ(afterScene.item(0), object->effects().item(0));
    EXPECT_EQ(m_rci.pipelineTransformation->stackPosition(), 0);
}

// Without a list the handler runs in both frames, giving 2. With one, the third frame compiles and
// the fourth replays, giving 3. Changing the blend setting invalidates that list, so the fifth
// frame runs the handler again, giving 4.
TEST_F(RenderTest, DirectGlRunsItsHandlerEveryFrameOrOnceThroughItsList)
{
    auto* direct = add<DirectOpenGl>(&m_root, "direct");
    int calls = 0;
    direct->onRender = [&calls](DirectOpenGl&, RenderContextInfo&) { ++calls; };
    render();
    render();
    EXPECT_EQ(calls, 2);
    direct->setUseBuildList(true);
    render();
    render();
    EXPECT_EQ(calls, 3);
    direct->setBlend(true);
    render();
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(direct->blended());
}

// The parties append to a shared vector, so its content is the order of the calls.
TEST_F(RenderTest, RenderPointCallsItsPartiesInRegistrationOrder)
{
    auto* point = add<RenderPoint>(&m_root, "point");
    std::vector<int> order;
    point->registerCallBack([&order](RenderPoint&, RenderContextInfo&) { order.push_back(1); }, {});
    point->registerCallBack([&order](RenderPoint&, RenderContextInfo&) { order.push_back(2); }, {});
    render();
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));
}

// Parent, invariant object and probe add up to an absolute z of 7 + 2 + 0 = 9, with the camera at
// 5. In Position mode the view matrix is shifted by the camera's position, which makes up for the
// camera's movement.
TEST_F(RenderTest, CameraInvariantObjectIsPlacedByItsLocalMatrixAlone)
{
    LoggingObject* parent = add(&m_root, "parent", 7);
    auto* invariant = add<CameraInvariantObject>(parent, "invariant", 2);
    invariant->setCamInvarianceMode(CameraInvarianceMode::Position);
    m_rci.cameraPosition = { 0, 0, 5, 1 };
    // Starting from zero makes the checks fail if the probe is not drawn: its w rows would stay
    // all zero.
    Matrix4f seenModel = Matrix4f::zero();
    Matrix4f seenView = Matrix4f::zero();
    auto* probe = new DirectOpenGl(&m_root);
    invariant->addChild(probe);
    // The matrices are copied while the child is drawn, because the traversal restores the stack
    // before render() returns.
    probe->onRender = [&](DirectOpenGl&, RenderContextInfo& rci) {
        seenModel = rci.pipelineTransformation->modelMatrix();
        seenView = rci.pipelineTransformation->viewMatrix();
    };
    invariant->setObjectStyle({ ObjectStyle::DirectDraw });
    render();
    // The child loads its own absolute matrix, but the invariant object's view stays.
    EXPECT_EQ(seenView.w, (Vector4f { 0, 0, 5, 1 }));
    EXPECT_EQ(seenModel.w, (Vector4f { 0, 0, 9, 1 }));
}

} // namespace
} // namespace engine::test
