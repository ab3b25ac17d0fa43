/*
 * Checks the box and cylinder builders by properties of the finished surface, not by listing
 * triangles: the count, closed edges with one winding, and normals that point outwards.
 */
#include "tools/Mesh.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace tools;

namespace {

using Corner = std::tuple<float, float, float>;

// A tuple has the ordering that a map key needs. Corners match only when their floats are equal,
// so triangles that share a corner must hold identical values.
Corner corner(Point p)
{
    return { p.x, p.y, p.z };
}

// Every directed edge must be matched by exactly one edge running the other way: the
// surface is closed and all triangles wind the same way.
bool isClosedAndConsistent(const Mesh& mesh)
{
    std::map<std::pair<Corner, Corner>, int> edges;
    for (const Triangle& t : mesh.triangles()) {
        for (int i = 0; i < 3; ++i)
            ++edges[{ corner(t[i]), corner(t[(i + 1) % 3]) }];
    }
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({ edge.second, edge.first });
        if (count != 1 || reverse == edges.end() || reverse->second != 1)
            return false;
    }
    return true;
}

// Compares each normal with the direction from the centre to the triangle's middle. This suits
// convex solids with the centre inside; a product of zero fails too.
bool normalsPointAwayFrom(const Mesh& mesh, Point centre)
{
    for (const Triangle& t : mesh.triangles()) {
        const Point n = normalOf(t);
        const float cx = (t[0].x + t[1].x + t[2].x) / 3 - centre.x;
        const float cy = (t[0].y + t[1].y + t[2].y) / 3 - centre.y;
        const float cz = (t[0].z + t[1].z + t[2].z) / 3 - centre.z;
        if (n.x * cx + n.y * cy + n.z * cz <= 0)
            return false;
    }
    return true;
}

} // namespace

TEST(Mesh, SolidsAreClosedWithOutwardNormals)
{
    Mesh box;
    box.addBox({ -1, -2, -3 }, { 5, 4, 3 });
    EXPECT_EQ(box.triangles().size(), 12u);
    EXPECT_TRUE(isClosedAndConsistent(box));
    EXPECT_TRUE(normalsPointAwayFrom(box, { 2, 1, 0 }));

    for (const Axis axis : { Axis::X, Axis::Y, Axis::Z }) {
        Mesh cylinder;
        // Twelve segments give 48 triangles: two on the side and one in each end for every
        // segment. The span from -5 to 15 is absolute, so its middle, 5, replaces the centre's
        // coordinate along the axis.
        cylinder.addCylinder(axis, { 10, 20, 30 }, -5, 15, 4, 12);
        EXPECT_EQ(cylinder.triangles().size(), 48u);
        EXPECT_TRUE(isClosedAndConsistent(cylinder));
        const Point centre = axis == Axis::X ? Point { 5, 20, 30 } : axis == Axis::Y ? Point { 10, 5, 30 } : Point { 10, 20, 5 };
        EXPECT_TRUE(normalsPointAwayFrom(cylinder, centre));
    }
}
