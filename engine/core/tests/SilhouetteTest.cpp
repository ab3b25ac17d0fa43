/*
 * Checks the points and indices Silhouette collects from edges and caps, then how extrusion
 * rewrites them. Each case builds a fresh object, since indices count from its first point.
 */
#include "engine/core/Silhouette.h"

#include "MathExpectations.h"
#include "engine/core/tests/ListValues.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using test::values;

TEST(SilhouetteTest, AddingTheSameEdgeTwiceSharesPointsOnlyWhenTight)
{
    struct Case {
        bool tight;
        int vertices;
        std::vector<int> indices;
    };
    // A tight edge reuses equal points, so the repeat adds indices 0, 1 again; otherwise two new
    // points give 2, 3.
    for (const Case& c : {Case {true, 2, {0, 1, 0, 1}}, Case {false, 4, {0, 1, 2, 3}}}) {
        Silhouette silhouette;
        silhouette.addEdgeToSilhouette({1, 2, 3}, {4, 5, 6}, c.tight);
        silhouette.addEdgeToSilhouette({1, 2, 3}, {4, 5, 6}, c.tight);
        EXPECT_EQ(silhouette.vertices().count(), c.vertices) << "tight " << c.tight;
        EXPECT_EQ(values(silhouette.indices()), c.indices) << "tight " << c.tight;
        EXPECT_EQ(silhouette.vertices().get(1), (Vector4f {4, 5, 6, 1}));
    }
    Silhouette caps;
    // The third corner equals the first, so only two points are stored and the last index returns
    // to 0.
    caps.addCapToSilhouette({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, true);
    EXPECT_EQ(caps.vertices().count(), 2);
    EXPECT_EQ(values(caps.capIndices()), (std::vector<int> {0, 1, 0}));
}

TEST(SilhouetteTest, ExtrusionMakesQuadsOfEdgesAndFarAndReversedNearCaps)
{
    Silhouette silhouette;
    silhouette.vertices().addPoint(1, 2, 3);
    silhouette.vertices().addPoint(4, 5, 6);
    silhouette.vertices().addPoint(7, 8, 9);
    silhouette.addIndexedEdgeToSilhouette(0, 1);
    silhouette.addIndexedEdgeToSilhouette(1, 2);
    silhouette.addIndexedCapToSilhouette(0, 1, 2);

    silhouette.extrudeVerticesToInfinity({1, 1, 1});

    ASSERT_EQ(silhouette.vertices().count(), 6);
    EXPECT_EQ(silhouette.vertices().get(2), (Vector4f {7, 8, 9, 1}));
    // Far point i + 3 is near point i minus the argument, with w 0: (1, 2, 3) - (1, 1, 1) = (0, 1,
    // 2).
    EXPECT_EQ(silhouette.vertices().get(3), (Vector4f {0, 1, 2, 0}));
    EXPECT_EQ(silhouette.vertices().get(5), (Vector4f {6, 7, 8, 0}));
    // Edge 0-1 runs forward on the near side, then back through 4 and 3.
    EXPECT_EQ(values(silhouette.indices()), (std::vector<int> {0, 1, 4, 3, 1, 2, 5, 4}));
    EXPECT_EQ(values(silhouette.capIndices()), (std::vector<int> {3, 4, 5, 2, 1, 0}));
}

} // namespace
} // namespace engine
