// The cube, torus, annulus, capsule and frustrum: ray casts in their own frames, setter
// limits, silhouettes and what their drawing sends.

#include "QuadricRecorder.h"
#include "RayCases.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/tests/RecordingGl.h"
#include "engine/scene/Annulus.h"
#include "engine/scene/Capsule.h"
#include "engine/scene/Cube.h"
#include "engine/scene/Frustrum.h"
#include "engine/scene/Torus.h"
#include "MathExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Casts rays at each solid, reads its box back, pushes its setters to their limits and compares
// the GL calls or mesh that buildList produces with numbers worked out by hand. A ray case gives a
// label, start, direction, expected hit and expected normal, with no hit standing for a miss.
// Drawing tests create the recorder before the first buildList and clear it between builds,
// because its log accumulates. The sizes the solids start with, such as a cube of side 1, feed the
// expected numbers, so changing a default breaks them.
constexpr Vector4f forward { 0, 0, -1, 0 };

TEST(Cube, RayCastEntersThroughTheFirstFaceItMeets)
{
    Cube cube;
    // A width of 2 puts the side faces at x = 1 and -1. The two edge cases bracket the tolerance:
    // 0.00005 beyond the face still hits, 0.0005 beyond misses.
    cube.setCubeWidth(2);
    checkRays(cube, {
        { "front", point(0.5f, 0, 5), forward, point(0.5f, 0, 0.5f), vector(0, 0, 1) },
        { "right side of the wider box", point(5, 0.2f, 0), left, point(1, 0.2f, 0), vector(1, 0, 0) },
        { "top", point(0, 5, 0), down, point(0, 0.5f, 0), vector(0, 1, 0) },
        { "grazing an edge within the tolerance", point(1.00005f, 5, 0), down, point(1.00005f, 0.5f, 0), vector(0, 1, 0) },
        { "just beside an edge", point(1.0005f, 5, 0), down, std::nullopt, std::nullopt },
        { "from inside", point(0, 0, 0), up, std::nullopt, std::nullopt },
        { "pointing away", point(0, 5, 0), up, std::nullopt, std::nullopt },
    });
    // The rays stay in world coordinates. The hit at z = 1 is half the width of 2; an unturned
    // cube would be hit at z = 0.5.
    cube.position().setPoint(10, 0, 0);
    cube.setTurnAngle(90);
    // Turned a quarter about Y, the wide side faces +Z.
    checkRays(cube, { { "moved and turned", point(10, 0, 5), forward, point(10, 0, 1), vector(0, 0, 1) } });
}

TEST(Cube, DrawsTheFacesPresentFacingOutwardsOrInwards)
{
    QuadricRecorder recorder;
    currentContext()->multitextureCoordinator().mapTexCoordToMain();
    Cube cube;
    cube.setParts({ CubePart::Top });
    cube.buildList(recorder.rci());
    // 7 is GL_QUADS, so the single face is one batch of four vertices.
    EXPECT_EQ(recorder.log("glBegin"), (std::vector<std::string> { "glBegin 7" }));
    EXPECT_EQ(recorder.log("glNormal3f"), (std::vector<std::string> { "glNormal3f 0 1 0" }));
    EXPECT_EQ(recorder.log("glVertex3f"), (std::vector<std::string> { "glVertex3f -0.5 0.5 -0.5", "glVertex3f -0.5 0.5 0.5",
        "glVertex3f 0.5 0.5 0.5", "glVertex3f 0.5 0.5 -0.5" }));
    // Seen from below, the single face is a cap of two triangles with four open edges.
    const auto silhouette = cube.generateSilhouette({ { 0, -5, 0 }, {}, SilhouetteStyle::Omni, true });
    // Two triangles take 3 indices each, and four edges take 2 each.
    EXPECT_EQ(silhouette->capIndices().count(), 6);
    EXPECT_EQ(silhouette->indices().count(), 8);

    cube.setParts({ CubePart::Front, CubePart::Back, CubePart::Left, CubePart::Right, CubePart::Top, CubePart::Bottom });
    cube.setNormalDirection(NormalDirection::Inside);
    recorder.clear();
    cube.buildList(recorder.rci());
    const std::vector<std::string> normals = recorder.log("glNormal3f");
    ASSERT_EQ(normals.size(), 6u);
    // The log is compared as text, so the sign of zero counts: turning (0, 0, 1) inwards gives -0
    // -0 -1. The front face is sent first and the bottom last.
    EXPECT_EQ(normals.front(), "glNormal3f -0 -0 -1");
    EXPECT_EQ(normals.back(), "glNormal3f -0 1 -0");
    // The second and fourth corners change places; the texture coordinates stay.
    const std::vector<std::string> corners = recorder.log("glVertex3f");
    ASSERT_EQ(corners.size(), 24u);
    EXPECT_EQ(std::vector<std::string>(corners.begin(), corners.begin() + 4), (std::vector<std::string> {
        "glVertex3f 0.5 0.5 0.5", "glVertex3f 0.5 -0.5 0.5", "glVertex3f -0.5 -0.5 0.5", "glVertex3f -0.5 0.5 0.5" }));
    EXPECT_EQ(recorder.log("glTexCoord2f").front(), "glTexCoord2f 1 1");
    EXPECT_EQ(cube.axisAlignedDimensionsUnscaled(), (Vector4f { 0.5f, 0.5f, 0.5f, 0 }));
    // From (0, 0, 5) only the front face is turned differently from the rest, so the outline is
    // its four edges, 8 indices, even with the normals inwards.
    const auto closed = cube.generateSilhouette({ { 0, 0, 5 }, {}, SilhouetteStyle::Omni, false });
    EXPECT_EQ(closed->indices().count(), 8);
}

TEST(Torus, RayCastHitsTheRingAndNotItsHole)
{
    Torus torus;
    // The tube has radius 0.1 around a circle of radius 0.4, so the hole reaches out to 0.3 and
    // the box to 0.5. Expected normals are written as offsets from the tube's centre, 0.1 long.
    // Unlike the cube, a ray starting inside does hit, on its way out.
    checkRays(torus, {
        { "from above onto the ring", point(0.4f, 0, 5), forward, point(0.4f, 0, 0.1f), vector(0, 0, 0.1f) },
        { "from the side", point(-5, 0, 0), vector(1, 0, 0), point(-0.5f, 0, 0), vector(-0.1f, 0, 0) },
        { "through the hole", point(0, 0, 5), forward, std::nullopt, std::nullopt },
        { "pointing away from a ring behind it", point(0.4f, 0, 5), vector(0, 0, 1), std::nullopt, std::nullopt },
        { "from inside the tube, out of it", point(0.4f, 0, 0), vector(0, 0, 1), point(0.4f, 0, 0.1f), std::nullopt },
    });
    EXPECT_EQ(torus.axisAlignedDimensionsUnscaled(), (Vector4f { 0.5f, 0.5f, 0.1f, 0 }));
}

TEST(Torus, CountsKeepTheirMinimumsAndPartsRebuildTheMesh)
{
    Torus torus;
    // Counts that are too low end at the minimum, 2 rings and 3 sides. One above the maximum is
    // dropped instead, leaving the previous 2.
    torus.setRings(1);
    torus.setSides(2);
    EXPECT_EQ(torus.rings(), 2);
    EXPECT_EQ(torus.sides(), 3);
    torus.setRings(maxSubdivisions + 1);
    EXPECT_EQ(torus.rings(), 2);
    torus.setRings(25);
    torus.setSides(15);

    QuadricRecorder recorder;
    torus.buildList(recorder.rci());
    // 25 rings need 26 rows, and each end disk adds one more. A row holds 15 sides plus a repeated
    // vertex that closes it, 16 in all.
    ASSERT_EQ(torus.mesh().size(), 28u);
    EXPECT_EQ(torus.mesh().front().size(), 16u);
    EXPECT_EQ(recorder.log("glBegin"), (std::vector<std::string> { "glBegin 4", "glBegin 6", "glBegin 6" }));
    // Each of the 25 x 15 cells is two triangles, 2250 vertices in the GL_TRIANGLES batch. Each
    // disk is a fan of its centre and 16 rim vertices, which adds 34.
    EXPECT_EQ(recorder.driver().count("vertex3fv"), 25 * 15 * 6 + 2 * 17);
    // A ring's first and last vertex coincide; the rows run from the stop angle (row 0) to
    // the start angle (row Rings).
    const auto& start = torus.mesh()[25];
    EXPECT_NEAR(start.front().position.x, start.back().position.x, 1e-6f);
    EXPECT_NEAR(start[3].position.y, 0, 1e-6f);

    torus.setParts({ TorusPart::Sides });
    // The setter empties the stored mesh at once and the next buildList fills it again. A mesh
    // kept across the change would still hold the disk rows.
    EXPECT_TRUE(torus.mesh().empty());
    recorder.clear();
    torus.buildList(recorder.rci());
    EXPECT_EQ(torus.mesh().size(), 26u);
    EXPECT_EQ(recorder.log("glBegin"), (std::vector<std::string> { "glBegin 4" }));

    // Half a ring, closed by two disks facing away from it.
    torus.setParts({ TorusPart::Sides, TorusPart::StartDisk, TorusPart::StopDisk });
    torus.setStopAngle(180);
    torus.buildList(recorder.rci());
    // These references point into the torus's own mesh, which a setter can empty, so they are
    // taken after the build and read before any further change. Each disk row ends with its
    // centre.
    const auto& mesh = torus.mesh();
    const MeshVertex& startCentre = mesh[26].back();
    const MeshVertex& stopCentre = mesh[27].back();
    EXPECT_NEAR(startCentre.position.x, 0.4f, 1e-6f);
    EXPECT_NEAR(stopCentre.position.x, -0.4f, 1e-6f);
    EXPECT_NEAR(startCentre.normal.y, 1, 1e-5f);
    EXPECT_NEAR(stopCentre.normal.y, 1, 1e-5f);
}

TEST(Annulus, RayCastFindsTheRingEndsAndTheWalls)
{
    Annulus annulus;
    // The slanted ray shows the inner wall being reached through the hole: from (0, 1, 0) along
    // (0.5, -1, 0) it crosses the top at x = 0.25, inside the inner radius 0.3, and meets the wall
    // at x = 0.3, y = 1 - 0.6 = 0.4.
    checkRays(annulus, {
        { "top end between the radii", point(0.4f, 5, 0), down, point(0.4f, 0.5f, 0), vector(0, 1, 0) },
        { "bottom end from below", point(0.4f, -5, 0), up, point(0.4f, -0.5f, 0), vector(0, -1, 0) },
        { "down the hole", point(0, 5, 0), down, std::nullopt, std::nullopt },
        { "through the hole's mouth onto the inner wall", point(0, 1, 0), vector(0.5f, -1, 0), point(0.3f, 0.4f, 0),
            vector(-0.3f, 0, 0) },
        { "outer wall from the side", point(5, 0, 0), left, point(0.5f, 0, 0), vector(0.5f, 0, 0) },
        { "parallel above the top", point(5, 1, 0), left, std::nullopt, std::nullopt },
        { "parallel below the bottom", point(5, -1, 0), left, std::nullopt, std::nullopt },
        { "from inside the wall, out through the top", point(0.4f, 0, 0), up, point(0.4f, 0.5f, 0), vector(0, 1, 0) },
    });
    // A ray parallel to the axis between the radii can meet only the ends, so without them it hits
    // nothing.
    annulus.setParts({ AnnulusPart::OuterSides, AnnulusPart::InnerSides });
    checkRays(annulus, { { "no ends: the inner wall from inside the tube", point(0.4f, 5, 0), down, std::nullopt,
        std::nullopt } });
    // A negative radius counts by its size in the box: 2 outweighs the top radius of 0.5.
    annulus.setBottomRadius(-2);
    EXPECT_EQ(annulus.axisAlignedDimensionsUnscaled(), (Vector4f { 2, 0.5f, 2, 0 }));
}

TEST(Annulus, DrawsTheWallsAndEndsItHas)
{
    QuadricRecorder recorder;
    Annulus annulus;
    annulus.buildList(recorder.rci());
    // GLU builds along Z from 0, so the rotation turns the axis to Y and the shift of -0.5 centres
    // the height of 1. The inner push and pop confine the move to the top disk; without the pop,
    // the bottom disk and inner wall would start at the top. Both of those are drawn after the
    // orientation is switched to inside.
    EXPECT_EQ(recorder.log(), (std::vector<std::string> {
        "glPushMatrix", "gluNewQuadric smooth outside", "glRotatef -90 1 0 0", "glTranslatef 0 0 -0.5",
        "gluCylinder 0.5 0.5 1 16 4", "glPushMatrix", "glTranslatef 0 0 1", "gluDisk 0.3 0.5 16 1", "glPopMatrix",
        "gluQuadricOrientation inside", "gluDisk 0.3 0.5 16 1", "gluCylinder 0.3 0.3 1 16 4", "glPopMatrix",
        "gluDeleteQuadric" }));
}

TEST(Capsule, RayCastTakesTheAxisAlongZWithItsRoundedEnds)
{
    Capsule capsule;
    // The wall spans z from -0.5 to 0.5 and each end adds the radius 0.5. At z = 0.8 the ray is
    // 0.3 above the end's centre, so x = sqrt(0.25 - 0.09) = 0.4 and the normal is (0.4, 0, 0.3) /
    // 0.5.
    checkRays(capsule, {
        { "rounded top end", point(0, 0, 5), forward, point(0, 0, 1), vector(0, 0, 1) },
        { "wall", point(5, 0, 0), left, point(0.5f, 0, 0), vector(1, 0, 0) },
        { "shoulder of the top end", point(5, 0, 0.8f), left, point(0.4f, 0, 0.8f), vector(0.8f, 0, 0.6f) },
        { "beside it", point(5, 0.6f, 0), left, std::nullopt, std::nullopt },
    });
    EXPECT_EQ(capsule.axisAlignedDimensionsUnscaled(), (Vector4f { 0.5f, 0.5f, 1, 0 }));
    // It is the wall's bottom that moves to the origin: the wall runs from 0 to 1 and the lower
    // rounded end reaches -0.5.
    capsule.setAlignment(CylinderAlignment::Bottom);
    checkRays(capsule, { { "the bottom at the origin", point(0, 0, 5), forward, point(0, 0, 1.5f), vector(0, 0, 1) } });
    // The box about the origin still holds the top end, now at 1.5.
    EXPECT_EQ(capsule.axisAlignedDimensionsUnscaled(), (Vector4f { 0.5f, 0.5f, 1.5f, 0 }));
    capsule.setParts({ CylinderPart::Sides });
    checkRays(capsule, { { "open ends along the axis", point(0, 0, 5), forward, std::nullopt, std::nullopt } });
}

TEST(Capsule, AlignRunsItsAxisFromOnePointToTheOther)
{
    BaseSceneObject root;
    auto* capsule = new Capsule(&root);
    root.addChild(capsule);
    // Starting from another alignment shows that align itself sets Center.
    capsule->setAlignment(CylinderAlignment::Top);
    // The points are 4 apart with their middle at (1, 4, 3). They bound the wall only, so the
    // rounded end reaches 0.5 further, to y = 6.5.
    capsule->align(Vector3f { 1, 2, 3 }, Vector3f { 1, 6, 3 });
    EXPECT_FLOAT_EQ(capsule->height(), 4);
    EXPECT_EQ(capsule->alignment(), CylinderAlignment::Center);
    EXPECT_TRUE(isNear(capsule->absolutePosition().xyz(), point(1, 4, 3).xyz(), 1e-4f)) << "align: centre";
    checkRays(*capsule, { { "along the axis", point(1, 10, 3), down, point(1, 6.5f, 3), vector(0, 1, 0) } });
}

TEST(Capsule, RoundedEndsReachThePolesWhateverTheCounts)
{
    QuadricRecorder recorder;
    Capsule capsule;
    for (const int stacks : { 1, 4, 8 }) {
        capsule.setStacks(stacks);
        recorder.clear();
        capsule.buildList(recorder.rci());
        // These start values lie far outside the capsule, so a build that sends no vertices fails
        // the checks below. Argument 2 is z, the capsule's axis.
        double top = -1e9;
        double bottom = 1e9;
        for (const GlCall& call : recorder.driver().callsNamed("vertex3d")) {
            top = std::max(top, call.arguments[2]);
            bottom = std::min(bottom, call.arguments[2]);
        }
        EXPECT_NEAR(top, 1, 1e-6) << stacks;
        EXPECT_NEAR(bottom, -1, 1e-6) << stacks;
        const int n = 4 * stacks;
        // For 1, 4 and 8 stacks this gives 90, 306 and 594 vertices.
        EXPECT_EQ(recorder.driver().count("vertex3d"), 2 * (n + 1) * (1 + 2 * 4)) << stacks;
    }
}

// Each rounded end draws slices x slices x stacks vertex pairs: counts that would make
// that billions are ignored.
TEST(Capsule, CountsStayWhereTheEndsRemainDrawable)
{
    Capsule capsule;
    // Starting at the maximum makes a refused value visible: 0 must leave the count alone, not
    // lower it to some minimum.
    capsule.setSlices(Capsule::maxCount);
    capsule.setStacks(Capsule::maxCount);
    for (const int refused : { 0, Capsule::maxCount + 1, 1024 }) {
        capsule.setSlices(refused);
        capsule.setStacks(refused);
    }
    EXPECT_EQ(capsule.slices(), Capsule::maxCount);
    EXPECT_EQ(capsule.stacks(), Capsule::maxCount);
}

TEST(Frustrum, HeightNeverExceedsTheApexAndNegativeSizesAreIgnored)
{
    Frustrum frustrum;
    // Whichever height is set last wins: raising the height lifts the apex to 2, and lowering the
    // apex pulls the height down to 0.25.
    frustrum.setHeight(2);
    EXPECT_EQ(frustrum.apexHeight(), 2);
    frustrum.setApexHeight(0.25f);
    EXPECT_EQ(frustrum.height(), 0.25f);
    frustrum.setBaseWidth(-1);
    // NaN fails every ordered comparison, so a plain test for a negative value would let it
    // through.
    frustrum.setHeight(std::nanf(""));
    EXPECT_EQ(frustrum.baseWidth(), 1);
    EXPECT_EQ(frustrum.height(), 0.25f);
    // With the apex at 0 the top width must come out as 0, not as the result of a division by
    // zero.
    frustrum.setApexHeight(0);
    EXPECT_EQ(frustrum.topWidth(), 0);
    frustrum.setApexHeight(2);
    frustrum.setHeight(1);
    // The top shrinks linearly towards the apex: 1 x (2 - 1) / 2 = 0.5.
    EXPECT_EQ(frustrum.topWidth(), 0.5f);
    EXPECT_EQ(frustrum.topDepth(), 0.5f);
    EXPECT_EQ(frustrum.axisAlignedDimensionsUnscaled(), (Vector4f { 0.5f, 0.5f, 0.5f, 0 }));
}

TEST(Frustrum, AFullPyramidHasNoTopAndItsFacesCanFaceInwards)
{
    QuadricRecorder recorder;
    Frustrum frustrum;
    frustrum.setHeight(1);
    frustrum.buildList(recorder.rci());
    const std::vector<GlCall> corners = recorder.driver().callsNamed("vertex3f");
    // At its full height only four sides and the base remain, 5 faces of 4 corners.
    ASSERT_EQ(corners.size(), 20u);
    // The front face's top corners meet at the apex.
    EXPECT_EQ(corners[0].arguments, (std::vector<double> { 0, 0.5, 0 }));
    EXPECT_EQ(corners[1].arguments, (std::vector<double> { 0, 0.5, 0 }));
    // This copy is taken before the recorder is cleared for the second build.
    const std::vector<GlCall> outward = recorder.driver().callsNamed("normal3f");
    frustrum.setNormalDirection(NormalDirection::Inside);
    recorder.clear();
    frustrum.buildList(recorder.rci());
    const std::vector<GlCall> inward = recorder.driver().callsNamed("normal3f");
    ASSERT_EQ(inward.size(), outward.size());
    for (std::size_t i = 0; i < inward.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(inward[i].arguments[k], -outward[i].arguments[k]);
    // The front face rises 1 over half the base, 0.5, so its slope is atan(2) and its outward
    // normal is about (0, 0.447, 0.894).
    const double slope = std::atan(2.0);
    EXPECT_NEAR(outward[0].arguments[1], std::cos(slope), 1e-6);
    EXPECT_NEAR(outward[0].arguments[2], std::sin(slope), 1e-6);
}

} // namespace
} // namespace engine::test
