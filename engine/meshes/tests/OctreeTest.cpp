// The octree: the shape of the tree, the filing of triangles, and its queries checked against
// a brute-force search over every triangle on random meshes.

#include "engine/meshes/Octree.h"

#include "MeshFixtures.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/RayIntersection.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/meshes/CollisionRoutines.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace engine {
namespace {

using test::inf;

// Random triangles of sides up to `size` with corners in [-5, 5]^3; the extents of their
// vertices come back in min and max.
void randomTriangles(std::mt19937& random, int count, float size, AffineVectorList& list, Vector3f& min, Vector3f& max)
{
    // Only a triangle's first corner is drawn from the [-5, 5) cube. The other two add an offset
    // of up to `size` on each axis, so with size 1 a vertex can lie almost at 6.
    std::uniform_real_distribution<float> position(-5, 5), offset(-size, size);
    // Starting from an inverted box lets the first vertex set both ends without a special case.
    // With a count of 0 the box stays inverted.
    min = { inf, inf, inf };
    max = { -inf, -inf, -inf };
    for (int t = 0; t < count; ++t) {
        const Vector3f first { position(random), position(random), position(random) };
        for (int corner = 0; corner < 3; ++corner) {
            Vector3f p = first;
            if (corner > 0)
                p = p + Vector3f { offset(random), offset(random), offset(random) };
            for (int axis = 0; axis < 3; ++axis) {
                min[axis] = std::min(min[axis], p[axis]);
                max[axis] = std::max(max[axis], p[axis]);
            }
            // The three corners go in one after the other, so triangle t owns vertices 3t to 3t +
            // 2. The brute-force loops step through the list by that layout.
            list.add(p);
        }
    }
}

// Random triangles filed in an octree over their extents.
struct RandomMesh {
    // The triangles must be drawn before the tree is built, because the draw also yields the world
    // box. That box is the exact extent of the vertices, so no triangle falls outside it.
    RandomMesh(unsigned seed, int count, float size, int depth)
        : random(seed)
    {
        randomTriangles(random, count, size, triangles, min, max);
        octree.initializeTree(min, max, triangles, depth);
    }

    // Keeps its state after the mesh is drawn, and tests go on drawing their queries from it.
    // Changing the triangle count or the order of draws therefore changes the queries too, even
    // with the same seed.
    std::mt19937 random;
    AffineVectorList triangles;
    Vector3f min, max;
    Octree octree;
};

Vector4f randomPoint(std::mt19937& random, float extent)
{
    std::uniform_real_distribution<float> d(-extent, extent);
    return { d(random), d(random), d(random), 1 };
}

// w is 0, as for a direction. The vector is not normalised: its length can be anything from near 0
// to about 1.73.
Vector4f randomDirection(std::mt19937& random)
{
    std::uniform_real_distribution<float> d(-1, 1);
    return { d(random), d(random), d(random), 0 };
}

// Walks depth first in child order and counts levels from the one given for the starting node. The
// node must exist, so the null root of a disposed tree cannot be passed.
void forEachLeaf(const OctreeNode& node, int level, const std::function<void(const OctreeNode&, int)>& visit)
{
    if (node.isLeaf()) {
        visit(node, level);
        return;
    }
    for (const auto& child : node.children)
        forEachLeaf(*child, level + 1, visit);
}

// The triangles, as first-vertex indices, that the brute-force test picks.
std::vector<int> bruteForce(const AffineVectorList& triangles, const std::function<bool(const Vector3f*)>& test)
{
    // The indices come out in ascending order because k only grows, and the box test relies on
    // that. A tail of fewer than three vertices is never read.
    std::vector<int> found;
    for (int k = 0; k + 2 < triangles.count(); k += 3)
        if (test(triangles.list() + k))
            found.push_back(k);
    return found;
}

TEST(OctreeTest, ACompleteTreeHasEightToTheDepthLeavesAllAtTheDeepestLevel)
{
    struct Case {
        // nodeCount leaves out the root: depth 2 has 8 + 64 = 72 nodes, and depth 3 adds 512 to
        // make 584. The leaves are the deepest level alone.
        int depth, nodeCount, leaves;
    };
    // Depths -1 and 0 both leave the root as the only leaf, yet maxLevel still reports the depth
    // as it was passed, -1 included.
    const Case cases[] = { { -1, 0, 1 }, { 0, 0, 1 }, { 1, 8, 8 }, { 2, 72, 64 }, { 3, 584, 512 }, { 4, 4680, 4096 } };
    std::mt19937 random(1);
    Vector3f min, max;
    AffineVectorList triangles;
    randomTriangles(random, 50, 1, triangles, min, max);
    for (const Case& c : cases) {
        Octree octree;
        octree.initializeTree(min, max, triangles, c.depth);
        EXPECT_EQ(octree.nodeCount(), c.nodeCount) << c.depth;
        EXPECT_EQ(octree.maxLevel(), c.depth) << c.depth;
        EXPECT_EQ(octree.triangleCountMesh(), 50) << c.depth;
        // Every triangle lies in the world box, so every one is filed.
        EXPECT_EQ(octree.triangleCountOctree(), 50) << c.depth;
        int leaves = 0;
        forEachLeaf(*octree.rootNode(), 0, [&](const OctreeNode& leaf, int level) {
            ++leaves;
            EXPECT_EQ(level, std::max(c.depth, 0));
            if (c.depth <= 0) {
                EXPECT_EQ(leaf.triangles.size(), 50u);
            }
        });
        EXPECT_EQ(leaves, c.leaves) << c.depth;
    }
}

// The sides have different lengths, 2, 4 and 6, so the middle (1, 2, 3) differs on each axis and a
// swapped axis would show as a wrong number. Child 6 is the all-lower octant.
TEST(OctreeTest, ChildrenSplitTheBoxAtItsMiddleInTheOctantOrder)
{
    Octree octree;
    AffineVectorList none;
    octree.initializeTree({ 0, 0, 0 }, { 2, 4, 6 }, none, 1);
    const auto& children = octree.rootNode()->children;
    // x upper for odd children, y upper for 0..3, z upper for 0, 1, 4, 5.
    EXPECT_EQ(children[0]->minExtent, (Vector3f { 0, 2, 3 }));
    EXPECT_EQ(children[0]->maxExtent, (Vector3f { 1, 4, 6 }));
    EXPECT_EQ(children[3]->minExtent, (Vector3f { 1, 2, 0 }));
    EXPECT_EQ(children[5]->minExtent, (Vector3f { 1, 0, 3 }));
    EXPECT_EQ(children[6]->minExtent, (Vector3f { 0, 0, 0 }));
    EXPECT_EQ(children[6]->maxExtent, (Vector3f { 1, 2, 3 }));
    EXPECT_EQ(octree.triangleCountMesh(), 0);
}

// Leaves store the index of a triangle's first vertex, not the triangle's number, so the second
// triangle appears in them as 3.
TEST(OctreeTest, ATriangleIsFiledInEveryLeafItTouchesAndOnlyThere)
{
    AffineVectorList triangles;
    // Inside child 6 only; then a corner on the split plane x = 0 of children 6 and 7; then
    // one outside the world box.
    triangles.add({ -0.9f, -0.9f, -0.9f }, { -0.5f, -0.9f, -0.9f }, { -0.9f, -0.5f, -0.9f });
    triangles.add({ 0, -0.5f, -0.5f }, { -0.5f, -0.9f, -0.9f }, { -0.5f, -0.5f, -0.9f });
    triangles.add({ 5, 5, 5 }, { 6, 5, 5 }, { 5, 6, 5 });
    Octree octree;
    octree.initializeTree({ -1, -1, -1 }, { 1, 1, 1 }, triangles, 1);
    const auto& children = octree.rootNode()->children;
    EXPECT_EQ(children[6]->triangles, (std::vector<int> { 0, 3 }));
    EXPECT_EQ(children[7]->triangles, (std::vector<int> { 3 }));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(children[i]->triangles.empty()) << i;
    EXPECT_EQ(octree.triangleCountMesh(), 3);
    // This counts distinct triangles, not filings: the leaves hold three entries, 0, 3 and 3, but
    // for two triangles. The one outside the world box counts in the mesh only.
    EXPECT_EQ(octree.triangleCountOctree(), 2);
}

TEST(OctreeTest, BuildingAgainReplacesTheTreeAndDisposingKeepsTheCounters)
{
    RandomMesh mesh(2, 40, 1, 3);
    Octree& octree = mesh.octree;
    AffineVectorList second;
    second.add({ 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 });
    octree.initializeTree({ -1, -1, -1 }, { 1, 1, 1 }, second, 1);
    EXPECT_EQ(octree.nodeCount(), 8);
    // The filer is a list of vertices, so one triangle gives 3 here, while triangleCountMesh
    // reports the same triangle as 1.
    EXPECT_EQ(octree.triangleFiler()->count(), 3);
    EXPECT_EQ(octree.worldMinExtent(), (Vector3f { -1, -1, -1 }));
    int filed = 0;
    forEachLeaf(*octree.rootNode(), 0, [&](const OctreeNode& leaf, int) { filed += int(leaf.triangles.size()); });
    // The corner (0, 0, 0) lies in all eight leaves' boxes.
    EXPECT_EQ(filed, 8);
    octree.disposeTree();
    EXPECT_EQ(octree.rootNode(), nullptr);
    EXPECT_EQ(octree.triangleFiler(), nullptr);
    EXPECT_EQ(octree.nodeCount(), 8);
    EXPECT_EQ(octree.triangleCountMesh(), 1);
    // With no root left, the yes-or-no queries must answer with a miss. Gathering still returns a
    // list object, just an empty one, so its result can be dereferenced.
    EXPECT_FALSE(octree.rayCastIntersect({ 0.2f, 0.2f, 1, 1 }, { 0, 0, -1, 0 }));
    EXPECT_FALSE(octree.triangleIntersect({ 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }));
    EXPECT_FALSE(octree.sphereSweepIntersect({ 0, 0, 1, 1 }, { 0, 0, -1, 0 }, 2, 0.5f));
    EXPECT_EQ(octree.trianglesFromNodesIntersectingAabb({ { -1, -1, -1 }, { 1, 1, 1 } })->count(), 0);
    EXPECT_FALSE(octree.aabbIntersect({ { -1, -1, -1 }, { 1, 1, 1 } }, Matrix4f::identity(), Matrix4f::identity()));
    // Each further level multiplies the leaves by eight, so a depth past the limit is refused with
    // an exception instead of being built.
    EXPECT_THROW(octree.initializeTree(mesh.min, mesh.max, mesh.triangles, Octree::maxDepth + 1), tk::Exception);
}

// The source list belongs to the very tree being rebuilt, so initializeTree must not drop its old
// vertices before it has taken them over. Clearing first would leave 0 triangles instead of 40.
TEST(OctreeTest, ATreeCanBeBuiltAgainFromItsOwnTriangles)
{
    RandomMesh mesh(6, 40, 1, 1);
    Octree& octree = mesh.octree;
    octree.initializeTree(mesh.min, mesh.max, *octree.triangleFiler(), 2);
    EXPECT_EQ(octree.nodeCount(), 72);
    EXPECT_EQ(octree.triangleCountMesh(), 40);
    EXPECT_EQ(octree.triangleFiler()->get(5), mesh.triangles.get(5));
}

TEST(OctreeTest, RayCastReportsTheNearerTriangleWithItsIndexVerticesAndRawNormal)
{
    AffineVectorList triangles;
    triangles.add({ -2, -2, -3 }, { 3, -2, -3 }, { -2, 3, -3 });
    triangles.add({ -1, -1, 1 }, { 3, -1, 1 }, { -1, 3, 1 });
    Octree octree;
    octree.initializeTree({ -2, -2, -3 }, { 3, 3, 1 }, triangles, 2);
    Vector4f point, normal;
    OctreeTriangleInfo info;
    // From z = 5 the triangle at z = 1 is 4 away and the one at z = -3 is 8 away, so the second
    // triangle in the list wins.
    ASSERT_TRUE(octree.rayCastIntersect({ 0, 0, 5, 1 }, { 0, 0, -1, 0 }, &point, &normal, &info));
    EXPECT_EQ(point, (Vector4f { 0, 0, 1, 1 }));
    // The normal is the plain cross product of the sides leaving the first corner: (4, 0, 0) x (0,
    // 4, 0) = (0, 0, 16). A caller that needs unit length has to normalise it.
    EXPECT_EQ(normal, (Vector4f { 0, 0, 16, 0 }));
    EXPECT_EQ(info.index, 3);
    EXPECT_EQ(info.vertex[1], (Vector3f { 3, -1, 1 }));
    // From below, the triangle at z = -3 is the nearer one. Its normal points along the ray, so
    // back faces count as hits too. The normal output may be null.
    ASSERT_TRUE(octree.rayCastIntersect({ 0, 0, -5, 1 }, { 0, 0, 1, 0 }, &point, nullptr, &info));
    EXPECT_EQ(point, (Vector4f { 0, 0, -3, 1 }));
    EXPECT_EQ(info.index, 0);
    EXPECT_FALSE(octree.rayCastIntersect({ 0, 0, 5, 1 }, { 0, 0, 1, 0 }, &point));
}

TEST(OctreeTest, RayCastsAgreeWithBruteForceOnRandomMeshes)
{
    for (const int depth : { 0, 2, 3 }) {
        RandomMesh mesh(3 + depth, 400, 1.5f, depth);
        std::mt19937& random = mesh.random;
        const AffineVectorList& triangles = mesh.triangles;
        int hits = 0;
        for (int ray = 0; ray < 400; ++ray) {
            // Half of the rays start inside the mesh's box, half outside it.
            const Vector4f start = randomPoint(random, ray % 2 ? 4 : 12);
            const Vector4f direction = randomDirection(random);
            // Squared distance to the nearest hit so far. It stays infinite when nothing is hit,
            // which is how a miss is recognised below.
            float best = inf;
            Vector4f expected;
            for (int k = 0; k < triangles.count(); k += 3) {
                Vector4f p;
                if (intersectRayWithTriangle(start, direction, triangles.get(k), triangles.get(k + 1), triangles.get(k + 2), &p)
                    && squaredNorm(p.xyz() - start.xyz()) < best) {
                    best = squaredNorm(p.xyz() - start.xyz());
                    expected = p;
                }
            }
            Vector4f point;
            const bool hit = mesh.octree.rayCastIntersect(start, direction, &point);
            ASSERT_EQ(hit, best < inf) << "depth " << depth << " ray " << ray;
            if (hit) {
                ++hits;
                // Distances are compared instead of triangles, because two triangles may be hit
                // equally far away and either answer is right. The comparison is exact, so the
                // tree has to reach the same floating-point result as the loop above.
                EXPECT_EQ(squaredNorm(point.xyz() - start.xyz()), best) << "depth " << depth << " ray " << ray;
            }
        }
        // Without a floor on the hits, the test would also pass if the rays all missed.
        EXPECT_GT(hits, 50);
    }
}

TEST(OctreeTest, TriangleQueriesAgreeWithBruteForceOnRandomMeshes)
{
    RandomMesh mesh(4, 300, 1, 3);
    std::mt19937& random = mesh.random;
    const AffineVectorList& triangles = mesh.triangles;
    Octree& octree = mesh.octree;
    int intersecting = 0;
    for (int query = 0; query < 300; ++query) {
        const Vector3f a = randomPoint(random, 6).xyz();
        const Vector3f b = a + randomDirection(random).xyz();
        const Vector3f c = a + randomDirection(random).xyz();
        const bool expected = !bruteForce(triangles, [&](const Vector3f* t) {
                                   return trianglesIntersect(a, b, c, t[0], t[1], t[2]);
                               }).empty();
        ASSERT_EQ(octree.triangleIntersect(a, b, c), expected) << query;
        intersecting += expected;
    }
    EXPECT_GT(intersecting, 20);
    // A filed triangle meets itself.
    EXPECT_TRUE(octree.triangleIntersect(triangles.get(30), triangles.get(31), triangles.get(32)));
}

TEST(OctreeTest, BoxQueriesAgreeWithBruteForceInTheirOwnSpaceOnRandomMeshes)
{
    RandomMesh mesh(5, 300, 1, 3);
    std::mt19937& random = mesh.random;
    const AffineVectorList& triangles = mesh.triangles;
    Octree& octree = mesh.octree;
    // The box's space: turned about z and y and moved.
    const Matrix4f boxToTree = multiplyMatrices(multiplyMatrices(createRotationMatrixZ(0.4f), createRotationMatrixX(0.3f)),
        createTranslationMatrix(Vector3f { 0.5f, -1, 0.25f }));
    const Matrix4f treeToBox = inverseMatrix(boxToTree);
    int intersecting = 0;
    for (int query = 0; query < 150; ++query) {
        const Vector3f centre = randomPoint(random, 5).xyz();
        // Each component is a value in [-1, 1) plus 1.2, scaled by 0.8, so it lies between about
        // 0.16 and 1.76. Staying positive keeps the box's min below its max.
        const Vector3f half = (randomDirection(random).xyz() + Vector3f { 1.2f, 1.2f, 1.2f }) * 0.8f;
        const Aabb box { centre - half, centre + half };

        // Gathering in the tree's space: every triangle that meets the box is there, once, in
        // ascending order.
        const auto gathered = octree.trianglesFromNodesIntersectingAabb(box);
        const std::vector<int> meeting = bruteForce(triangles, [&](const Vector3f* t) {
            return isTriangleIntersectingAabb(box, t[0], t[1], t[2]);
        });
        // The gathered list may hold extra triangles that merely share a leaf with the box, so the
        // lengths cannot be compared. `next` advances only when the next expected triangle turns
        // up, and it reaches the end only if they all appear in ascending order.
        int next = 0;
        for (int i = 0; i < gathered->count() && next < int(meeting.size()); i += 3)
            if (gathered->get(i) == triangles.get(meeting[next]) && gathered->get(i + 1) == triangles.get(meeting[next] + 1))
                ++next;
        EXPECT_EQ(next, int(meeting.size())) << query;

        // The box in its own space: exactly the triangles brute force finds there, in order.
        AffineVectorList found;
        // The triangles found come back in the box's space, not the tree's, so the reference list
        // below is transformed with treeToBox before the exact comparison.
        const bool hit = octree.aabbIntersect(box, boxToTree, treeToBox, &found);
        AffineVectorList expected;
        for (int k = 0; k < triangles.count(); k += 3) {
            const Vector3f t[3] = { transformPoint(triangles.get(k), treeToBox), transformPoint(triangles.get(k + 1), treeToBox),
                transformPoint(triangles.get(k + 2), treeToBox) };
            if (isTriangleIntersectingAabb(box, t[0], t[1], t[2]))
                expected.add(t[0], t[1], t[2]);
        }
        ASSERT_EQ(found.count(), expected.count()) << query;
        for (int i = 0; i < found.count(); ++i)
            EXPECT_EQ(found.get(i), expected.get(i)) << query;
        EXPECT_EQ(hit, expected.count() > 0);
        EXPECT_EQ(octree.aabbIntersect(box, boxToTree, treeToBox), hit);
        intersecting += hit;
    }
    EXPECT_GT(intersecting, 20);
}

// The first triangle lies in the plane z = 0, which is a face between leaves, so leaves on both
// sides hold it. Gathering still has to yield its three vertices once.
TEST(OctreeTest, GatheringListsATriangleOfSeveralLeavesOnce)
{
    AffineVectorList triangles;
    triangles.add({ -1, -1, 0 }, { 1, -1, 0 }, { 0, 1, 0 });
    triangles.add({ 0.5f, 0.5f, 0.5f }, { 0.9f, 0.5f, 0.5f }, { 0.5f, 0.9f, 0.5f });
    Octree octree;
    octree.initializeTree({ -1, -1, -1 }, { 1, 1, 1 }, triangles, 2);
    const auto all = octree.trianglesFromNodesIntersectingAabb({ { -1, -1, -1 }, { 1, 1, 1 } });
    ASSERT_EQ(all->count(), 6);
    EXPECT_EQ(all->get(0), (Vector3f { -1, -1, 0 }));
    EXPECT_EQ(all->get(3), (Vector3f { 0.5f, 0.5f, 0.5f }));
    EXPECT_EQ(octree.trianglesFromNodesIntersectingAabb({ { 2, 2, 2 }, { 3, 3, 3 } })->count(), 0);
}

TEST(OctreeTest, ATriangleWithItsCornersOnOrNearALineIsFiledInEveryLeafItPassesThrough)
{
    // Each triangle passes through the box inside a leaf that holds none of its corners.
    struct Case {
        const char* name;
        std::array<Vector3f, 3> corners;
        Vector3f worldMin, worldMax;
        int depth;
        Aabb box;
    };
    // In the first case the segment follows y = 4x / 3: it enters the box at (0.25, 0.333) and
    // leaves it at (0.5625, 0.75), with both ends outside. Filing by corners alone would miss the
    // leaves in between.
    const Case cases[] = {
        // Two equal corners in a flat world: a segment from the origin to (0.75, 1, 0).
        { "segment", { { { 0.75f, 1, 0 }, { 0, 0, 0 }, { 0, 0, 0 } } }, { 0, 0, 0 }, { 1.0000006f, 1, 0 }, 3,
          { { 0.25f, 0.25f, 0 }, { 0.75f, 0.75f, 0 } } },
        // Two corners a few steps of float apart: the sliver's plane is mostly rounding.
        { "two corners apart by rounding",
          { { { 0.375000089f, 0.875f, 0.74999994f }, { 0.299999952f, 0, 0.62500006f }, { 0.37500006f, 0.875f, 0.75f } } },
          { 0.25f, 0, 0 }, { 0.874999881f, 0.875f, 1000.5f }, 2, { { 0.175f, 0.5f, 0.125f }, { 0.425f, 0.5f, 1.125f } } },
        // Three corners within rounding of the line y = z = 0.75, which is also a leaf face.
        { "corners near a line on a leaf face",
          { { { 0, 0.74999994f, 0.75000006f }, { 0.624999881f, 0.749999821f, 0.75f }, { 0.0999999791f, 0.75f, 0.75f } } },
          { 0, 0, 0 }, { 1.00000036f, 1000.00018f, 1.00000012f }, 3, { { 0.25f, -0.225f, 0.5f }, { 0.5f, 0.975f, 1.5f } } },
    };
    for (const Case& c : cases) {
        AffineVectorList triangles;
        triangles.add(c.corners[0], c.corners[1], c.corners[2]);
        Octree octree;
        octree.initializeTree(c.worldMin, c.worldMax, triangles, c.depth);
        // Checks the case itself first: if the triangle did not meet the box, gathering it would
        // not be required.
        ASSERT_TRUE(isTriangleIntersectingAabb(c.box, c.corners[0], c.corners[1], c.corners[2])) << c.name;
        EXPECT_EQ(octree.trianglesFromNodesIntersectingAabb(c.box)->count(), 3) << c.name;
    }
}

// A wall in the plane x = 2 facing -x (towards the sphere), and the same wall behind it facing +x.
void addWalls(AffineVectorList& triangles)
{
    // The order of the corners sets the facing. The sides from the first corner are (0, 0, 10) and
    // (0, 10, 0), with cross product (-100, 0, 0). The wall at x = 4 swaps the last two corners,
    // which flips the sign.
    triangles.add({ 2, -5, -5 }, { 2, -5, 5 }, { 2, 5, -5 });
    triangles.add({ 4, -5, -5 }, { 4, 5, -5 }, { 4, -5, 5 });
}

// Each wall is a single triangle covering only the half where y + z <= 0, so the sweeps that must
// hit start at y = z = -1, well inside it.
TEST(OctreeTest, SphereSweepStopsAtTheFirstWallFacingTheMotion)
{
    AffineVectorList triangles;
    addWalls(triangles);
    Octree octree;
    octree.initializeTree({ 0, -5, -5 }, { 4, 5, 5 }, triangles, 2);
    Vector4f point, normal;
    // Centre at x = 0, radius 0.5: the wall is 1.5 away.
    ASSERT_TRUE(octree.sphereSweepIntersect({ 0, -1, -1, 1 }, { 1, 0, 0, 0 }, 3, 0.5f, &point, &normal));
    EXPECT_EQ(point, (Vector4f { 2, -1, -1, 1 }));
    EXPECT_LT(normal.x, 0);
    // Travel short of the wall (1.5 - 0.05 counts, less does not).
    EXPECT_FALSE(octree.sphereSweepIntersect({ 0, -1, -1, 1 }, { 1, 0, 0, 0 }, 1.4f, 0.5f));
    EXPECT_TRUE(octree.sphereSweepIntersect({ 0, -1, -1, 1 }, { 1, 0, 0, 0 }, 1.46f, 0.5f));
    // A sweep of zero length and one with a zero direction both count as misses, not as errors.
    EXPECT_FALSE(octree.sphereSweepIntersect({ 0, 0, 0, 1 }, { 1, 0, 0, 0 }, 0, 0.5f));
    EXPECT_FALSE(octree.sphereSweepIntersect({ 0, 0, 0, 1 }, { 0, 0, 0, 0 }, 3, 0.5f));
    // Already touching the wall: contact at once, on the wall.
    ASSERT_TRUE(octree.sphereSweepIntersect({ 1.75f, -1, -1, 1 }, { 1, 0, 0, 0 }, 3, 0.5f, &point, &normal));
    EXPECT_EQ(point, (Vector4f { 2, -1, -1, 1 }));
    EXPECT_EQ(normal, (Vector4f { -0.5f, 0, 0, 0 }));
    // Beyond the first wall, moving on: the second faces along the motion and is passed.
    EXPECT_FALSE(octree.sphereSweepIntersect({ 3, -1, -1, 1 }, { 1, 0, 0, 0 }, 3, 0.5f));
    // Moving back towards the second wall's face from beyond it.
    Vector4f back;
    ASSERT_TRUE(octree.sphereSweepIntersect({ 5, -1, -1, 1 }, { -1, 0, 0, 0 }, 3, 0.5f, &back));
    EXPECT_NEAR(back.x, 4, 1e-6);
}

TEST(OctreeTest, SphereSweepPastAnEdgeTouchesTheEdge)
{
    AffineVectorList triangles;
    triangles.add({ 2, 0, -5 }, { 2, 0, 5 }, { 2, 5, 0 });
    Octree octree;
    // The world box is as flat as the triangle, from 2 to 2 in x, so the leaves have no thickness
    // on that axis and the sweep must still reach them.
    octree.initializeTree({ 2, 0, -5 }, { 2, 5, 5 }, triangles, 1);
    Vector4f point;
    // The centre passes 0.3 below the triangle's lower edge y = 0; a sphere of radius 0.5 grazes it.
    ASSERT_TRUE(octree.sphereSweepIntersect({ 0, -0.3f, 0, 1 }, { 1, 0, 0, 0 }, 3, 0.5f, &point));
    // The contact is the nearest point of the edge, (2, 0, 0), not the sphere's centre. At first
    // touch the centre is only at about x = 1.6, since sqrt(0.25 - 0.09) = 0.4.
    EXPECT_NEAR(point.x, 2, 1e-6);
    EXPECT_NEAR(point.y, 0, 1e-6);
    EXPECT_FALSE(octree.sphereSweepIntersect({ 0, -0.6f, 0, 1 }, { 1, 0, 0, 0 }, 3, 0.5f));
}

TEST(OctreeTest, SphereWalkCollectsTheLeavesTheSphereTouches)
{
    AffineVectorList none;
    Octree octree;
    octree.initializeTree({ -1, -1, -1 }, { 1, 1, 1 }, none, 1);
    // The sphere spans 0.25 to 0.75 on each axis, so it stays inside child 1, the all-upper octant
    // from 0 to 1.
    octree.walkSphereToLeaf(*octree.rootNode(), { 0.5f, 0.5f, 0.5f, 1 }, 0.25f);
    ASSERT_EQ(octree.resultArray().size(), 1u);
    EXPECT_EQ(octree.resultArray()[0], octree.rootNode()->children[1].get());
    // The sphere sits on the corner shared by the eight children and touches them all. A count of
    // 8 and not 9 shows that each walk replaces the earlier result.
    octree.walkSphereToLeaf(*octree.rootNode(), { 0, 0, 0, 1 }, 0.1f);
    EXPECT_EQ(octree.resultArray().size(), 8u);
    octree.walkSphereToLeaf(*octree.rootNode(), { 5, 5, 5, 1 }, 0.1f);
    EXPECT_TRUE(octree.resultArray().empty());
}

} // namespace
} // namespace engine
