// The sphere and the superellipsoid: their strips and caps, setter limits, ray casts and
// silhouettes, and the superellipsoid's exponents.

#include "QuadricRecorder.h"
#include "RayCases.h"

#include "engine/core/testing/RecordingGl.h"
#include "engine/scene/Sphere.h"
#include "engine/scene/Superellipsoid.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace engine::test {
namespace {

using engine::testing::GlCall;

// The normals sent inside the fans (the cap faces) of one drawing.
std::vector<std::vector<double>> fanNormals(const std::vector<GlCall>& calls)
{
    // The flag changes only at a begin: mode 6 turns collecting on and any other mode turns it
    // off. Normals of the band's strips are thus left out, and the caps' normals stay in drawing
    // order.
    std::vector<std::vector<double>> normals;
    bool inFan = false;
    for (const GlCall& call : calls) {
        if (call.name == "begin")
            inFan = call.arguments[0] == 6;
        else if (call.name == "normal3f" && inFan)
            normals.push_back(call.arguments);
    }
    return normals;
}

TEST(Sphere, DefaultSphereIsSixteenStripsOfSeventeenPairs)
{
    QuadricRecorder recorder;
    Sphere sphere;
    sphere.buildList(recorder.rci());
    const std::vector<GlCall> begins = recorder.driver().callsNamed("begin");
    ASSERT_EQ(begins.size(), 16u);
    for (const GlCall& begin : begins)
        EXPECT_EQ(begin.arguments[0], 5);
    // 16 strips of 17 pairs give 544 vertices; the seventeenth pair closes what 16 divisions open.
    EXPECT_EQ(recorder.driver().count("vertex3f"), 16 * 17 * 2);
    // The vertices are sent for a sphere of radius 1, and the default radius of 0.5 comes in
    // through this scale.
    EXPECT_EQ(recorder.log("glScalef"), (std::vector<std::string> { "glScalef 0.5 0.5 0.5" }));
    EXPECT_EQ(recorder.driver().count("pushAttrib"), 1);
    EXPECT_EQ(recorder.driver().count("popAttrib"), 1);
}

TEST(Sphere, FlatCapsFaceAwayFromTheBandOrInwards)
{
    QuadricRecorder recorder;
    Sphere sphere;
    sphere.setTop(60);
    sphere.setBottom(-60);
    sphere.setTopCap(CapType::Flat);
    sphere.setBottomCap(CapType::Flat);
    sphere.buildList(recorder.rci());
    std::vector<std::vector<double>> normals = fanNormals(recorder.driver().calls);
    // Each cap sends 18 normals: one for the centre and 17 round the rim, the last rim point
    // closing the circle of 16 slices. The top cap comes first, so indices below 18 are its own
    // and the rest belong to the bottom.
    ASSERT_EQ(normals.size(), 2u * 18);
    for (std::size_t i = 0; i < normals.size(); ++i)
        EXPECT_EQ(normals[i], (std::vector<double> { 0, i < 18 ? 1.0 : -1.0, 0 })) << i;
    // The top fan's centre lies at the height of the cut.
    const std::vector<GlCall> vertices = recorder.driver().callsNamed("vertex3f");
    // The recorded height is that of the unit sphere, sin 60° or about 0.866, because the radius
    // is applied by the scale and not to the vertices.
    EXPECT_NEAR(vertices.front().arguments[1], std::sin(60 * std::numbers::pi / 180), 1e-6);

    sphere.setNormalDirection(NormalDirection::Inside);
    // The earlier calls must go, or the indices below would still point at the normals of the
    // first drawing.
    recorder.clear();
    sphere.buildList(recorder.rci());
    normals = fanNormals(recorder.driver().calls);
    for (std::size_t i = 0; i < normals.size(); ++i)
        EXPECT_EQ(normals[i][1], i < 18 ? -1.0 : 1.0) << i;
    // Inside faces are made the front faces for this drawing only.
    EXPECT_EQ(recorder.driver().count("frontFace"), 2);
}

TEST(Sphere, CountsAnglesAndTheirOrderAreKeptInRange)
{
    Sphere sphere;
    sphere.setSlices(0);
    sphere.setStacks(-4);
    EXPECT_EQ(sphere.slices(), 1);
    EXPECT_EQ(sphere.stacks(), 1);
    // A count that is too low is raised to 1, but one above the maximum is refused and leaves the
    // old value, so the result is 1 and not the maximum.
    sphere.setSlices(maxSubdivisions + 1);
    EXPECT_EQ(sphere.slices(), 1);
    sphere.setTop(120);
    sphere.setBottom(-300);
    EXPECT_EQ(sphere.top(), 90);
    EXPECT_EQ(sphere.bottom(), -90);
    // Start and stop must stay in order. With stop at 180 a start of 200 throws, and with start at
    // 90 a stop of 45 throws; in both cases the old angle stays. A stop beyond the circle is cut
    // to 360 without an exception.
    sphere.setStop(180);
    EXPECT_THROW(sphere.setStart(200), tk::AssertionFailed);
    EXPECT_EQ(sphere.start(), 0);
    sphere.setStart(90);
    EXPECT_THROW(sphere.setStop(45), tk::AssertionFailed);
    EXPECT_EQ(sphere.stop(), 180);
    sphere.setStop(999);
    EXPECT_EQ(sphere.stop(), 360);
}

TEST(Sphere, RayCastHitsTheWholeSphereAndAMissLeavesTheOutputs)
{
    Sphere sphere;
    // The cut at 10 degrees removes the upper part from the drawing only. The second ray comes
    // straight down through the gap and must still hit at y = 0.5, as on a whole sphere.
    sphere.setTop(10);
    sphere.position().setPoint(0, 0, 3);
    checkRays(sphere, {
        { "from the front", point(0, 0, 10), vector(0, 0, -2), point(0, 0, 3.5f), vector(0, 0, 0.5f) },
        { "where the band is cut away", point(0, 10, 3), vector(0, -1, 0), point(0, 0.5f, 3), vector(0, 0.5f, 0) },
    });
    // The outputs hold values no hit would give, so a write on a miss would show. The ray passes
    // at x = 2, well outside the radius of 0.5.
    Vector4f point { 7, 7, 7, 7 };
    Vector4f normal { 8, 8, 8, 8 };
    EXPECT_FALSE(sphere.rayCastIntersect({ 2, 0, 10, 1 }, { 0, 0, -1, 0 }, &point, &normal));
    EXPECT_EQ(point, (Vector4f { 7, 7, 7, 7 }));
    EXPECT_EQ(normal, (Vector4f { 8, 8, 8, 8 }));
}

TEST(Sphere, SilhouetteIsADiscFacingTheViewer)
{
    Sphere sphere;
    sphere.setSlices(24);
    const auto silhouette = sphere.generateSilhouette({ { 0, 0, 10 }, {}, SilhouetteStyle::Omni, true });
    // 24 slices give 24 rim points and a centre, stored last at index 24. The outline takes two
    // indices for each of the 24 edges, 48 in all, and the cap three for each of 24 triangles, 72
    // in all.
    ASSERT_EQ(silhouette->vertices().count(), 25);
    EXPECT_EQ(silhouette->indices().count(), 48);
    EXPECT_EQ(silhouette->capIndices().count(), 72);
    for (int k = 0; k < 24; ++k) {
        const Vector4f v = silhouette->vertices().list()[k];
        // The viewer is on the z axis, so the disc facing it lies in the plane z = 0.
        EXPECT_NEAR(v.z, 0, 1e-6f);
        EXPECT_NEAR(std::hypot(v.x, v.y), 0.5f, 1e-6f);
    }
    EXPECT_EQ(silhouette->vertices().list()[24], (Vector4f { 0, 0, 0, 1 }));
}

TEST(Superellipsoid, WithExponentsOfOneItIsTheSphere)
{
    QuadricRecorder recorder;
    Sphere sphere;
    sphere.setRadius(2);
    sphere.setTop(45);
    sphere.setTopCap(CapType::Center);
    sphere.buildList(recorder.rci());
    // The sphere's vertices are taken before the recorder is cleared and used again for the other
    // shape.
    const std::vector<GlCall> unit = recorder.driver().callsNamed("vertex3f");
    Superellipsoid shape;
    shape.setRadius(2);
    shape.setTop(45);
    shape.setTopCap(CapType::Center);
    recorder.clear();
    shape.buildList(recorder.rci());
    const std::vector<GlCall> scaled = recorder.driver().callsNamed("vertex3f");
    ASSERT_EQ(scaled.size(), unit.size());
    // The superellipsoid puts the radius into its vertices while the sphere leaves it to the GL
    // scale, hence the factor of 2 here and the absence of any scale call below.
    for (std::size_t i = 0; i < unit.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(scaled[i].arguments[k], 2 * unit[i].arguments[k], 1e-5) << i;
    EXPECT_EQ(recorder.driver().count("scalef"), 0);
}

TEST(Superellipsoid, EvenExponentsAreMovedForTheDrawingOnly)
{
    Superellipsoid shape;
    shape.setVCurve(2);
    shape.setHCurve(0.5f);
    QuadricRecorder recorder;
    // The setters have marked the structure as changed, so the mark is cleared first; afterwards
    // only the drawing itself could set it again.
    shape.clearStructureChanged();
    for (int frame = 0; frame < 3; ++frame)
        shape.buildList(recorder.rci());
    EXPECT_EQ(shape.vCurve(), 2);
    EXPECT_EQ(shape.hCurve(), 0.5f);
    // No change is reported, so the drawing is not made again.
    EXPECT_FALSE(shape.changes().contains(ObjectChange::Structure));
    // Below the equator points stay below it.
    double lowest = 0;
    for (const GlCall& call : recorder.driver().callsNamed("vertex3f"))
        lowest = std::min(lowest, call.arguments[1]);
    EXPECT_NEAR(lowest, -0.5, 1e-6);
    // An exponent of 2 is drawn as 2.000001 and one of 0.5 as 0.499999, while the odd 3 needs no
    // shift.
    EXPECT_EQ(drawnExponent(2, true), 2 + 1e-6f);
    EXPECT_EQ(drawnExponent(0.5f, false), 0.5f - 1e-6f);
    EXPECT_EQ(drawnExponent(3, true), 3);
    // std::pow gives NaN for a negative base with a fractional exponent, so the power is taken of
    // 0.5 and the sign put back. Losing the sign would fold the lower half upwards.
    EXPECT_EQ(signedPower(-0.5f, 2.000001f), -std::pow(0.5f, 2.000001f));
    EXPECT_EQ(signedPower(-0.5f, 3), -0.125f);
}

TEST(Superellipsoid, AssignCopiesTheShapeTheCapsAndTheExponents)
{
    Superellipsoid source;
    // Values other than the defaults are set, so an assign that skipped one of them would show.
    source.setVCurve(3);
    source.setTopCap(CapType::Flat);
    source.setSlices(5);
    Superellipsoid copy;
    copy.assign(source);
    EXPECT_EQ(copy.vCurve(), 3);
    EXPECT_EQ(copy.topCap(), CapType::Flat);
    EXPECT_EQ(copy.slices(), 5);
    EXPECT_EQ(copy.axisAlignedDimensionsUnscaled(), (Vector4f { 0.5f, 0.5f, 0.5f, 0 }));
}

} // namespace
} // namespace engine::test
