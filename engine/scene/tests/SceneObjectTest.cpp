// The scene-object tree: change flags and reports, lazily rebuilt matrices, frame repair
// and the tree operations.

#include "TestScene.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/VectorGeometry.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine::test {
namespace {

// Builds small trees in a TestScene, performs one operation and compares both the resulting state
// and what the scene was told. The scene counts notifications and update brackets and records the
// light slots taken and released; tests set these back after building the tree, so only the
// operation under test is counted. Matrices are rebuilt when read, and reading clears their change
// flags, so the order of reads and changes in a test matters. Computed values are compared within
// a tolerance, values that are merely stored or added exactly.
void expectNearComponents(const Vector4f& actual, const Vector4f& expected, float tolerance = 1e-5f)
{
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

// Compares row by row through the vector overload, so a failure names the component but not the
// row.
void expectNearComponents(const Matrix4f& actual, const Matrix4f& expected, float tolerance = 1e-5f)
{
    for (std::size_t i = 0; i < 4; ++i)
        expectNearComponents(actual[i], expected[i], tolerance);
}

// A scene whose root holds the nodes made by child().
class SceneTree : public ::testing::Test {
protected:
    SceneTree()
    {
        scene.root = new BaseSceneObject;
        scene.root->setScene(&scene);
    }

    // The owner is the root whatever the parent is. Names therefore share one owner, and the
    // root's component count includes nested nodes.
    BaseSceneObject* child(BaseSceneObject* parent, const std::string& name = {})
    {
        auto* node = new BaseSceneObject(scene.root);
        if (!name.empty())
            node->setName(name);
        parent->addChild(node);
        return node;
    }

    TestScene scene;
};

TEST_F(SceneTree, PositionChangesReportOnceFromTheHolderAndOnceFromTheFirstTransformation)
{
    BaseSceneObject* node = child(scene.root);
    // Reading the matrix rebuilds it and clears the transformation flag, so the next change counts
    // as the first one.
    node->matrix();
    scene.notifications = 0;
    node->position().setX(1);
    // One report comes from the coordinate holder and one from the transformation flag being set.
    // The second change adds only the holder's, which makes 3.
    EXPECT_EQ(scene.notifications, 2);
    node->position().setX(2);
    // The local matrix was not rebuilt in between: the transformation stays reported.
    EXPECT_EQ(scene.notifications, 3);
    // This read rebuilds the matrix from the latest position and clears the flag again.
    EXPECT_EQ(node->matrix().w, (Vector4f { 2, 0, 0, 1 }));
    EXPECT_FALSE(node->changes().contains(ObjectChange::Transformation));
}

TEST_F(SceneTree, UpdateBracketReportsOnceAndUnbalancedEndUpdateThrows)
{
    BaseSceneObject* node = child(scene.root);
    scene.notifications = 0;
    node->beginUpdate();
    node->setVisible(false);
    node->setShowAxes(true);
    // Changes within the bracket are held back; endUpdate then sends a single report for both
    // setters.
    EXPECT_EQ(scene.notifications, 0);
    node->endUpdate();
    EXPECT_EQ(scene.notifications, 1);
    // The failed call must not push the counter below zero, or the node would count as updating
    // from then on.
    EXPECT_THROW(node->endUpdate(), tk::AssertionFailed);
    EXPECT_FALSE(node->isUpdating());
    node->setVisible(false);
    EXPECT_EQ(scene.notifications, 1) << "a setter given the held value reports nothing";
}

TEST_F(SceneTree, AbsoluteMatricesFollowTheParentAndFlagTheSubtree)
{
    BaseSceneObject* a = child(scene.root);
    BaseSceneObject* b = child(a);
    a->position().setPoint(1, 2, 3);
    b->position().setPoint(0, 1, 0);
    // The parent's (1, 2, 3) plus the child's (0, 1, 0).
    EXPECT_EQ(b->absolutePosition(), (Vector4f { 1, 3, 3, 1 }));
    a->turn(90);
    // Has to be checked before the absolute position is read, since that read rebuilds the matrix
    // and clears the flag.
    EXPECT_TRUE(b->changes().contains(ObjectChange::AbsoluteMatrix));
    // Turning moves nothing here because the child's offset lies along the turning axis. Doubling
    // the parent's scale below stretches that offset from 1 to 2, so y becomes 2 + 2 = 4.
    expectNearComponents(b->absolutePosition(), { 1, 3, 3, 1 });
    a->scale().setVector(2, 2, 2);
    expectNearComponents(b->absolutePosition(), { 1, 4, 3, 1 });
}

TEST_F(SceneTree, InverseByTranspositionAndByGeneralInverseAgree)
{
    BaseSceneObject* a = child(scene.root);
    BaseSceneObject* b = child(a);
    a->position().setPoint(1, -2, 3);
    a->turn(30);
    b->position().setPoint(4, 0, 1);
    b->pitch(20);
    // At scale 1 the axes form a pure rotation, whose inverse is its transpose. At scale 2 a
    // transpose alone would leave 4 instead of 1 on the diagonal of the product, so the general
    // inverse is needed.
    for (float s : { 1.0f, 2.0f }) {
        b->scale().setVector(s, s, s);
        const Matrix4f product = multiplyMatrices(b->absoluteMatrix(), b->invAbsoluteMatrix());
        expectNearComponents(product, Matrix4f::identity(), 1e-5f);
    }
}

TEST_F(SceneTree, SetMatrixLosesShearAndRebuildsTheFrame)
{
    BaseSceneObject* node = child(scene.root);
    Matrix4f sheared = Matrix4f::identity();
    // This x axis leans towards y. Its length, the square root of 4 + 1, survives as the x scale,
    // but the axis itself is rebuilt at right angles to the other two, which gives (2.236, 0, 0).
    sheared.x = { 2, 1, 0, 0 };
    sheared.w = { 5, 6, 7, 1 };
    node->setMatrix(sheared);
    const Matrix4f& m = node->matrix();
    EXPECT_EQ(m.w, (Vector4f { 5, 6, 7, 1 }));
    expectNearComponents(m.x, { std::sqrt(5.0f), 0, 0, 0 });
    expectNearComponents(m.y, { 0, 1, 0, 0 });
}

TEST_F(SceneTree, SettingTheAbsoluteMatrixComparesWithTheCurrentMatrix)
{
    BaseSceneObject* parent = child(scene.root);
    BaseSceneObject* node = child(parent);
    // Kept as a copy, since a reference would follow the node's matrix when it is rebuilt.
    const Matrix4f stale = node->absoluteMatrix();
    parent->position().setPoint(5, 0, 0);
    // The cache still holds the old matrix; setting it back must move the node.
    node->setAbsoluteMatrix(stale);
    expectNearComponents(node->absolutePosition(), { 0, 0, 0, 1 });
    // The parent stands at x = 5 and the node has to end up at 0, so its local x becomes -5.
    expectNearComponents(node->position().asVector(), { -5, 0, 0, 1 });
}

TEST_F(SceneTree, AbsoluteDirectionAndUpIgnoreTheParentsTranslationPositionKeepsIt)
{
    BaseSceneObject* parent = child(scene.root);
    BaseSceneObject* node = child(parent);
    parent->position().setPoint(10, 0, 0);
    // Only the parent's axes matter for a direction. Were the translation applied as well, x would
    // come out as 1 - 10 = -9.
    node->setAbsoluteAffineDirection({ 1, 0, 0 });
    expectNearComponents(node->direction().asVector(), { 1, 0, 0, 0 });
    node->setAbsoluteAffineUp({ 0, 0, 1 });
    expectNearComponents(node->up().asVector(), { 0, 0, 1, 0 });
    // A position does lose the parent's translation: (10, 1, 0) becomes (0, 1, 0).
    node->setAbsoluteAffinePosition({ 10, 1, 0 });
    expectNearComponents(node->position().asVector(), { 0, 1, 0, 1 });
}

TEST_F(SceneTree, AbsoluteScaleIsTheMatrixDiagonal)
{
    BaseSceneObject* node = child(scene.root);
    node->scale().setVector(2, 3, 4);
    node->turn(90);
    // Read from the diagonal, not from the lengths of the axes. After a quarter turn the x and z
    // axes have swapped places, so their diagonal entries are 0 and only y still shows its 3.
    const Vector4f scale = node->absoluteScale();
    EXPECT_NEAR(scale.x, 0, 1e-5f);
    EXPECT_NEAR(scale.y, 3, 1e-5f);
    EXPECT_NEAR(scale.z, 0, 1e-5f);
}

TEST_F(SceneTree, FrameRepairKeepsDirectionAndUpOrthonormal)
{
    BaseSceneObject* node = child(scene.root);
    // A null direction written through the holder falls back to the z axis, whereas setDirection
    // at the end of this test keeps the old one.
    node->direction().setVector(0, 0, 0);
    EXPECT_EQ(node->direction().asVector(), Vector4f::zAxis());
    // Besides being normalised from length 2 to 1, this direction runs along the node's former up
    // vector, so a new up has to be found.
    node->direction().setVector(0, 2, 0);
    expectNearComponents(node->direction().asVector(), { 0, 1, 0, 0 });
    const Vector4f up = node->up().asVector();
    EXPECT_NEAR(vectorLength(up), 1, 1e-5f);
    EXPECT_NEAR(dotProduct(up, node->direction().asVector()), 0, 1e-5f);
    // The property setter ignores a null vector altogether.
    Coordinates3 zero(nullptr, Vector4f::nullVector(), CoordinatesStyle::Vector);
    node->setDirection(zero);
    expectNearComponents(node->direction().asVector(), { 0, 1, 0, 0 });
}

TEST_F(SceneTree, FindPrefersADescendantUnlessOwnChildrenOnly)
{
    BaseSceneObject* a = child(scene.root, "X");
    BaseSceneObject* b = child(a, "Inner");
    // Begins like the name searched for, so a search that compared only the beginning would stop
    // here.
    b->setName("x1");
    BaseSceneObject* c = new BaseSceneObject(scene.root);
    a->addChild(c);
    c->setName("Y");
    // Made without an owner, because two components of one owner cannot share a name and the root
    // already owns an X.
    BaseSceneObject* deep = new BaseSceneObject;
    a->addChild(deep);
    // A descendant of another owner may share the name.
    deep->setName("X");
    // The search ignores case and looks below a child before it considers the child itself, so the
    // deeper X wins. Limited to own children, it gives the direct child.
    EXPECT_EQ(scene.root->findChild("x", false), deep);
    EXPECT_EQ(scene.root->findChild("x", true), a);
    EXPECT_EQ(scene.root->findChild("none", false), nullptr);
}

TEST_F(SceneTree, RemoveKeepingChildrenAppendsThemInReverseOrder)
{
    BaseSceneObject* a = child(scene.root, "A");
    BaseSceneObject* b = child(scene.root, "B");
    BaseSceneObject* g1 = child(a, "G1");
    BaseSceneObject* g2 = child(a, "G2");
    // The children go behind the remaining B, the last one first: B, G2, G1. The removed node is
    // only detached, so the test deletes it.
    scene.root->remove(a, true);
    ASSERT_EQ(scene.root->count(), 3);
    EXPECT_EQ(scene.root->child(0), b);
    EXPECT_EQ(scene.root->child(1), g2);
    EXPECT_EQ(scene.root->child(2), g1);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->count(), 0);
    delete a;
    EXPECT_EQ(scene.root->count(), 3);
}

TEST_F(SceneTree, InsertOutOfRangeChangesNothing)
{
    BaseSceneObject* a = child(scene.root, "A");
    BaseSceneObject* b = child(scene.root, "B");
    BaseSceneObject* g = child(a, "G");
    scene.lightsRemoved.clear();
    scene.notifications = 0;
    // The new parent has no children, so 0 is the only valid index and even 1 is past the end.
    for (int index : { -1, 1, 5 }) {
        EXPECT_THROW(b->insert(index, g), tk::ListError) << index;
        EXPECT_EQ(g->parent(), a) << index;
        EXPECT_EQ(a->indexOfChild(g), 0) << index;
        EXPECT_EQ(b->count(), 0) << index;
        EXPECT_EQ(g->scene(), &scene) << index;
    }
    // The index has to be checked before the node leaves its old parent. Detaching first would
    // already have released its light slots and sent reports.
    EXPECT_TRUE(scene.lightsRemoved.empty());
    EXPECT_EQ(scene.notifications, 0);
    b->insert(0, g);
    EXPECT_EQ(g->parent(), b);
}

TEST_F(SceneTree, CreatedAsChildJoinsTheParentAndItsScene)
{
    BaseSceneObject* a = child(scene.root, "A");
    child(a, "First");
    // Here the parent is also the owner, unlike with child(), and the new node goes behind the
    // existing ones.
    auto* made = BaseSceneObject::createAsChild<BaseSceneObject>(*a);
    EXPECT_EQ(made->owner(), a);
    EXPECT_EQ(made->parent(), a);
    EXPECT_EQ(a->indexOfChild(made), 1);
    EXPECT_EQ(made->scene(), &scene);
}

// A sub-component child belongs to its parent's own make-up: it is not streamed as a child of
// its own and stays with its parent when the parent is taken out keeping its children.
TEST_F(SceneTree, SubComponentChildrenStayWithTheirParent)
{
    BaseSceneObject* a = child(scene.root, "A");
    BaseSceneObject* plain = child(a, "Plain");
    EXPECT_FALSE(a->hasSubChildren());
    BaseSceneObject* part = child(a, "Part");
    part->setSubComponent(true);
    EXPECT_TRUE(a->hasSubChildren());
    std::vector<tk::Component*> streamed;
    // Passes the root because it owns the nodes; the sub-component is left out although it has the
    // same owner.
    a->getChildren([&](tk::Component* c) { streamed.push_back(c); }, scene.root);
    EXPECT_EQ(streamed, (std::vector<tk::Component*> { plain }));

    scene.root->remove(a, true);
    EXPECT_EQ(plain->parent(), scene.root);
    EXPECT_EQ(part->parent(), a);
    delete a;
}

TEST_F(SceneTree, IndexSetterClampsAndBracketsInTheScene)
{
    BaseSceneObject* a = child(scene.root, "A");
    BaseSceneObject* b = child(scene.root, "B");
    BaseSceneObject* c = child(scene.root, "C");
    // Three children make 2 the last index, so 99 ends there, and -5 ends at 0. The first move
    // opens and closes exactly one update bracket in the scene.
    a->setIndex(99);
    EXPECT_EQ(a->index(), 2);
    EXPECT_EQ(scene.beginCount, 1);
    EXPECT_EQ(scene.endCount, 1);
    a->setIndex(-5);
    EXPECT_EQ(a->index(), 0);
    EXPECT_EQ(b->index(), 1);
    EXPECT_EQ(c->index(), 2);
}

TEST(SceneObjectTree, ReorderingWithoutASceneTouchesNoScene)
{
    BaseSceneObject root;
    auto* a = new BaseSceneObject(&root);
    auto* b = new BaseSceneObject(&root);
    root.addChild(a);
    root.addChild(b);
    // The order goes from a, b to b, a; moveLast makes it a, b again and moveUp turns it back to
    // b, a. Neither step may reach for a scene, as there is none.
    a->setIndex(1);
    EXPECT_EQ(root.child(0), b);
    b->moveLast();
    b->moveUp();
    EXPECT_EQ(root.child(0), b);
    // The safe form ignores an index out of range; the plain form throws and leaves the order as
    // it is.
    root.exchangeChildrenSafe(0, 5);
    EXPECT_EQ(root.child(0), b);
    EXPECT_THROW(root.exchangeChildren(0, 5), tk::ListError);
}

TEST_F(SceneTree, MovingBetweenParentsKeepsTheSceneAndDetachingLeavesIt)
{
    BaseSceneObject* a = child(scene.root);
    BaseSceneObject* b = child(scene.root);
    BaseSceneObject* g = child(a);
    g->moveTo(b);
    EXPECT_EQ(g->parent(), b);
    EXPECT_EQ(a->count(), 0);
    EXPECT_EQ(g->scene(), &scene);
    // Adding a node that has a parent takes it out of that parent's list first.
    a->addChild(g);
    EXPECT_EQ(b->count(), 0);
    EXPECT_EQ(g->parent(), a);
    // Without a parent the node also leaves the scene, and nothing in the tree refers to it when
    // it is deleted.
    g->setParent(nullptr);
    EXPECT_EQ(g->scene(), nullptr);
    EXPECT_EQ(b->count(), 0);
    delete g;
    // The three nodes made, then the third one added to a new parent twice more, come to five.
    EXPECT_EQ(scene.lightsAdded.size(), 5u);
}

TEST_F(SceneTree, StructureChangesReportOnceUntilClearedExceptForDirectDrawing)
{
    BaseSceneObject* node = child(scene.root);
    node->clearStructureChanged();
    // Clearing the structure flag does not clear the separate mark for the bounding box, which
    // still has to be recomputed.
    EXPECT_TRUE(node->bbChanges().contains(BoundingBoxChange::Structure));
    scene.notifications = 0;
    node->structureChanged();
    node->structureChanged();
    EXPECT_EQ(scene.notifications, 1);
    // The structure flag is still set from the calls above, yet a directly drawn node reports
    // again, taking the count from 1 to 2.
    node->setObjectStyle({ ObjectStyle::DirectDraw });
    node->structureChanged();
    EXPECT_EQ(scene.notifications, 2);
}

TEST_F(SceneTree, ForcedLocalMatrixTouchesNeitherHoldersNorChildren)
{
    BaseSceneObject* node = child(scene.root);
    BaseSceneObject* below = child(node);
    // Both matrices are read first so that their flags are clear; otherwise the check on the child
    // below would tell nothing.
    below->absoluteMatrix();
    node->matrix();
    scene.notifications = 0;
    Matrix4f moved = Matrix4f::identity();
    moved.w = { 1, 1, 1, 1 };
    node->forceLocalMatrix(moved);
    EXPECT_EQ(node->matrix(), moved);
    // The forced matrix leaves the coordinate holders behind on purpose: the node is drawn at (1,
    // 1, 1) while its position still says the origin.
    EXPECT_EQ(node->position().asVector(), Vector4f::nullPoint());
    EXPECT_EQ(node->absolutePosition(), (Vector4f { 1, 1, 1, 1 }));
    EXPECT_FALSE(below->changes().contains(ObjectChange::AbsoluteMatrix));
    EXPECT_EQ(scene.notifications, 0);
}

TEST_F(SceneTree, DeleteChildrenFreesTheSubtreeAndReleasesItsLightSlots)
{
    BaseSceneObject* a = child(scene.root);
    child(a);
    child(scene.root);
    const int owned = scene.root->componentCount();
    scene.lightsRemoved.clear();
    scene.root->deleteChildren();
    EXPECT_EQ(scene.root->count(), 0);
    // One release for each direct child of the root; the nested node gets none of its own. All
    // three nodes still leave the owner, as the component count shows.
    EXPECT_EQ(scene.lightsRemoved.size(), 2u);
    EXPECT_EQ(scene.root->componentCount(), owned - 3);
    EXPECT_TRUE(scene.root->bbChanges().contains(BoundingBoxChange::Child));
}

TEST_F(SceneTree, AssignCopiesTheTransformAndDeepCopiesTheChildren)
{
    BaseSceneObject* source = child(scene.root);
    source->position().setPoint(1, 2, 3);
    source->turn(30);
    source->setShowAxes(true);
    BaseSceneObject* g = child(source);
    g->position().setPoint(0, 0, 5);
    source->behaviours().create(CountingBehaviour::staticItemClass());

    BaseSceneObject* target = child(scene.root);
    // Merely asking for the effects creates an empty collection. The source has none, so assigning
    // has to take it away again.
    target->effects();
    target->assign(*source);
    expectNearComponents(target->matrix().w, { 1, 2, 3, 1 });
    expectNearComponents(target->direction().asVector(), source->direction().asVector());
    EXPECT_TRUE(target->showAxes());
    ASSERT_EQ(target->count(), 1);
    // The child is a new object with the same position, not the source's child moved over.
    EXPECT_NE(target->child(0), g);
    EXPECT_EQ(target->child(0)->position().asVector(), (Vector4f { 0, 0, 5, 1 }));
    ASSERT_TRUE(target->hasBehaviours());
    EXPECT_EQ(target->behaviours().count(), 1);
    EXPECT_FALSE(target->hasEffects());
}

TEST_F(SceneTree, ProgressVisitsChildrenLastFirstThenTheCollections)
{
    BaseSceneObject* a = child(scene.root, "A");
    BaseSceneObject* b = child(scene.root, "B");
    std::vector<std::string> order;
    // The node is captured by value because the loop variable changes; the list is captured by
    // reference so that all handlers share it.
    for (BaseSceneObject* node : { a, b, scene.root })
        node->onProgress = [&order, node](tk::Persistent*, double, double) { order.push_back(node->name()); };
    auto& behaviour = static_cast<CountingBehaviour&>(a->addNewBehaviour(CountingBehaviour::staticItemClass()));
    scene.root->doProgress({ 0.1, 1.0 });
    // The root has no name and comes last, after its children from last to first.
    EXPECT_EQ(order, (std::vector<std::string> { "B", "A", "" }));
    EXPECT_EQ(behaviour.steps, 1);
}

} // namespace
} // namespace engine::test
