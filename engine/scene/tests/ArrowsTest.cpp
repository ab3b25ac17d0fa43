// The arrow line's quadric surfaces and the arrow arc's cached mesh.

#include "QuadricRecorder.h"

#include "engine/core/gl/StateCache.h"
#include "engine/scene/ArrowArc.h"
#include "engine/scene/ArrowLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Checks the full call sequence. The head is a cone from radius 0.2 to 0 starting at z = 0.5, and
// its base is a ring from 0.1 to 0.2 that leaves out the shaft's cross-section. The shaft spans
// -0.5 to 0.5 and gets a disk only at the bottom, as the head covers its top. A single quadric
// serves all surfaces and is deleted at the end.
TEST(ArrowLine, DefaultArrowIsAShaftWithOneHeadBeyondItsTop)
{
    QuadricRecorder recorder;
    ArrowLine arrow;
    arrow.buildList(recorder.rci());
    EXPECT_EQ(recorder.log(), (std::vector<std::string> {
        "gluNewQuadric smooth outside",
        "glPushMatrix", "glTranslatef 0 0 0.5", "gluCylinder 0.2 0 0.5 16 4",
        "gluQuadricOrientation inside", "gluDisk 0.1 0.2 16 1", "glPopMatrix",
        "glPushMatrix", "glTranslatef 0 0 -0.5", "gluQuadricOrientation outside", "gluCylinder 0.1 0.1 1 16 4",
        "gluQuadricOrientation inside", "gluDisk 0 0.1 16 1", "glPopMatrix",
        "gluDeleteQuadric" }));
}

TEST(ArrowLine, PartsAndStackingDecideTheShaftAndTheDisks)
{
    struct Case {
        const char* what;
        ArrowLineParts parts;
        ArrowHeadStackingStyle style;
        float headHeight;
        std::vector<std::string> surfaces;
    };
    // The shaft lengths follow from an arrow of height 1. Included heads take their whole height
    // from it: 1 - 1 leaves nothing, and neither does 1 - 2 · 0.75. Centred heads take half of
    // theirs: 1 - 2 · 0.25 = 0.5. A head's disk starts at radius 0.1 where the line part is on,
    // even if no shaft is left, and at 0 where it is off.
    const Case cases[] = {
        { "line alone is a closed cylinder", { ArrowLinePart::Line }, ArrowHeadStackingStyle::Stacked, 0.5f,
            { "gluCylinder 0.1 0.1 1 16 4", "gluDisk 0 0.1 16 1", "gluDisk 0 0.1 16 1" } },
        { "a head alone is closed by a full disk", { ArrowLinePart::TopArrow }, ArrowHeadStackingStyle::Stacked, 0.5f,
            { "gluCylinder 0.2 0 0.5 16 4", "gluDisk 0 0.2 16 1" } },
        { "an included head as long as the arrow leaves no shaft",
            { ArrowLinePart::Line, ArrowLinePart::TopArrow }, ArrowHeadStackingStyle::Included, 1,
            { "gluCylinder 0.2 0 1 16 4", "gluDisk 0.1 0.2 16 1" } },
        { "heads longer than the arrow leave no shaft",
            { ArrowLinePart::Line, ArrowLinePart::TopArrow, ArrowLinePart::BottomArrow },
            ArrowHeadStackingStyle::Included, 0.75f,
            { "gluCylinder 0.2 0 0.75 16 4", "gluDisk 0.1 0.2 16 1", "gluCylinder 0.2 0 0.75 16 4",
                "gluDisk 0.1 0.2 16 1" } },
        { "centred heads shorten the shaft by half of each",
            { ArrowLinePart::Line, ArrowLinePart::TopArrow, ArrowLinePart::BottomArrow },
            ArrowHeadStackingStyle::Centered, 0.5f,
            { "gluCylinder 0.2 0 0.5 16 4", "gluDisk 0.1 0.2 16 1", "gluCylinder 0.2 0 0.5 16 4",
                "gluDisk 0.1 0.2 16 1", "gluCylinder 0.1 0.1 0.5 16 4" } },
    };
    for (const Case& c : cases) {
        QuadricRecorder recorder;
        ArrowLine arrow;
        arrow.setParts(c.parts);
        arrow.setHeadStackingStyle(c.style);
        // Both heights are set in every case; the height of a head that is not among the parts has
        // no effect on the expected surfaces.
        arrow.setTopArrowHeadHeight(c.headHeight);
        arrow.setBottomArrowHeadHeight(c.headHeight);
        arrow.buildList(recorder.rci());
        std::vector<std::string> surfaces;
        // Keeps cylinders and disks in drawing order and drops the quadric's creation, deletion
        // and orientation calls, which the test above covers.
        for (const std::string& line : recorder.log("glu"))
            if (line.rfind("gluCylinder", 0) == 0 || line.rfind("gluDisk", 0) == 0)
                surfaces.push_back(line);
        EXPECT_EQ(surfaces, c.surfaces) << c.what;
    }
}

// The vertices one drawing of the arc sends: the tube, then each end as a fan (and a cone
// for a head).
int expectedVertices(const ArrowArc& arc)
{
    const int s = arc.slices();
    // A fan takes its centre and s + 1 rim vertices, the first rim point being repeated to close
    // it; a head adds two triangles for each slice.
    const auto end = [&](bool head) { return 1 + (s + 1) + (head ? 6 * s : 0); };
    // Each tube quad is two triangles, hence six vertices. With 3 slices, 1 stack and one head
    // this is 18 + 23 + 5 = 46.
    return (arc.parts().contains(ArrowArcPart::Arc) ? 6 * s * arc.stacks() : 0)
        + end(arc.parts().contains(ArrowArcPart::BottomArrow)) + end(arc.parts().contains(ArrowArcPart::TopArrow));
}

// The changes pile up on one arc, so their order matters: the assignment replaces the earlier
// values, and the last step raises the slices from the assigned 5 to 40, which needs longer rows
// than before.
TEST(ArrowArc, EveryShapeChangeEmptiesTheMeshAndTheNextDrawingMatchesTheNewCounts)
{
    QuadricRecorder recorder;
    ArrowArc arc;
    ArrowArc other;
    other.setSlices(5);
    other.setStacks(3);
    other.setParts({ ArrowArcPart::Arc, ArrowArcPart::TopArrow, ArrowArcPart::BottomArrow });
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        { "slices", [&] { arc.setSlices(7); } },
        { "stacks", [&] { arc.setStacks(2); } },
        { "bottom radius", [&] { arc.setBottomRadius(0.3f); } },
        { "height", [&] { arc.setHeight(2); } },
        { "arc radius", [&] { arc.setArcRadius(2); } },
        { "parts", [&] { arc.setParts({ ArrowArcPart::BottomArrow }); } },
        { "assignment", [&] { arc.assign(other); } },
        { "more slices", [&] { arc.setSlices(40); } },
    };
    for (const Change& change : changes) {
        // Fills the mesh first; otherwise finding it empty after the change would prove nothing.
        arc.buildList(recorder.rci());
        ASSERT_FALSE(arc.mesh().empty());
        change.apply();
        EXPECT_TRUE(arc.mesh().empty()) << change.what;
        // Drops the calls of the first drawing so that the count covers only the one after the
        // change.
        recorder.clear();
        arc.buildList(recorder.rci());
        EXPECT_EQ(recorder.driver().count("vertex3fv"), expectedVertices(arc)) << change.what;
        for (const auto& row : arc.mesh())
            EXPECT_EQ(row.size(), static_cast<std::size_t>(arc.slices()) + 1) << change.what;
    }
    // The slices come from the last change, while the stacks still hold the value taken over by
    // the assignment.
    EXPECT_EQ(arc.slices(), 40);
    EXPECT_EQ(arc.stacks(), 3);
}

TEST(ArrowArc, DrawingAgainWithoutAChangeReusesTheMesh)
{
    QuadricRecorder recorder;
    ArrowArc arc;
    arc.buildList(recorder.rci());
    // The address of the first row's vertices stands for the mesh's identity: it has to be the
    // same after the second drawing.
    const ArrowArc::Vertex* first = arc.mesh().front().data();
    recorder.clear();
    arc.buildList(recorder.rci());
    EXPECT_EQ(arc.mesh().front().data(), first);
    EXPECT_EQ(recorder.driver().count("vertex3fv"), expectedVertices(arc));
    // Four primitives: the tube, a fan at each end and the cone of one head.
    EXPECT_EQ(recorder.driver().count("begin"), 4);
}

TEST(ArrowArc, StackedHeadsLieBeyondTheEndsOfTheArc)
{
    QuadricRecorder recorder;
    ArrowArc arc;
    arc.setStopAngle(90);
    arc.setParts({ ArrowArcPart::Arc, ArrowArcPart::TopArrow, ArrowArcPart::BottomArrow });
    arc.buildList(recorder.rci());
    const ArrowArc::Mesh& mesh = arc.mesh();
    // The tube has one row more than it has stacks, so this is also the index of the first row
    // after it. Each end with a head adds three rows, the third holding the apex: tube + 2 for the
    // bottom and tube + 5 for the top.
    const std::size_t tube = static_cast<std::size_t>(arc.stacks()) + 1;
    ASSERT_EQ(mesh.size(), tube + 6);
    // The arc runs from +X (0 degrees) to -Y (90 degrees); each apex lies one head height on
    // along the arc's tangent, away from the tube.
    const auto expectAt = [](const Vector3f& actual, Vector3f expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
    };
    // The arc starts at (0.5, 0, 0), where backwards along the tangent is +Y; a head height of 0.5
    // puts the apex at (0.5, 0.5, 0). It stops at (0, -0.5, 0) heading towards -X, which gives
    // (-0.5, -0.5, 0).
    expectAt(mesh[tube + 2][0].position, { 0.5f, 0.5f, 0 }, "bottom apex");
    expectAt(mesh[tube + 5][3].position, { -0.5f, -0.5f, 0 }, "top apex");
    // The tube's first ring is centred on the start of the arc with the bottom radius, its
    // last on the stop end with the top radius.
    for (const ArrowArc::Vertex& v : mesh[tube - 1]) {
        // The starting ring is the tube's last row, since rows run against the angle. It lies in
        // the plane y = 0, so its distance from the centre is measured in X and Z.
        EXPECT_NEAR(std::hypot(v.position.x - 0.5f, v.position.z), 0.1f, 1e-5f);
        EXPECT_NEAR(v.position.y, 0, 1e-5f);
    }
    // Row 0 is the stop end, centred on (0, -0.5, 0), with its radius measured in Y and Z.
    for (const ArrowArc::Vertex& v : mesh[0])
        EXPECT_NEAR(std::hypot(v.position.y + 0.5f, v.position.z), 0.1f, 1e-5f);
}

TEST(ArrowArc, TangentAttributesGoOnlyToAProgramThatIsInUse)
{
    // The extension is added because TangentAttributes looks nothing up without it; the first
    // drawing then shows that a current program of 0 is enough to skip the lookup.
    QuadricRecorder recorder(std::string(test::RecordingGl::defaultExtensions) + " GL_ARB_shader_objects");
    ArrowArc arc;
    arc.setSlices(3);
    arc.setStacks(1);
    arc.buildList(recorder.rci());
    EXPECT_EQ(recorder.driver().count("getAttribLocation"), 0);
    EXPECT_EQ(recorder.driver().count("vertexAttrib3fv"), 0);
    // Any program other than 0 counts as in use.
    recorder.rci().glStates->bindings().setCurrentProgram(5);
    recorder.clear();
    arc.buildList(recorder.rci());
    // Looked up once for each part: the tube and the two ends.
    EXPECT_EQ(recorder.driver().count("getAttribLocation"), 6);
    // One tangent and one binormal for each vertex sent, including those of the head's cone, which
    // shares the lookup of its end.
    EXPECT_EQ(recorder.driver().count("vertexAttrib3fv"), 2 * expectedVertices(arc));
}

} // namespace
} // namespace engine::test
