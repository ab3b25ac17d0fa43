// Orientation, movement and the bounding volumes of scene objects.

#include "TestScene.h"

#include "engine/core/math/VectorGeometry.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine::test {
namespace {

// All four components are compared, so w counts too: 0 for a direction, 1 for a point.
void expectNearVector(const Vector4f& actual, const Vector4f& expected, float tolerance = 1e-4f)
{
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

// False as soon as one element is infinite or not a number, which is what normalising a zero
// vector would leave in a matrix.
bool isFinite(const Matrix4f& m)
{
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            if (!std::isfinite(m[i][j]))
                return false;
    return true;
}

TEST(SceneObjectOrientation, AngleSettersTurnByTheDifferenceAndStoreTheNormalisedAngle)
{
    struct Case {
        float angle;
        float stored;
        Vector4f direction;
    };
    const float s10 = std::sin(10 * 3.14159265f / 180), c10 = std::cos(10 * 3.14159265f / 180);
    // Angles are stored within half a turn either way: 370 becomes 10 and 190 becomes -170. A
    // fresh object looks along +Z, and a positive turn angle takes it towards +X, so 10 degrees
    // give (sin 10, 0, cos 10).
    const Case cases[] = {
        { 10, 10, { s10, 0, c10, 0 } },
        { 370, 10, { s10, 0, c10, 0 } }, // turned by -370, the same as -10
        { 190, -170, { std::sin(190 * 3.14159265f / 180), 0, std::cos(190 * 3.14159265f / 180), 0 } },
    };
    for (const Case& c : cases) {
        // The setter turns by the difference to the stored angle, so each case needs a new object
        // that starts from 0.
        BaseSceneObject node;
        node.setTurnAngle(c.angle);
        EXPECT_FLOAT_EQ(node.turnAngle(), c.stored) << c.angle;
        expectNearVector(node.direction().asVector(), c.direction);
    }
}

TEST(SceneObjectOrientation, RelativeTurnsGoTheOtherWayAndRecordTheirOwnAngle)
{
    BaseSceneObject node;
    // A relative turn by 10 goes towards -X, where setTurnAngle(10) goes towards +X. The recorded
    // -190 is not the -10 the setter would store for this direction, so don't carry angles over
    // from one way of turning to the other.
    node.turn(10);
    expectNearVector(node.direction().asVector(), { -0.1736f, 0, 0.9848f, 0 });
    EXPECT_NEAR(node.turnAngle(), -190, 1e-3f);

    BaseSceneObject pitched;
    pitched.pitch(90);
    expectNearVector(pitched.direction().asVector(), { 0, 1, 0, 0 });
    expectNearVector(pitched.up().asVector(), { 0, 0, -1, 0 });
    EXPECT_NEAR(pitched.pitchAngle(), -90, 1e-3f);

    // The setter ends in the same pose as pitch(90) above but records 90 where that recorded -90.
    BaseSceneObject set;
    set.setPitchAngle(90);
    expectNearVector(set.direction().asVector(), { 0, 1, 0, 0 });
    expectNearVector(set.up().asVector(), { 0, 0, -1, 0 });
    EXPECT_FLOAT_EQ(set.pitchAngle(), 90);
}

TEST(SceneObjectOrientation, RotationsAboutAZeroAxisLeaveTheObjectUnchanged)
{
    BaseSceneObject node;
    node.position().setPoint(1, 2, 3);
    // A copy of the matrix, compared exactly below: with no axis to turn about, the object must
    // not even be renormalised.
    const Matrix4f before = node.matrix();
    node.rotateAbsolute({ 0, 0, 0 }, 45);
    EXPECT_EQ(node.matrix(), before);
    // An up vector forced to zero gives the angle setters no axis.
    node.up().setDirectVector(Vector4f::nullVector());
    // The setter can't turn here, so it must not store the 30 either; the angle stays 0 and still
    // matches the pose.
    node.setTurnAngle(30);
    node.turn(30);
    node.roll(0);
    EXPECT_TRUE(isFinite(node.matrix()));
    EXPECT_EQ(node.turnAngle(), 0);
}

TEST(SceneObjectOrientation, MovementFollowsTheLocalAxes)
{
    BaseSceneObject node;
    node.move(2);
    EXPECT_EQ(node.position().asVector(), (Vector4f { 0, 0, 2, 1 }));
    // Lift follows the up vector, +Y. Slide follows direction cross up, which for an object
    // looking along +Z is -X, so sliding by 1 lowers x to -1.
    node.lift(1);
    node.slide(1);
    expectNearVector(node.position().asVector(), { -1, 1, 2, 1 });
    // This adds to the position itself, so +1 in x takes back the slide.
    node.translate(1, 0, 0);
    expectNearVector(node.position().asVector(), { 0, 1, 2, 1 });
}

TEST(SceneObjectOrientation, PointToAndRotateAbsolute)
{
    BaseSceneObject node;
    // The target is a point, and from the origin the direction to (5, 0, 0) is +X.
    node.pointTo(Vector4f { 5, 0, 0, 1 }, Vector4f::yAxis());
    expectNearVector(node.absoluteDirection(), { 1, 0, 0, 0 });
    expectNearVector(node.absoluteUp(), { 0, 1, 0, 0 });
    BaseSceneObject turned;
    turned.rotateAbsolute(0, 90, 0);
    expectNearVector(turned.absoluteDirection(), { 1, 0, 0, 0 });
}

// Turns about the world's axes do not depend on where the node stands: the axes are
// directions, which no translation of the node or of its parent moves.
TEST(SceneObjectOrientation, RotateAbsoluteTurnsTheSameWhereverTheNodeStands)
{
    // If an axis were carried into the node's space as a point, +Y would become (-5, 1, 0) for the
    // node at (5, 0, 0), and the turn would go round a slanted line. The last row adds a parent's
    // translation to that.
    const struct {
        const char* label;
        Vector3f position;
        Vector3f parentPosition;
    } placements[] = {
        { "at the origin", {}, {} },
        { "at (5, 0, 0)", { 5, 0, 0 }, {} },
        { "under a moved parent", { 1, 2, 3 }, { -4, 7, 2 } },
    };
    // The form with three angles follows the right-hand rule and the form with an axis turns the
    // other way, so 90 about Y and -90 about the axis Y share one result.
    const struct {
        const char* label;
        void (*turn)(BaseSceneObject&);
        Vector4f direction;
        Vector4f up;
    } turns[] = {
        { "90 about Y", [](BaseSceneObject& n) { n.rotateAbsolute(0, 90, 0); }, { 1, 0, 0, 0 }, { 0, 1, 0, 0 } },
        { "90 about X", [](BaseSceneObject& n) { n.rotateAbsolute(90, 0, 0); }, { 0, -1, 0, 0 }, { 0, 0, 1, 0 } },
        { "axis Y, -90", [](BaseSceneObject& n) { n.rotateAbsolute(Vector3f { 0, 1, 0 }, -90); }, { 1, 0, 0, 0 },
            { 0, 1, 0, 0 } },
        { "axis Z, 90", [](BaseSceneObject& n) { n.rotateAbsolute(Vector3f { 0, 0, 1 }, 90); }, { 0, 0, 1, 0 },
            { 1, 0, 0, 0 } },
    };
    for (const auto& t : turns) {
        for (const auto& p : placements) {
            BaseSceneObject parent;
            auto* node = new BaseSceneObject(&parent);
            parent.addChild(node);
            parent.position().setPoint(p.parentPosition.x, p.parentPosition.y, p.parentPosition.z);
            node->position().setPoint(p.position.x, p.position.y, p.position.z);
            t.turn(*node);
            SCOPED_TRACE(std::string(t.label) + ", " + p.label);
            expectNearVector(node->absoluteDirection(), t.direction);
            expectNearVector(node->absoluteUp(), t.up);
            // Turning is in place: the position must come out as it went in.
            expectNearVector(node->position().asVector(), { p.position.x, p.position.y, p.position.z, 1 });
        }
    }
}

TEST(SceneObjectOrientation, OrbitStopsShortOfThePoleUnlessAllAround)
{
    BaseSceneObject center;
    BaseSceneObject node;
    node.position().setPoint(0, 0, 10);
    // The node starts level with the centre, 90 degrees from either pole, so 170 degrees would
    // carry it far past one. The polar angle is held at pi - 0.025, about 3.1166, and the distance
    // stays 10.
    node.moveObjectAround(&center, 170, 0);
    const Vector4f p = node.absolutePosition();
    EXPECT_NEAR(vectorLength(p), 10, 1e-3f);
    EXPECT_NEAR(std::acos(p.y / 10), 3.1165926f, 1e-3f) << "0.025 short of the lower pole";

    BaseSceneObject free;
    free.position().setPoint(0, 0, 10);
    // Without the limit, 120 degrees from the level position go 30 degrees beyond the pole, so z
    // turns negative. The node must still look at the centre, which lies at the origin.
    free.moveObjectAllAround(&center, 120, 0);
    const Vector4f q = free.absolutePosition();
    EXPECT_NEAR(vectorLength(q), 10, 1e-3f);
    EXPECT_LT(q.z, 0) << "passed over the pole";
    expectNearVector(free.absoluteDirection(), normalized(Vector4f { -q.x, -q.y, -q.z, 0 }));
    // A missing centre is no error, and the node just stays where it is. The cast below picks the
    // overload for objects, as a bare null would not say which is meant.
    free.moveObjectAround(nullptr, 10, 10);
    EXPECT_EQ(free.sqrDistanceTo(static_cast<const BaseSceneObject*>(nullptr)), 0);
}

TEST(SceneObjectBounds, TheBaseIsAUnitCubeScaled)
{
    BaseSceneObject node;
    // Half the diagonal of a unit cube: the root of 3 * 0.25, about 0.866.
    EXPECT_NEAR(node.boundingSphereRadius(), std::sqrt(0.75f), 1e-6f);
    node.scale().setVector(2, 4, 6);
    const Aabb box = node.axisAlignedBoundingBox(false);
    EXPECT_EQ(box.min, (Vector3f { -1, -2, -3 }));
    EXPECT_EQ(box.max, (Vector3f { 1, 2, 3 }));
    node.scale().setVector(1, 1, 1);
    node.position().setPoint(3, 0, 0);
    // The border belongs to the object: 3.5 is exactly half a unit from the position and still
    // counts as inside.
    EXPECT_TRUE(node.pointInObject({ 3.5f, 0, 0, 1 }));
    EXPECT_FALSE(node.pointInObject({ 3.6f, 0, 0, 1 }));
    const Aabb absolute = node.axisAlignedBoundingBoxAbsolute(false);
    EXPECT_EQ(absolute.min, (Vector3f { 2.5f, -0.5f, -0.5f }));
}

TEST(SceneObjectBounds, ChildBoxCachesFollowMovesOfDescendants)
{
    BaseSceneObject root;
    auto* a = new BaseSceneObject(&root);
    // This one is added to a, although root is passed to its constructor, so its moves have to be
    // passed up two levels.
    auto* g = new BaseSceneObject(&root);
    root.addChild(a);
    a->addChild(g);
    // This first query fills the caches, so without the change flags the queries below would
    // return the old box.
    EXPECT_EQ(root.axisAlignedBoundingBoxAbsoluteEx().max.x, 0.5f);
    g->position().setPoint(10, 0, 0);
    EXPECT_TRUE(root.bbChanges().contains(BoundingBoxChange::Child));
    EXPECT_EQ(root.axisAlignedBoundingBoxAbsoluteEx().max.x, 10.5f);
    a->position().setPoint(0, 0, -4);
    // The grandchild moves along with its parent, and both now reach to -4 - 0.5. Having been
    // queried, the root must be left with no change pending.
    EXPECT_EQ(root.axisAlignedBoundingBoxAbsoluteEx().min.z, -4.5f);
    EXPECT_TRUE(root.bbChanges().empty());
}

TEST(SceneObjectBounds, RayCastHitsTheBoundingSphere)
{
    BaseSceneObject node;
    node.position().setPoint(0, 0, 5);
    Vector4f point, normal;
    // The sphere around the cube is hit at 5 - 0.866 = 4.134, before the cube's own face at 4.5.
    // The normal points back at the ray's start.
    ASSERT_TRUE(node.rayCastIntersect(Vector4f::nullPoint(), Vector4f::zAxis(), &point, &normal));
    const float r = std::sqrt(0.75f);
    expectNearVector(point, { 0, 0, 5 - r, 1 });
    expectNearVector(normal, { 0, 0, -1, 0 });
    // The ray along X passes the centre at a distance of 5, well outside the radius. Both result
    // pointers may be left out.
    EXPECT_FALSE(node.rayCastIntersect(Vector4f::nullPoint(), Vector4f::xAxis()));
}

TEST(SceneObjectBounds, DefaultSilhouetteIsACircleOfTwentyOneEdges)
{
    BaseSceneObject node;
    SilhouetteParameters parameters;
    parameters.seenFrom = { 0, 0, 10 };
    parameters.style = SilhouetteStyle::Parallel;
    auto outline = node.generateSilhouette(parameters);
    // A closed ring has as many edges as vertices, and with two indices per edge 21 edges take 42.
    // The circle is drawn a little inside the bounding sphere, at 0.98 of its radius, about 0.849.
    EXPECT_EQ(outline->vertices().count(), 21);
    EXPECT_EQ(outline->indices().count(), 42);
    EXPECT_EQ(outline->capIndices().count(), 0);
    EXPECT_NEAR(vectorLength(outline->vertices().get(0)), 0.98f * std::sqrt(0.75f), 1e-4f);
    parameters.cappingRequired = true;
    parameters.style = SilhouetteStyle::Omni;
    outline = node.generateSilhouette(parameters);
    // Capping adds one vertex, shared by a fan of 21 triangles, which takes 63 cap indices.
    EXPECT_EQ(outline->vertices().count(), 22);
    EXPECT_EQ(outline->capIndices().count(), 63);
    // A style that is none of the named ones has to be refused by an assertion instead of giving
    // an outline.
    parameters.style = static_cast<SilhouetteStyle>(7);
    EXPECT_THROW(node.generateSilhouette(parameters), tk::AssertionFailed);
}

} // namespace
} // namespace engine::test
