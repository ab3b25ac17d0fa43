#pragma once
// The points of a polyline or polygon: each node a homogeneous point (only X, Y and Z are
// stored), the collection with its geometric helpers (arcs, barycentre, plane normal,
// tangents, extents, translation, scaling and rotation), a cubic spline through the nodes,
// and the drawing of the nodes as one filled, possibly concave or self-intersecting
// polygon through the tessellator.

#include "engine/core/math/Vector.h"
#include "toolkit/base/Collection.h"

#include <memory>
#include <string>

namespace engine {

class CubicSpline;
class CustomCoordinates;

class Node : public tk::CollectionItem {
public:
    explicit Node(tk::Collection* collection);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Each setter that changes a coordinate tells the collection.
    float x() const { return m_coords.x; }
    void setX(float value) { setCoordinate(0, value); }
    float y() const { return m_coords.y; }
    void setY(float value) { setCoordinate(1, value); }
    float z() const { return m_coords.z; }
    void setZ(float value) { setCoordinate(2, value); }
    float w() const { return m_coords.w; }
    void setW(float value) { setCoordinate(3, value); }
    const Vector4f& asVector() const { return m_coords; }
    void setAsVector(const Vector4f& value);
    Vector3f asAffineVector() const { return m_coords.xyz(); }
    // W becomes 0.
    void setAsAffineVector(const Vector3f& value);
    // The four coordinates for arithmetic in place, without telling the collection.
    float* asAddress() { return &m_coords.x; }
    // For the owner's use; not stored.
    void* tagObject() const { return m_tagObject; }
    void setTagObject(void* value) { m_tagObject = value; }

    // "X; Y; Z" with four decimals.
    std::string displayName() const override;
    void assign(const tk::Persistent& source) override;

private:
    void setCoordinate(int index, float value);

    Vector4f m_coords {};
    void* m_tagObject { nullptr };
};

class Nodes : public tk::Collection {
public:
    // `owner` hears every change through its notifyChange() when it is an updatable object
    // or component; `factory` makes the nodes (plain nodes when not given).
    explicit Nodes(tk::Persistent* owner = nullptr, ItemFactory factory = factoryOf<Node>());

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // A new collection of plain nodes with the same coordinates.
    std::unique_ptr<Nodes> createCopy(tk::Persistent* owner) const;

    Node* node(int index) const { return itemAs<Node>(index); }
    // Gives the node at the index the other node's coordinates.
    void setNode(int index, const Node& value) { node(index)->assign(value); }
    // Null when empty.
    Node* first() const;
    Node* last() const;
    Node* add() { return static_cast<Node*>(tk::Collection::add()); }
    // A node at the coordinates' vector (at the origin for null), at (x, y, z, 1), at the
    // homogeneous vector, or at the affine vector with W 0.
    void addNode(const CustomCoordinates* coordinates);
    void addNode(float x, float y, float z);
    void addNode(const Vector4f& value);
    void addNode(const Vector3f& value);
    // NbSegments + 1 nodes (W 1) on the ellipse arc from the start to the stop angle
    // (degrees), in the plane z = centre.z; one change report for all of them.
    void addXYArc(float xRadius, float yRadius, float startAngle, float stopAngle, int segments, const Vector3f& centre);

    // The mean of the nodes; (0, 0, 0) when empty.
    Vector3f barycenter() const;
    // The unit normal of the first three nodes' triangle; (0, 0, 0) with fewer nodes.
    Vector3f normal() const;
    // The unit tangent at a node, from its neighbours (or the nearest distinct nodes when
    // they coincide); (0, 0, 0) where every node coincides. Throws AssertionFailed for an
    // index outside the nodes.
    Vector3f vector(int index) const;
    // The per-axis minimum and maximum; +infinity and -infinity when empty.
    void getExtents(Vector3f& min, Vector3f& max) const;
    // The largest absolute X, Y and Z of the nodes: the half sizes of a box about the origin
    // that holds them all; (0, 0, 0) when empty.
    Vector3f largestAbsoluteCoordinates() const;

    // Change X, Y and Z of every node (W stays) and report once. Angles in degrees.
    void translate(const Vector3f& delta);
    void scale(const Vector3f& factors);
    void scale(float factor);
    void rotateAroundX(float angle);
    void rotateAroundY(float angle);
    void rotateAroundZ(float angle);

    // Through X, Y and Z of the nodes, knots 0 .. count - 1.
    std::unique_ptr<CubicSpline> createNewCubicSpline() const;

    // Fills the polygon of the nodes (nothing with fewer than three) through the
    // tessellator: with the nodes' X and Y as texture coordinates when textured, the normal
    // given to GL and the tessellator when there is one, the cubic spline through the nodes
    // sampled `splineDivisions` times per node when above 1, and the nodes in reverse
    // order when inverted. A tessellator error, or a failure in a callback, is raised as
    // an exception once the polygon has ended and the tessellator is gone.
    void renderTesselatedPolygon(bool textured, const Vector3f* normal, int splineDivisions = 1,
        bool invertNormals = false) const;

    // Tells the owner (outside beginUpdate()/endUpdate()), with this collection as sender.
    virtual void notifyChange();

protected:
    void update(tk::CollectionItem* item) override;

private:
    // Applies the change to every node's X, Y and Z, then reports once.
    template <typename Change>
    void transformNodes(Change change);
};

} // namespace engine
