// The disk, cone and cylinder: ray casts in their own frames, extents, setter limits, and
// the quadric calls their drawing makes.

#include "QuadricRecorder.h"
#include "RayCases.h"

#include "engine/core/math/MathConstants.h"
#include "engine/scene/Cone.h"
#include "engine/scene/Cylinder.h"
#include "engine/scene/Disk.h"
#include "MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

TEST(Cylinder, RayCastReportsTheNearestCapOrWallHit)
{
    Cylinder cylinder;
    checkRays(cylinder, {
        { "top cap from above", point(0, 5, 0), down, point(0, 0.5f, 0), vector(0, 1, 0) },
        { "bottom cap from below", point(0, -5, 0), up, point(0, -0.5f, 0), vector(0, -1, 0) },
        { "enters through the top, leaves through the wall", point(0, 2, 0), vector(0.3f, -1, 0),
            point(0.45f, 0.5f, 0), vector(0, 1, 0) },
        { "enters through the wall, leaves through the bottom", point(-2, 0, 0), vector(1, -0.2f, 0),
            point(-0.5f, -0.3f, 0), vector(-0.5f, 0, 0) },
        { "wall, parallel to the end planes", point(5, 0, 0), left, point(0.5f, 0, 0), vector(0.5f, 0, 0) },
        { "parallel above the top", point(5, 1, 0), left, std::nullopt, std::nullopt },
        { "parallel below the bottom", point(5, -1, 0), left, std::nullopt, std::nullopt },
        { "passes beside", point(5, 0, 5), vector(0, 0, 1), std::nullopt, std::nullopt },
        { "points away", point(0, 5, 0), up, std::nullopt, std::nullopt },
        { "from inside, out through the top", point(0, 0, 0), up, point(0, 0.5f, 0), vector(0, 1, 0) },
    });
}

// Each step changes one property and puts it back before the next, so that a failure points at
// that property alone.
TEST(Cylinder, RayCastUsesTheTopRadiusTheAlignmentAndThePartsPresent)
{
    Cylinder cylinder;
    cylinder.setBottomRadius(2);
    // The wall and both caps are tested with the top radius.
    checkRays(cylinder, {
        { "inside the bottom radius only", point(1, -5, 0), up, std::nullopt, std::nullopt },
        { "inside the top radius", point(0.25f, -5, 0), up, point(0.25f, -0.5f, 0), vector(0, -1, 0) },
    });
    // With equal radii again, a height of 1 spans y from 0 to 1 when aligned at the bottom and
    // from -1 to 0 when aligned at the top. The same downward ray therefore meets the top cap at 1
    // and then at 0.
    cylinder.setBottomRadius(0.5f);
    cylinder.setAlignment(CylinderAlignment::Bottom);
    checkRays(cylinder, { { "base at the origin", point(0, 5, 0), down, point(0, 1, 0), vector(0, 1, 0) } });
    cylinder.setAlignment(CylinderAlignment::Top);
    checkRays(cylinder, { { "top at the origin", point(0, 5, 0), down, point(0, 0, 0), vector(0, 1, 0) } });
    cylinder.setAlignment(CylinderAlignment::Center);
    // Without caps a ray down the axis meets nothing. The slanted ray passes the open end at x
    // 0.45 and reaches the wall from inside at x 0.5, after 0.5 / 0.3 steps of its vector, which
    // puts y at about 0.33.
    cylinder.setParts({ CylinderPart::Sides });
    checkRays(cylinder, {
        { "open end along the axis", point(0, 5, 0), down, std::nullopt, std::nullopt },
        { "open end, then the wall from inside", point(0, 2, 0), vector(0.3f, -1, 0), point(0.5f, 2 - 0.5f / 0.3f, 0),
            std::nullopt },
    });
    cylinder.setParts({ CylinderPart::Sides, CylinderPart::Top, CylinderPart::Bottom });
    // Hits are reported in world coordinates: the cap centre comes back at x 10, not at the
    // cylinder's own 0.
    cylinder.position().setPoint(10, 0, 0);
    checkRays(cylinder, { { "moved", point(10, 5, 0), down, point(10, 0.5f, 0), vector(0, 1, 0) } });
}

TEST(Cone, RayCastHitsTheBaseFromBelowAndTheSidesBetweenBaseAndApex)
{
    Cone cone;
    // The side falls 1 in height while its radius grows by 0.5, so its normal runs along (1, 0.5).
    // Dividing by that vector's length, the root of 1.25, gives the unit normal (n, 0.5 n), unlike
    // the cylinder's wall normal. The short ray in the table needs 4750 steps of its vector to
    // cover 4.75 units, so the cast may not rely on a unit vector.
    const float n = 1 / std::sqrt(1.25f);
    checkRays(cone, {
        { "base from below", point(0, -5, 0), up, point(0, -0.5f, 0), vector(0, -1, 0) },
        { "side at mid height", point(5, 0, 0), left, point(0.25f, 0, 0), vector(n, 0.5f * n, 0) },
        { "above the apex", point(5, 0.6f, 0), left, std::nullopt, std::nullopt },
        { "below the base", point(5, -0.6f, 0), left, std::nullopt, std::nullopt },
        { "short ray vector", point(5, 0, 0), vector(-0.001f, 0, 0), point(0.25f, 0, 0), std::nullopt },
    });
    // With the base gone, the ray from below enters the cone and meets the side from inside. At x
    // 0.2 the side is at height 0.5 - 0.2 / 0.5 = 0.1.
    cone.setParts({ ConePart::Sides });
    checkRays(cone, { { "no base: the side from inside", point(0.2f, -5, 0), up, point(0.2f, 0.1f, 0), std::nullopt } });
    cone.setParts({ ConePart::Bottom });
    checkRays(cone, { { "no sides", point(5, 0, 0), left, std::nullopt, std::nullopt } });
}

TEST(Disk, RayCastChecksTheRingAndTheSector)
{
    Disk disk;
    // Start points lie 5 in front of the disk at the given polar position. Adding (0, 0, -5) to
    // one gives the expected hit in the plane z = 0, with w still 1.
    const auto at = [](float degrees, float radius) {
        const float a = degrees * degreesToRadians;
        return point(radius * std::cos(a), radius * std::sin(a), 5);
    };
    const Vector4f toDisk { 0, 0, -1, 0 };
    checkRays(disk, {
        { "centre", point(0, 0, 5), toDisk, point(0, 0, 0), vector(0, 0, 1) },
        { "outside", point(0.6f, 0, 5), toDisk, std::nullopt, std::nullopt },
        { "behind the ray", point(0, 0, 5), vector(0, 0, 1), std::nullopt, std::nullopt },
    });
    disk.setInnerRadius(0.2f);
    checkRays(disk, {
        { "in the hole", point(0.1f, 0, 5), toDisk, std::nullopt, std::nullopt },
        { "on the ring", point(0.3f, 0, 5), toDisk, point(0.3f, 0, 0), std::nullopt },
    });
    // The sector runs from 350 through 360 to 10 degrees, so both 355 and 5 must count as inside
    // although 5 is below the start angle. A plain comparison with start and end would lose one
    // side of the wrap.
    disk.setStartAngle(350);
    disk.setSweepAngle(20);
    checkRays(disk, {
        { "355 degrees", at(355, 0.3f), toDisk, at(355, 0.3f) + vector(0, 0, -5), std::nullopt },
        { "5 degrees", at(5, 0.3f), toDisk, at(5, 0.3f) + vector(0, 0, -5), std::nullopt },
        { "180 degrees", at(180, 0.3f), toDisk, std::nullopt, std::nullopt },
    });
    // An empty sector hits nothing, not even at 355 degrees, which the previous sector held.
    disk.setSweepAngle(0);
    checkRays(disk, { { "no sweep", at(355, 0.3f), toDisk, std::nullopt, std::nullopt } });
    // A stored angle far beyond an integer's range is still taken as whole degrees.
    disk.setStartAngle(-1e30f);
    // The sweep is opened again, since with a sweep of 0 the ray would miss whatever the start
    // angle became.
    disk.setSweepAngle(20);
    checkRays(disk, { { "far angle", at(5, 0.3f), toDisk, std::nullopt, std::nullopt } });
}

// The parent is moved so that local and absolute positions differ: the end points are given in
// world coordinates, and the centre (1, 2, 5) is (0, 2, 5) to the parent. Alignment starts as
// Bottom to show that align itself switches it to Center, without which the cylinder would not be
// centred between the two points.
TEST(Cylinder, AlignRunsItFromOnePointToTheOther)
{
    BaseSceneObject root;
    auto* parent = new BaseSceneObject(&root);
    root.addChild(parent);
    parent->position().setPoint(1, 0, 0);
    auto* cylinder = new Cylinder(&root);
    parent->addChild(cylinder);
    cylinder->setAlignment(CylinderAlignment::Bottom);
    cylinder->align(Vector3f { 1, 2, 3 }, Vector3f { 1, 2, 7 });
    EXPECT_FLOAT_EQ(cylinder->height(), 4);
    EXPECT_EQ(cylinder->alignment(), CylinderAlignment::Center);
    EXPECT_TRUE(isNear(cylinder->absolutePosition().xyz(), point(1, 2, 5).xyz(), 1e-4f)) << "align: centre";
    EXPECT_TRUE(isNear(cylinder->absoluteUp().xyz(), vector(0, 0, 1).xyz(), 1e-4f)) << "align: axis";
    // The ends are hit where the points were.
    checkRays(*cylinder, { { "along the axis", point(1, 2, 10), vector(0, 0, -1), point(1, 2, 7), vector(0, 0, 1) } });
}

// The extents are half sizes: a height of 3 gives 1.5. A negative radius counts by its magnitude,
// so a bottom radius of -2 outweighs the top's 0.5 and gives 2. The disk has no thickness, hence 0
// in z.
TEST(Quadrics, ExtentsFollowTheLargestRadius)
{
    Cylinder cylinder;
    cylinder.setBottomRadius(-2);
    cylinder.setHeight(3);
    EXPECT_EQ(cylinder.axisAlignedDimensionsUnscaled(), (Vector4f { 2, 1.5f, 2, 0 }));
    Cone cone;
    cone.setBottomRadius(-1);
    EXPECT_EQ(cone.axisAlignedDimensionsUnscaled(), (Vector4f { 1, 0.5f, 1, 0 }));
    Disk disk;
    disk.setOuterRadius(-3);
    EXPECT_EQ(disk.axisAlignedDimensionsUnscaled(), (Vector4f { 3, 3, 0, 0 }));
}

// A rejected count leaves the previous value in place instead of being clamped, so after the loop
// the defaults 16, 4 and 1 are still there. The upper limit itself is accepted.
TEST(Quadrics, CountsOutOfRangeAreIgnored)
{
    Cylinder cylinder;
    for (const int value : { 0, -3, maxSubdivisions + 1 }) {
        cylinder.setSlices(value);
        cylinder.setStacks(value);
        cylinder.setLoops(value);
    }
    EXPECT_EQ(cylinder.slices(), 16);
    EXPECT_EQ(cylinder.stacks(), 4);
    EXPECT_EQ(cylinder.loops(), 1);
    cylinder.setStacks(maxSubdivisions);
    EXPECT_EQ(cylinder.stacks(), maxSubdivisions);
    cylinder.setSlices(3);
    EXPECT_EQ(cylinder.slices(), 3);
    // Generating a silhouette must leave the object's own slice count untouched, even one as low
    // as 3.
    EXPECT_NE(cylinder.generateSilhouette({}), nullptr);
    EXPECT_EQ(cylinder.slices(), 3);
}

// GLU builds a cylinder along Z from z = 0. The last matrix call acts on the vertices first, so
// the shape is moved down by half its height and then turned by -90 degrees about X, which takes Z
// to Y. The top cap needs its own push and pop around a move by the full height. The bottom cap is
// drawn at the base with the orientation reversed, because a GLU disk faces +Z, which here is into
// the cylinder.
TEST(Quadrics, DrawingTurnsTheQuadricsZAxisOntoY)
{
    QuadricRecorder recorder;
    Cylinder cylinder;
    cylinder.setTopRadius(0.25f);
    cylinder.buildList(recorder.rci());
    EXPECT_EQ(recorder.log(), (std::vector<std::string> {
        "glPushMatrix", "gluNewQuadric smooth outside", "glRotatef -90 1 0 0", "glTranslatef 0 0 -0.5",
        "gluCylinder 0.5 0.25 1 16 4", "glPushMatrix", "glTranslatef 0 0 1", "gluDisk 0 0.25 16 1", "glPopMatrix",
        "gluQuadricOrientation inside", "gluDisk 0 0.5 16 1", "glPopMatrix", "gluDeleteQuadric" }));

    Cone cone;
    cone.setNormals(NormalSmoothing::Flat);
    // With the sides set to Inside, the base must flip to outside: the reversal is relative to the
    // chosen direction, not a fixed value. The top radius of 0 closes the cone at its apex, so
    // there is one disk instead of two.
    cone.setNormalDirection(NormalDirection::Inside);
    recorder.clear();
    cone.buildList(recorder.rci());
    EXPECT_EQ(recorder.log(), (std::vector<std::string> {
        "glPushMatrix", "gluNewQuadric flat inside", "glRotatef -90 1 0 0", "glTranslatef 0 0 -0.5",
        "gluCylinder 0.5 0 1 16 4", "gluQuadricOrientation outside", "gluDisk 0 0.5 16 1", "glPopMatrix",
        "gluDeleteQuadric" }));

    // The disk already lies in its own XY plane, so no matrix call may appear around it.
    Disk disk;
    recorder.clear();
    disk.buildList(recorder.rci());
    EXPECT_EQ(recorder.log(), (std::vector<std::string> {
        "gluNewQuadric smooth outside", "gluPartialDisk 0 0.5 16 2 0 360", "gluDeleteQuadric" }));
}

} // namespace
} // namespace engine::test
