// Node collections: their geometric helpers, change reports, and the filled polygon through
// the tessellator.

#include "FakeTessellator.h"
#include "QuadricRecorder.h"

#include "engine/core/objects/Notifiable.h"
#include "engine/scene/CubicSpline.h"
#include "engine/scene/Nodes.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// An owner that counts the change reports of its nodes.
class CountingOwner : public tk::Persistent, public Notifiable {
public:
    void notifyChange(tk::Persistent*) override { ++changes; }
    int changes { 0 };
};

// The label names the failing row when the call comes from a table loop. The tolerance covers the
// rounding of sines and cosines, which are not exact even at right angles.
void expectNearLabelled(const Vector3f& actual, const Vector3f& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(Nodes, ArcAddsItsNodesWithOneChangeReport)
{
    CountingOwner owner;
    Nodes nodes(&owner);
    // Radii 1 and 2 about the centre (1, 1, 3), from 0 to 90 degrees in 2 segments, which takes 3
    // nodes. The middle one, at 45 degrees, is (1 + 1 * 0.707, 1 + 2 * 0.707, 3).
    nodes.addXYArc(1, 2, 0, 90, 2, { 1, 1, 3 });
    ASSERT_EQ(nodes.count(), 3);
    EXPECT_EQ(owner.changes, 1);
    const float h = std::sqrt(0.5f);
    expectNearLabelled(nodes.node(0)->asAffineVector(), { 2, 1, 3 }, "0 degrees");
    expectNearLabelled(nodes.node(1)->asAffineVector(), { 1 + h, 1 + 2 * h, 3 }, "45 degrees");
    expectNearLabelled(nodes.node(2)->asAffineVector(), { 1, 3, 3 }, "90 degrees");
    EXPECT_EQ(nodes.node(1)->w(), 1);
    // Every coordinate written reports; the same value again does not.
    nodes.node(0)->setX(5);
    nodes.node(0)->setX(5);
    EXPECT_EQ(owner.changes, 2);
    // The display name has x, y and z with four decimals and leaves w out.
    EXPECT_EQ(nodes.node(0)->displayName(), "5.0000; 1.0000; 3.0000");
}

TEST(Nodes, EmptyCollectionHasNoEndsAndAZeroBarycentre)
{
    Nodes nodes;
    EXPECT_EQ(nodes.first(), nullptr);
    EXPECT_EQ(nodes.last(), nullptr);
    EXPECT_EQ(nodes.barycenter(), (Vector3f {}));
    EXPECT_EQ(nodes.normal(), (Vector3f {}));
    Vector3f min;
    Vector3f max;
    // With no nodes the box stays inside out, with its minimum at plus infinity and its maximum at
    // minus infinity. A caller has to check the count before using it as a size.
    nodes.getExtents(min, max);
    EXPECT_TRUE(std::isinf(min.x) && min.x > 0);
    EXPECT_TRUE(std::isinf(max.z) && max.z < 0);
    EXPECT_THROW(nodes.vector(0), tk::AssertionFailed);
}

TEST(Nodes, TangentsSkipCoincidentNeighbours)
{
    struct Case {
        const char* what;
        std::vector<Vector3f> points;
        int index;
        Vector3f tangent;
    };
    // Tangents have length 1. In the second row the node at (5, 5, 0) plays no part itself: its
    // neighbours differ by (0, 2, 0), which gives (0, 1, 0). Where no distinct neighbour exists
    // the result is a zero vector, not a division by zero.
    const Case cases[] = {
        { "first of two coincident, then a distinct node", { { 0, 0, 0 }, { 0, 0, 0 }, { 2, 0, 0 } }, 0, { 1, 0, 0 } },
        { "middle node from its neighbours", { { 0, 0, 0 }, { 5, 5, 0 }, { 0, 2, 0 } }, 1, { 0, 1, 0 } },
        { "last node from its predecessor", { { 0, 0, 0 }, { 0, 0, 3 } }, 1, { 0, 0, 1 } },
        { "a single node", { { 1, 1, 1 } }, 0, { 0, 0, 0 } },
        { "all nodes coincide", { { 1, 1, 1 }, { 1, 1, 1 }, { 1, 1, 1 } }, 1, { 0, 0, 0 } },
        // The search back reaches the first node too.
        { "last two coincide, the first differs", { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 0, 0 } }, 2, { 1, 0, 0 } },
    };
    for (const Case& c : cases) {
        Nodes nodes;
        for (const Vector3f& p : c.points)
            nodes.addNode(p);
        expectNearLabelled(nodes.vector(c.index), c.tangent, c.what);
    }
    Nodes nodes;
    // With one node only index 0 is valid, so 1 and -1 test both ends of the range.
    nodes.addNode(0.0f, 0, 0);
    EXPECT_THROW(nodes.vector(1), tk::AssertionFailed);
    EXPECT_THROW(nodes.vector(-1), tk::AssertionFailed);
}

TEST(Nodes, TransformsChangeXYZOnlyAndReportOnce)
{
    CountingOwner owner;
    Nodes nodes(&owner);
    // The unusual w of 7 would show up any transform that multiplied or reset the fourth
    // component.
    nodes.addNode(Vector4f { 0, 1, 0, 7 });
    nodes.addNode(Vector4f { 0, 0, 1, 7 });
    // Adding the nodes has reported already; from here on only the transforms count.
    owner.changes = 0;
    // A positive angle about X takes +Y to -Z, against the right-hand rule, while the turns about
    // Z and Y below follow it. Code that combines them depends on these signs.
    nodes.rotateAroundX(90);
    EXPECT_EQ(owner.changes, 1);
    expectNearLabelled(nodes.node(0)->asAffineVector(), { 0, 0, -1 }, "y rotated");
    expectNearLabelled(nodes.node(1)->asAffineVector(), { 0, 1, 0 }, "z rotated");
    EXPECT_EQ(nodes.node(0)->w(), 7);
    nodes.rotateAroundZ(90);
    expectNearLabelled(nodes.node(1)->asAffineVector(), { -1, 0, 0 }, "around z");
    nodes.rotateAroundY(90);
    expectNearLabelled(nodes.node(1)->asAffineVector(), { 0, 0, 1 }, "around y");
    nodes.translate({ 1, 2, 3 });
    nodes.scale(2);
    nodes.scale({ 1, 0.5f, 1 });
    // Node 1 goes from (0, 0, 1) to (1, 2, 4) by the translation, to (2, 4, 8) by the factor 2 and
    // to (2, 2, 8) by halving y. Translating after scaling would give another place.
    expectNearLabelled(nodes.node(1)->asAffineVector(), { 2, 2, 8 }, "moved and scaled");
    expectNearLabelled(nodes.barycenter(), { 1, 2, 7 }, "barycentre");
    Vector3f min;
    Vector3f max;
    nodes.getExtents(min, max);
    expectNearLabelled(min, { 0, 2, 6 }, "min");
    expectNearLabelled(max, { 2, 2, 8 }, "max");
    // Three turns, one translation and two scalings, one report each; the reading calls in between
    // add none.
    EXPECT_EQ(owner.changes, 6);

    const auto spline = nodes.createNewCubicSpline();
    EXPECT_EQ(spline->knotCount(), 2);
    // A spline through two knots is a straight line, so its middle is the barycentre found above.
    expectNearLabelled(spline->splineAffineVector(0.5f), { 1, 2, 7 }, "spline");
    const auto copy = nodes.createCopy(nullptr);
    ASSERT_EQ(copy->count(), 2);
    EXPECT_EQ(copy->node(0)->asVector(), nodes.node(0)->asVector());
}

// A right triangle in the XY plane, anticlockwise seen from +Z. The tessellator's fake logs what
// it is fed, and the recorder logs the GL calls that come out at the other end.
class PolygonTessellationTest : public ::testing::Test {
protected:
    PolygonTessellationTest()
    {
        m_nodes.addNode(0.0f, 0, 0);
        m_nodes.addNode(4.0f, 0, 0);
        m_nodes.addNode(4.0f, 4, 0);
    }

    QuadricRecorder m_gl;
    FakeTessellator m_tessellator;
    Nodes m_nodes;
};

TEST_F(PolygonTessellationTest, FeedsTheNodesInOrderOrReversedWithTheNormal)
{
    const Vector3f normal { 0, 0, 1 };
    m_nodes.renderTesselatedPolygon(false, &normal);
    // The normal has to be set before the polygon begins, and the tessellator is destroyed only
    // after the end. The vertices are logged apart, in fed, which is why none appear between the
    // contour's events.
    EXPECT_EQ(m_tessellator.events, (std::vector<std::string> { "create", "normal 0 0 1", "beginPolygon",
        "beginContour", "endContour", "endPolygon", "ended", "destroy" }));
    EXPECT_EQ(m_tessellator.fed, (std::vector<std::vector<double>> { { 0, 0, 0 }, { 4, 0, 0 }, { 4, 4, 0 } }));
    EXPECT_EQ(m_gl.log("glNormal3fv"), (std::vector<std::string> { "glNormal3fv 0 0 1" }));
    EXPECT_EQ(m_gl.log("glVertex3fv"),
        (std::vector<std::string> { "glVertex3fv 0 0 0", "glVertex3fv 4 0 0", "glVertex3fv 4 4 0" }));

    m_tessellator.fed.clear();
    // One division means straight edges, so the outline is again just the three nodes, now from
    // last to first.
    m_nodes.renderTesselatedPolygon(false, nullptr, 1, true);
    EXPECT_EQ(m_tessellator.fed, (std::vector<std::vector<double>> { { 4, 4, 0 }, { 4, 0, 0 }, { 0, 0, 0 } }));

    // A spline outline: divisions points per node and the last node.
    m_tessellator.fed.clear();
    m_nodes.renderTesselatedPolygon(false, nullptr, 4, false);
    // Two spans of 4 points and the closing node make 9. The curve passes through its nodes, so
    // point 4 is exactly the second node.
    ASSERT_EQ(m_tessellator.fed.size(), 9u);
    EXPECT_EQ(m_tessellator.fed[4], (std::vector<double> { 4, 0, 0 }));
    EXPECT_EQ(m_tessellator.fed[8], (std::vector<double> { 4, 4, 0 }));
}

TEST_F(PolygonTessellationTest, TwoNodesCreateNoTessellator)
{
    // Two nodes enclose no area; the method must return before it creates a tessellator or makes
    // any GL call.
    m_nodes.remove(2);
    m_nodes.renderTesselatedPolygon(true, nullptr);
    EXPECT_TRUE(m_tessellator.events.empty());
    EXPECT_TRUE(m_gl.log().empty());
}

TEST_F(PolygonTessellationTest, CrossingVerticesKeepTheirPlaceWhileMoreAreAdded)
{
    // The fake asks for 500 extra vertices through the combine callback. The tessellator keeps the
    // pointers it gets back until the polygon ends, so the storage behind them must not move as it
    // grows. With the 3 nodes that makes 503 vertices, the first extra one at index 3.
    m_tessellator.combinedVertices = 500;
    m_nodes.renderTesselatedPolygon(false, nullptr);
    EXPECT_EQ(m_tessellator.movedCombinedVertices, 0);
    const std::vector<std::string> vertices = m_gl.log("glVertex3fv");
    ASSERT_EQ(vertices.size(), 503u);
    EXPECT_EQ(vertices[3], "glVertex3fv 0 0.5 -0");
    EXPECT_EQ(vertices.back(), "glVertex3fv 499 499.5 -499");
}

TEST_F(PolygonTessellationTest, AnErrorIsRaisedAfterThePolygonEndsAndTheTessellatorIsGone)
{
    // The fake reports this code through the error callback. Throwing from inside that callback
    // would leave the library's C code halfway and skip the clean-up, so the error has to be held
    // back until the polygon has ended.
    m_tessellator.errorCode = 100902;
    try {
        m_nodes.renderTesselatedPolygon(false, nullptr);
        FAIL() << "no error";
    } catch (const tk::AssertionFailed& e) {
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the text.
        EXPECT_EQ(std::string(e.what()).rfind("100902: out of memory", 0), 0u) << e.what();
    }
    EXPECT_EQ(m_tessellator.events.back(), "destroy");
    // Even on failure no glBegin may stay open, or later GL calls would be refused.
    EXPECT_EQ(m_gl.log("glBegin").size(), m_gl.log("glEnd").size());
}

} // namespace
} // namespace engine::test
