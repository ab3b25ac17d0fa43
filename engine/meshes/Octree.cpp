/*
 * Builds a complete tree of boxes over a copy of a triangle list and answers ray, triangle and box
 * queries from it. Building makes the nodes first, then files each triangle's first-vertex index
 * in the leaves it touches. Queries take two steps: collectLeaves walks down with a box test and
 * leaves its finds in m_resultArray, then the triangles of those leaves are tested one by one or
 * copied out. Filing uses the same walk and the same array, so each new walk replaces what the
 * last one found.
 */
#include "engine/meshes/Octree.h"

#include "engine/core/math/RayIntersection.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/meshes/CollisionRoutines.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <limits>
#include <string>

namespace engine {

namespace {

// The middle of a box's side: the two halves summed in extended precision, rounded once.
float middle(float min, float max) { return float((long double)min / 2 + (long double)max / 2); }

// Child i's box takes the upper half of x when i is odd, of y when i < 4, of z when i mod 4 < 2.
void childBox(const OctreeNode& parent, int child, OctreeNode& node)
{
    const Vector3f mid { middle(parent.minExtent.x, parent.maxExtent.x), middle(parent.minExtent.y, parent.maxExtent.y),
                         middle(parent.minExtent.z, parent.maxExtent.z) };
    // In a parent from 0 to 8 on every axis, child 5 is odd (x 4 to 8), not below 4 (y 0 to 4) and
    // leaves 1 modulo 4 (z 4 to 8). Siblings share the very same middle value, so no gap opens
    // between them.
    const bool upper[3] { child % 2 == 1, child < 4, child % 4 < 2 };
    for (int axis = 0; axis < 3; ++axis) {
        node.minExtent[axis] = upper[axis] ? mid[axis] : parent.minExtent[axis];
        node.maxExtent[axis] = upper[axis] ? parent.maxExtent[axis] : mid[axis];
    }
}

} // namespace

Octree::~Octree() = default;

void Octree::initializeTree(const Vector3f& worldMinExtent, const Vector3f& worldMaxExtent,
                            const AffineVectorList& triangles, int treeDepth)
{
    // Checked before anything changes, so a refused depth leaves the existing tree usable.
    if (treeDepth > maxDepth)
        throw tk::Exception("An octree of depth " + std::to_string(treeDepth) + " is deeper than the deepest, "
                            + std::to_string(maxDepth));
    // Copied before the old tree goes: the triangles may be the old tree's own.
    auto filer = std::make_unique<AffineVectorList>();
    filer->assign(triangles);
    disposeTree();
    m_worldMinExtent = worldMinExtent;
    m_worldMaxExtent = worldMaxExtent;
    m_triangleFiler = std::move(filer);
    m_root = std::make_unique<OctreeNode>();
    m_root->minExtent = worldMinExtent;
    m_root->maxExtent = worldMaxExtent;
    // The root is not counted: a depth of 2 gives 8 + 64 = 72.
    m_nodeCount = 0;
    m_maxLevel = treeDepth;
    subdivideToDepth(*m_root, 0);
    fileTriangles();
}

void Octree::disposeTree()
{
    m_root.reset();
    m_triangleFiler.reset();
    // The array holds plain pointers to the nodes just freed, so it must be emptied along with
    // them.
    m_resultArray.clear();
}

void Octree::subdivideToDepth(OctreeNode& node, int level)
{
    if (level >= m_maxLevel)
        return;
    for (int i = 0; i < 8; ++i) {
        node.children[i] = std::make_unique<OctreeNode>();
        childBox(node, i, *node.children[i]);
        ++m_nodeCount;
    }
    for (const auto& child : node.children)
        subdivideToDepth(*child, level + 1);
}

void Octree::fileTriangles()
{
    // Leftover vertices that make no full triangle are ignored here and in the loop alike: 7
    // vertices give 2 triangles, at k = 0 and k = 3.
    m_triangleCountMesh = m_triangleFiler->count() / 3;
    m_triangleCountOctree = 0;
    for (int k = 0; k + 2 < m_triangleFiler->count(); k += 3) {
        collectLeavesTouchingTriangle(vertex(k), vertex(k + 1), vertex(k + 2));
        // A triangle that touches no leaf, such as one wholly outside the world box, is filed
        // nowhere, so no query that reads the leaves can return it.
        if (m_resultArray.empty())
            continue;
        // The walk found these leaves; only the octree's own nodes are in the list.
        for (const OctreeNode* leaf : m_resultArray)
            const_cast<OctreeNode*>(leaf)->triangles.push_back(k);
        // Counted once per triangle, however many leaves received it.
        ++m_triangleCountOctree;
    }
}

template <class Test>
void Octree::collectLeaves(const OctreeNode& node, const Test& passes)
{
    // A failing node drops its whole subtree, so a test must pass a parent whenever it would pass
    // one of its descendants; otherwise leaves are lost without notice.
    if (!passes(node))
        return;
    if (node.isLeaf()) {
        m_resultArray.push_back(&node);
        return;
    }
    for (const auto& child : node.children)
        collectLeaves(*child, passes);
}

void Octree::collectLeavesTouchingTriangle(const Vector3f& v1, const Vector3f& v2, const Vector3f& v3)
{
    m_resultArray.clear();
    Vector3f low, high;
    for (int axis = 0; axis < 3; ++axis) {
        low[axis] = std::min({ v1[axis], v2[axis], v3[axis] });
        high[axis] = std::max({ v1[axis], v2[axis], v3[axis] });
    }
    // A triangle meets no box that its own bounding box misses, which spares most nodes the other
    // tests. A corner inside the box is the cheapest test. The face tests go by the triangle's
    // plane, which a triangle with its corners on or near a line has none of or only a rounded
    // one, so they can miss a box such a sliver passes through between its corners; the
    // separating-axis test still finds that box by the sliver's edges.
    collectLeaves(*m_root, [&](const OctreeNode& node) {
        // The comparisons are strict, so a triangle that only touches a face of the box goes on to
        // the further tests. One lying on the plane between two leaves can thus be filed in both.
        for (int axis = 0; axis < 3; ++axis)
            if (high[axis] < node.minExtent[axis] || low[axis] > node.maxExtent[axis])
                return false;
        return pointInBox(node.minExtent, node.maxExtent, v1) || pointInBox(node.minExtent, node.maxExtent, v2)
            || pointInBox(node.minExtent, node.maxExtent, v3)
            || triangleCrossesBoxFaces(node.minExtent, node.maxExtent, v1, v2, v3)
            || isTriangleIntersectingAabb({ node.minExtent, node.maxExtent }, v1, v2, v3);
    });
}

void Octree::collectLeavesOnRay(const Vector4f& rayStart, const Vector4f& rayVector)
{
    m_resultArray.clear();
    collectLeaves(*m_root, [&](const OctreeNode& node) {
        return rayHitsBox(node.minExtent, node.maxExtent, rayStart, rayVector);
    });
}

void Octree::walkSphereToLeaf(const OctreeNode& node, const Vector4f& centre, float radius)
{
    m_resultArray.clear();
    collectLeaves(node, [&](const OctreeNode& candidate) {
        return sphereTouchesBox(candidate.minExtent, candidate.maxExtent, centre.xyz(), radius);
    });
}

// Leaves come in child order, not in order along the ray, so the search cannot stop at the first
// hit and goes through every leaf found. The output arguments are written only on a hit and keep
// their old contents when the result is false.
bool Octree::rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint,
                              Vector4f* intersectNormal, OctreeTriangleInfo* triangleInfo)
{
    if (!m_root)
        return false;
    collectLeavesOnRay(rayStart, rayVector);
    constexpr float none = std::numeric_limits<float>::infinity();
    float best = none;
    Vector4f point, normal;
    for (const OctreeNode* leaf : m_resultArray) {
        for (const int k : leaf->triangles) {
            if (!intersectRayWithTriangle(rayStart, rayVector, vertex(k), vertex(k + 1), vertex(k + 2), &point, &normal))
                continue;
            const float d = squaredNorm(point.xyz() - rayStart.xyz());
            // Squared distances order the hits as true distances would. The negated test also
            // skips a NaN, and being strict it ignores the same triangle met again in another
            // leaf.
            if (!(d < best))
                continue;
            best = d;
            if (intersectPoint)
                *intersectPoint = point;
            if (intersectNormal)
                *intersectNormal = normal;
            if (triangleInfo)
                *triangleInfo = { k, { vertex(k), vertex(k + 1), vertex(k + 2) } };
        }
    }
    return best != none;
}

bool Octree::triangleIntersect(const Vector3f& v1, const Vector3f& v2, const Vector3f& v3)
{
    if (!m_root)
        return false;
    // The query triangle is walked down just as the filed ones were, so two triangles that meet
    // inside the world box share a leaf there. A triangle filed in several leaves may be tested
    // repeatedly, which cannot change the answer.
    collectLeavesTouchingTriangle(v1, v2, v3);
    for (const OctreeNode* leaf : m_resultArray)
        for (const int k : leaf->triangles)
            if (trianglesIntersect(v1, v2, v3, vertex(k), vertex(k + 1), vertex(k + 2)))
                return true;
    return false;
}

std::unique_ptr<AffineVectorList> Octree::trianglesOfFoundLeaves() const
{
    std::vector<int> indices;
    for (const OctreeNode* leaf : m_resultArray)
        indices.insert(indices.end(), leaf->triangles.begin(), leaf->triangles.end());
    // Sorting brings the repeats together for unique to drop: leaves holding 0, 6 and 3, 6 give 0,
    // 3, 6.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    auto result = std::make_unique<AffineVectorList>();
    result->adjustCapacityToAtLeast(static_cast<int>(indices.size()) * 3);
    for (const int k : indices)
        result->add(vertex(k), vertex(k + 1), vertex(k + 2));
    return result;
}

std::unique_ptr<AffineVectorList> Octree::trianglesFromNodesIntersectingAabb(const Aabb& box)
{
    m_resultArray.clear();
    // The array is already cleared at this point, so resultArray() is empty too when there is no
    // tree.
    if (!m_root)
        return std::make_unique<AffineVectorList>();
    collectLeaves(*m_root, [&box](const OctreeNode& node) {
        return areAabbsOverlapping(box, { node.minExtent, node.maxExtent });
    });
    return trianglesOfFoundLeaves();
}

std::unique_ptr<AffineVectorList> Octree::trianglesFromNodesIntersectingCube(const Aabb& box,
                                                                            const Matrix4f& objToSelf,
                                                                            const Matrix4f& selfToObj)
{
    m_resultArray.clear();
    if (!m_root)
        return std::make_unique<AffineVectorList>();
    collectLeaves(*m_root, [&](const OctreeNode& node) {
        return intersectAabbsWithMatrices(box, { node.minExtent, node.maxExtent }, objToSelf, selfToObj);
    });
    return trianglesOfFoundLeaves();
}

bool Octree::aabbIntersect(const Aabb& box, const Matrix4f& m1to2, const Matrix4f& m2to1,
                           AffineVectorList* triangles)
{
    const std::unique_ptr<AffineVectorList> candidates = trianglesFromNodesIntersectingCube(box, m1to2, m2to1);
    // Moves the candidates into the box's space, where the box is aligned with the axes as the
    // test below needs. They are copies, so the filed triangles stay as they were.
    candidates->transformAsPoints(m2to1);
    const Vector3f* corners = candidates->list();
    bool result = false;
    for (int i = 0; i + 2 < candidates->count(); i += 3) {
        // Sharing a leaf with the box does not mean meeting it, so each candidate is tested
        // itself.
        if (!isTriangleIntersectingAabb(box, corners[i], corners[i + 1], corners[i + 2]))
            continue;
        result = true;
        if (!triangles)
            break;
        // Earlier contents of the caller's list are kept, since it is never cleared here.
        triangles->add(corners[i], corners[i + 1], corners[i + 2]);
    }
    return result;
}

} // namespace engine
