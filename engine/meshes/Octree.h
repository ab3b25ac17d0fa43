#pragma once
// A fixed-depth spatial index over a list of triangles: a complete tree of boxes, eight
// children to a node, whose leaves list the triangles that touch them. It answers ray casts,
// sphere sweeps, triangle and box queries in the space of the triangles it was given.
//
// One thread at a time: every query rewrites the list of leaves found by the last walk.

#include "engine/core/math/BoundingBox.h"
#include "engine/core/objects/AffineVectorList.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

struct OctreeNode {
    // Both bounds belong to the box.
    Vector3f minExtent;
    Vector3f maxExtent;
    // In a leaf, every triangle that touches the box, as the index of its first vertex in the
    // octree's triangle list, in filing order. Empty in inner nodes.
    std::vector<int> triangles;
    // All eight set in an inner node, none in a leaf.
    std::array<std::unique_ptr<OctreeNode>, 8> children;

    bool isLeaf() const { return !children[0]; }
};

// A triangle found by a ray cast: the index of its first vertex and its three vertices.
struct OctreeTriangleInfo {
    int index { 0 };
    std::array<Vector3f, 3> vertex {};
};

class Octree {
public:
    Octree() = default;
    Octree(const Octree&) = delete;
    Octree& operator=(const Octree&) = delete;
    ~Octree();

    // The deepest tree built: a complete tree of depth 7 already has 2.4 million nodes.
    static constexpr int maxDepth = 7;

    // Builds the complete tree of the given depth over the box (a depth of 0 or less leaves the
    // root as the only leaf) and files a copy of the triangles, three vertices each. A tree
    // built before is disposed of first. A depth above maxDepth throws.
    void initializeTree(const Vector3f& worldMinExtent, const Vector3f& worldMaxExtent,
                        const AffineVectorList& triangles, int treeDepth);
    // Frees the nodes and the triangles; the counters keep their values.
    void disposeTree();

    // Collects the leaves below node (node included) whose boxes the sphere touches.
    void walkSphereToLeaf(const OctreeNode& node, const Vector4f& centre, float radius);

    // The nearest filed triangle the ray meets in front of its start; the first found among
    // equally near ones. The normal is the triangle's unnormalised (v2 - v1) x (v3 - v1).
    bool rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint = nullptr,
                          Vector4f* intersectNormal = nullptr, OctreeTriangleInfo* triangleInfo = nullptr);
    // The first contact of a sphere of the radius, centred at rayStart, moved by velocity along
    // rayVector (contacts within velocity + 0.05 count). Triangles facing along the motion are
    // passed through.
    bool sphereSweepIntersect(const Vector4f& rayStart, const Vector4f& rayVector, float velocity, float radius,
                              Vector4f* intersectPoint = nullptr, Vector4f* intersectNormal = nullptr);
    // True when the triangle intersects a filed triangle.
    bool triangleIntersect(const Vector3f& v1, const Vector3f& v2, const Vector3f& v3);
    // The triangles of the leaves that overlap the box (touching counts), each once, in
    // ascending filing order; empty without a tree.
    std::unique_ptr<AffineVectorList> trianglesFromNodesIntersectingAabb(const Aabb& box);
    // The same for a box given in another space: objToSelf maps it here, selfToObj back.
    std::unique_ptr<AffineVectorList> trianglesFromNodesIntersectingCube(const Aabb& box, const Matrix4f& objToSelf,
                                                                        const Matrix4f& selfToObj);
    // True when a filed triangle intersects the box, given in its own space (m1to2 maps the box's
    // space here, m2to1 back). With a list, every such triangle is appended to it in the box's
    // space; without one the search stops at the first.
    bool aabbIntersect(const Aabb& box, const Matrix4f& m1to2, const Matrix4f& m2to1,
                       AffineVectorList* triangles = nullptr);

    const Vector3f& worldMinExtent() const { return m_worldMinExtent; }
    const Vector3f& worldMaxExtent() const { return m_worldMaxExtent; }
    const OctreeNode* rootNode() const { return m_root.get(); }
    // Leaves lie at this level, the root at 0.
    int maxLevel() const { return m_maxLevel; }
    // Nodes below the root.
    int nodeCount() const { return m_nodeCount; }
    // Triangles given, and triangles filed into at least one leaf.
    int triangleCountMesh() const { return m_triangleCountMesh; }
    int triangleCountOctree() const { return m_triangleCountOctree; }
    // The leaves the last walk found, in walk order.
    const std::vector<const OctreeNode*>& resultArray() const { return m_resultArray; }
    // The octree's copy of the triangles' vertices; null without a tree.
    const AffineVectorList* triangleFiler() const { return m_triangleFiler.get(); }

private:
    void subdivideToDepth(OctreeNode& node, int level);
    void fileTriangles();
    // Walks depth-first in child order from node, descending into the nodes that pass and
    // keeping the leaves that do.
    template <class Test>
    void collectLeaves(const OctreeNode& node, const Test& passes);
    void collectLeavesTouchingTriangle(const Vector3f& v1, const Vector3f& v2, const Vector3f& v3);
    void collectLeavesOnRay(const Vector4f& rayStart, const Vector4f& rayVector);
    // The first-vertex indices of the leaves found by the last walk, sorted and each once, as
    // their triangles.
    std::unique_ptr<AffineVectorList> trianglesOfFoundLeaves() const;
    const Vector3f& vertex(int index) const { return m_triangleFiler->list()[index]; }

    Vector3f m_worldMinExtent;
    Vector3f m_worldMaxExtent;
    std::unique_ptr<OctreeNode> m_root;
    int m_maxLevel { 0 };
    int m_nodeCount { 0 };
    int m_triangleCountMesh { 0 };
    int m_triangleCountOctree { 0 };
    std::vector<const OctreeNode*> m_resultArray;
    std::unique_ptr<AffineVectorList> m_triangleFiler;
};

} // namespace engine
