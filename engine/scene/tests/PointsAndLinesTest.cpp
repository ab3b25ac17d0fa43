// Points and lines against the recording GL: colours, styles and point parameters; the
// line modes, node colours and aspects, and NURBS curves through the engine's evaluator.

#include "QuadricRecorder.h"

#include "engine/core/tests/RecordingGl.h"
#include "engine/scene/Lines.h"
#include "engine/scene/NurbsCurve.h"
#include "engine/scene/Points.h"
#include "engine/scene/Polygon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

// Each test sets up an object, has it build its list into a recording driver, and compares the GL
// calls that come out by name, argument and count. The Points tests build directly from a
// recorder. The LinesTest fixture pairs one recorder with one Lines object, and its draw() empties
// the log before building, so calls() sees just the latest picture. The last test calls the curve
// functions with no recorder at all, which checks the arithmetic behind the NURBS line mode apart
// from its drawing.
TEST(Points, ColoursDecideHowManyPointsAreDrawn)
{
    // Compiled vertex arrays are offered from the start, so the missing lockArrays call in the
    // first build comes from the few points and not from a missing extension.
    QuadricRecorder recorder("GL_ARB_point_parameters GL_EXT_compiled_vertex_array");
    Points points;
    points.positions().add(Vector3f { 1, 0, 0 });
    points.positions().add(Vector3f { 2, 0, 0 });
    points.colors().add(Vector4f { 1, 0, 0, 1 });
    points.colors().add(Vector4f { 0, 1, 0, 1 });
    points.buildList(recorder.rci());
    EXPECT_EQ(recorder.driver().callsNamed("drawArrays"), (std::vector<GlCall> { { "drawArrays", { 0, 0, 2 } } }));
    EXPECT_EQ(recorder.driver().count("colorPointer"), 1);
    EXPECT_EQ(recorder.driver().count("lockArrays"), 0);

    // A single colour holds for the whole list: it is sent once with glColor4fv and all points are
    // drawn. The count is 3 although two positions were added, because a new Points already holds
    // one. With two colours, the first build therefore left the third point out.
    points.colors().clear();
    points.colors().add(Vector4f { 0, 0, 1, 1 });
    recorder.clear();
    points.buildList(recorder.rci());
    EXPECT_EQ(recorder.log("glColor4fv"), (std::vector<std::string> { "glColor4fv 0 0 1 1" }));
    EXPECT_EQ(recorder.driver().callsNamed("drawArrays").front().arguments[2], 3);

    // Without colours the points are drawn white. The loop brings the list to 103 positions,
    // enough for the arrays to be locked, and each lock must have its unlock.
    points.colors().clear();
    for (int i = 0; i < 100; ++i)
        points.positions().add(Vector3f { 0, float(i), 0 });
    points.pointParameters().setEnabled(true);
    // A negative minimum is stored as 0, which is the value that reaches the driver below.
    points.pointParameters().setMinSize(-3);
    points.setStyle(PointStyle::Round);
    recorder.clear();
    points.buildList(recorder.rci());
    EXPECT_EQ(recorder.log("glColor4f"), (std::vector<std::string> { "glColor4f 1 1 1 1" }));
    EXPECT_EQ(recorder.driver().count("lockArrays"), 1);
    EXPECT_EQ(recorder.driver().count("unlockArrays"), 1);
    // The whole log is compared, order included: the same four parameters are sent twice during
    // one build, so a change in either round shows up here.
    EXPECT_EQ(recorder.log("glPointParameterf"), (std::vector<std::string> { "glPointParameterf 33062 0",
        "glPointParameterf 33063 128", "glPointParameterf 33064 1", "glPointParameterfv 33065 1 0 0",
        "glPointParameterf 33062 0", "glPointParameterf 33063 128", "glPointParameterf 33064 1",
        "glPointParameterfv 33065 1 0 0" }));
    EXPECT_EQ(recorder.log("glAlphaFunc"), (std::vector<std::string> { "glAlphaFunc 516 0.5" }));
}

TEST(Points, StaticPointsAreRecordedIntoTheDisplayList)
{
    Points points;
    EXPECT_TRUE(points.objectStyle().contains(ObjectStyle::DirectDraw));
    EXPECT_TRUE(points.objectStyle().contains(ObjectStyle::NoVisibilityCulling));
    // The change flag is cleared before each setter, otherwise a flag left by the previous step
    // would let the next check pass without the setter doing anything.
    points.clearStructureChanged();
    points.setStatic(true);
    EXPECT_FALSE(points.objectStyle().contains(ObjectStyle::DirectDraw));
    EXPECT_TRUE(points.changes().contains(ObjectChange::Structure));
    points.clearStructureChanged();
    points.setSize(4);
    EXPECT_TRUE(points.changes().contains(ObjectChange::Structure));
    points.clearStructureChanged();
    // The size is changed on the parameter object and not on the points, so the change has to be
    // passed on to the Points that holds it.
    points.pointParameters().setMaxSize(64);
    EXPECT_TRUE(points.changes().contains(ObjectChange::Structure));
    // Sizes given all at once are recorded anew as well.
    points.clearStructureChanged();
    // These parameters have no owner to notify, so the structure change can only come from
    // setPointParameters itself.
    PointParameters larger(nullptr);
    larger.setMinSize(8);
    points.setPointParameters(larger);
    EXPECT_EQ(points.pointParameters().minSize(), 8);
    EXPECT_TRUE(points.changes().contains(ObjectChange::Structure));
}

class LinesTest : public ::testing::Test {
protected:
    // Returns the complete log of one fresh build. Tests that need just one kind of call ignore
    // the result and ask calls() afterwards, which stays valid until the next draw().
    std::vector<std::string> draw()
    {
        m_recorder.clear();
        m_lines.buildList(m_recorder.rci());
        return m_recorder.log();
    }
    std::vector<GlCall> calls(const std::string& name) { return m_recorder.driver().callsNamed(name); }

    QuadricRecorder m_recorder;
    Lines m_lines;
};

TEST_F(LinesTest, OneNodeDrawsNothingNotEvenItsAxes)
{
    // The node aspect is left at its initial value here. The log must be entirely empty, so no
    // state may be set up either before the node count is looked at.
    m_lines.addNode(1.0f, 2, 3);
    EXPECT_TRUE(draw().empty());
}

TEST_F(LinesTest, ModesChooseThePrimitiveAndASplineDividesEachSegment)
{
    m_lines.addNode(0.0f, 0, 0);
    m_lines.addNode(1.0f, 0, 0);
    m_lines.addNode(2.0f, 1, 0);
    // Hidden nodes issue no calls of their own, so the begin and vertex counts below belong to the
    // line alone.
    m_lines.setNodesAspect(LineNodesAspect::Invisible);
    draw();
    // The primitives are GL's own numbers: 3 is a line strip, 2 a line loop and 1 separate lines.
    EXPECT_EQ(calls("begin"), (std::vector<GlCall> { { "begin", { 3 } } }));
    EXPECT_EQ(calls("vertex3f").size(), 3u);
    m_lines.setSplineMode(LineSplineMode::Loop);
    draw();
    EXPECT_EQ(calls("begin"), (std::vector<GlCall> { { "begin", { 2 } } }));
    m_lines.setSplineMode(LineSplineMode::Segments);
    draw();
    EXPECT_EQ(calls("begin"), (std::vector<GlCall> { { "begin", { 1 } } }));

    m_lines.setSplineMode(LineSplineMode::CubicSpline);
    m_lines.setDivision(4);
    draw();
    const std::vector<GlCall> vertices = calls("vertex3f");
    // Three nodes make two segments of four steps each, plus the end point: 2 * 4 + 1 = 9. Vertex
    // 4 closes the first segment, so it must be the middle node exactly.
    ASSERT_EQ(vertices.size(), 9u);
    EXPECT_EQ(vertices[4].arguments, (std::vector<double> { 1, 0, 0 }));
    // Division 1: the plain polyline.
    m_lines.setDivision(0);
    // A division of 0 is raised to 1, which gives 2 * 1 + 1 = 3 vertices, the nodes themselves.
    EXPECT_EQ(m_lines.division(), 1);
    draw();
    EXPECT_EQ(calls("vertex3f").size(), 3u);

    m_lines.setSplineMode(LineSplineMode::BezierSpline);
    m_lines.setDivision(5);
    draw();
    EXPECT_EQ(calls("map1f").size(), 2u);
    // The Bézier curve is divided as a whole and not by segment: division 5 evaluates 5 + 1 = 6
    // parameters for all three nodes. The attributes pushed for it must be popped again.
    EXPECT_EQ(calls("evalCoord1f").size(), 6u);
    EXPECT_EQ(calls("pushAttrib").size(), 1u);
    EXPECT_EQ(calls("popAttrib").size(), 1u);
}

TEST_F(LinesTest, NodesTakeTheNodeColourAndFollowItWhileTheyKeepIt)
{
    m_lines.nodeColor().setColor(1, 0, 0, 1);
    m_lines.addNode(0.0f, 0, 0);
    m_lines.addNode(1.0f, 0, 0);
    m_lines.nodes().node(1)->color().setColor(0, 1, 0, 1);
    // Node 0 still has the red it was added with, so it turns yellow together with the node
    // colour. Node 1 was given its own green and is left alone.
    m_lines.nodeColor().setColor(1, 1, 0, 1);
    EXPECT_EQ(m_lines.nodes().node(0)->color().color(), (Vector4f { 1, 1, 0, 1 }));
    EXPECT_EQ(m_lines.nodes().node(1)->color().color(), (Vector4f { 0, 1, 0, 1 }));
    // A size that is not positive becomes 1. The dimensions then reach to the node at x = 1 and
    // stay 0 in y and z, so the node size does not count towards them.
    m_lines.setNodeSize(-2);
    EXPECT_EQ(m_lines.nodeSize(), 1);
    EXPECT_EQ(m_lines.axisAlignedDimensionsUnscaled(), (Vector4f { 1, 0, 0, 0 }));

    // Coloured from node to node, each node drawn as a wire cube in its colour.
    m_lines.setOptions({ LinesOption::UseNodeColorForLines });
    m_lines.setNodesAspect(LineNodesAspect::Cube);
    m_lines.setSplineMode(LineSplineMode::CubicSpline);
    m_lines.setDivision(2);
    draw();
    const std::vector<GlCall> colours = calls("color4fv");
    // One segment with division 2 has three line colours, followed by one for each of the two
    // cubes, hence five. The line's middle colour is halfway between yellow and green: (1 + 0) / 2
    // = 0.5 red, with green staying 1.
    ASSERT_EQ(colours.size(), 5u);
    EXPECT_EQ(colours[1].arguments, (std::vector<double> { 0.5, 1, 0, 1 }));
    EXPECT_EQ(colours[2].arguments, (std::vector<double> { 0, 1, 0, 1 }));
    EXPECT_EQ(colours[3].arguments, (std::vector<double> { 1, 1, 0, 1 }));
    EXPECT_EQ(colours[4].arguments, (std::vector<double> { 0, 1, 0, 1 }));
    EXPECT_EQ(calls("translatef").size(), 2u);
}

// A copy keeps every node's colour, also a node whose own colour is the node colour the
// copy had before.
TEST_F(LinesTest, AssignedLinesKeepTheColoursOfTheirNodes)
{
    const Vector4f blue { 0, 0, 1, 1 };
    const Vector4f red { 1, 0, 0, 1 };
    // The case depends on this: the source's second node must have the very colour the target
    // starts with. If assign() copied the nodes first and then let the new node colour recolour
    // those matching the old one, that node would turn red.
    ASSERT_EQ(m_lines.nodeColor().color(), blue);
    Lines source;
    source.nodeColor().setColor(red);
    source.addNode(0.0f, 0, 0);
    source.addNode(1.0f, 0, 0);
    source.nodes().node(1)->color().setColor(blue);
    m_lines.assign(source);
    EXPECT_EQ(m_lines.nodeColor().color(), red);
    ASSERT_EQ(m_lines.nodes().count(), 2);
    EXPECT_EQ(m_lines.nodes().node(0)->color().color(), red);
    EXPECT_EQ(m_lines.nodes().node(1)->color().color(), blue);
    // The node colour goes on changing the nodes that have it.
    m_lines.nodeColor().setColor(0, 1, 0, 1);
    EXPECT_EQ(m_lines.nodes().node(0)->color().color(), (Vector4f { 0, 1, 0, 1 }));
    EXPECT_EQ(m_lines.nodes().node(1)->color().color(), blue);
}

// Lines and polygons given their own nodes, or assigned themselves, keep them.
TEST_F(LinesTest, NodesAssignedToThemselvesStay)
{
    m_lines.addNode(1.0f, 2, 3);
    m_lines.addNode(4.0f, 5, 6);
    // The argument is the very list being replaced, so clearing the target before copying would
    // leave nothing to copy.
    m_lines.setNodes(m_lines.nodes());
    m_lines.assign(m_lines);
    ASSERT_EQ(m_lines.nodes().count(), 2);
    EXPECT_EQ(m_lines.nodes().node(1)->asVector(), (Vector4f { 4, 5, 6, 1 }));

    Polygon polygon;
    for (float x : { 0.0f, 1.0f, 0.0f })
        polygon.addNode(x, x, 1);
    polygon.setNodes(polygon.nodes());
    polygon.assign(polygon);
    EXPECT_EQ(polygon.nodes().count(), 3);
}

TEST_F(LinesTest, NurbsCurveDrawsOnlyWithAnOrderAndKnotsThatFitTheNodes)
{
    for (int i = 0; i < 4; ++i)
        m_lines.addNode(float(i), float(i % 2), 0);
    m_lines.setSplineMode(LineSplineMode::NurbsCurve);
    m_lines.setNodesAspect(LineNodesAspect::Invisible);
    // No order: nothing but the nodes.
    EXPECT_EQ(calls("begin").size(), 0u);
    draw();
    EXPECT_EQ(calls("begin").size(), 0u);

    // Four nodes of order 3 need 4 + 3 = 7 knots. The first loop gives four of them and the second
    // adds the missing three, making 0 0 0 1 2 2 2.
    m_lines.setNurbsOrder(3);
    for (const float knot : { 0.0f, 0.0f, 0.0f, 1.0f })
        m_lines.nurbsKnots().add(knot);
    // Too few knots for four nodes of order 3: nothing is read past the knots.
    draw();
    EXPECT_EQ(calls("begin").size(), 0u);
    for (const float knot : { 2.0f, 2.0f, 2.0f })
        m_lines.nurbsKnots().add(knot);
    draw();
    EXPECT_EQ(calls("begin"), (std::vector<GlCall> { { "begin", { 3 } } }));
    const std::vector<GlCall> vertices = calls("vertex3f");
    // The 21 vertices are 20 steps and an end point; the knots contain two spans that are not
    // empty, 0 to 1 and 1 to 2.
    ASSERT_EQ(vertices.size(), 21u);
    // Clamped knots: the curve starts and ends at the end nodes.
    EXPECT_EQ(vertices.front().arguments, (std::vector<double> { 0, 0, 0 }));
    EXPECT_EQ(vertices.back().arguments, (std::vector<double> { 3, 1, 0 }));
    // Order 5 is more than the four nodes can carry and would need nine knots, so the curve that
    // was drawn a moment ago disappears again.
    m_lines.setNurbsOrder(5);
    draw();
    EXPECT_EQ(calls("begin").size(), 0u);
}

TEST(NurbsCurve, ConsistencyAndTheEngineEvaluator)
{
    const std::vector<Vector3f> points { { 0, 0, 0 }, { 1, 2, 0 }, { 2, 0, 0 } };
    const std::vector<float> bezier { 0, 0, 0, 1, 1, 1 };
    // The knots must number exactly points plus order: 3 + 3 = 6 fits. In the next two checks the
    // sums are 5 and 3, so surplus knots are refused as well.
    EXPECT_TRUE(isConsistentNurbsCurve(bezier, 3, 3));
    EXPECT_FALSE(isConsistentNurbsCurve(bezier, 3, 2));
    EXPECT_FALSE(isConsistentNurbsCurve(bezier, 3, 0));
    // Knots may repeat but not decrease, as 1 to 0.5 does here. Knots that are all equal are
    // refused next, since they leave no parameter range to walk along.
    EXPECT_FALSE(isConsistentNurbsCurve(std::vector<float> { 0, 0, 0, 1, 0.5f, 1 }, 3, 3));
    EXPECT_FALSE(isConsistentNurbsCurve(std::vector<float> { 1, 1, 1, 1, 1, 1 }, 3, 3));
    // Four knots are one short of the 2 + 3 = 5 needed.
    EXPECT_FALSE(isConsistentNurbsCurve(std::vector<float> { 0, 0, 0, 1 }, 2, 2 + 1));
    // A quadratic Bézier: the middle of the curve is halfway to its control point.
    const std::vector<Vector3f> samples = evaluateNurbsCurve(bezier, points, 3, 2);
    ASSERT_EQ(samples.size(), 3u);
    // At parameter 0.5 the three points weigh 1/4, 1/2 and 1/4, so x = 0.5 * 1 + 0.25 * 2 = 1 and
    // y = 0.5 * 2 = 1.
    EXPECT_EQ(samples[1], (Vector3f { 1, 1, 0 }));
    // Order 1: the control points themselves, one per knot span.
    const std::vector<Vector3f> steps = evaluateNurbsCurve(std::vector<float> { 0, 1, 2, 3 }, points, 1, 1);
    EXPECT_EQ(steps.front(), points[0]);
    // The last sample lies on the final knot, where a half-open span has already ended. It must
    // still count to the last span to give the last point.
    EXPECT_EQ(steps.back(), points[2]);
}

} // namespace
} // namespace engine::test
