#pragma once
// The base of the objects drawn through a collection of nodes: the nodes, how the outline
// runs through them and how finely a spline outline is divided.

#include "engine/scene/CustomSceneObject.h"
#include "engine/scene/LineSplineMode.h"
#include "engine/scene/Nodes.h"
#include "engine/scene/ShapeSetter.h"

namespace engine {

class CustomCoordinates;

class PolygonBase : public SceneObject {
public:
    explicit PolygonBase(tk::Component* owner = nullptr);
    ~PolygonBase() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    Nodes& nodes() const { return *m_nodes; }
    void setNodes(const Nodes& value);
    // Points per node of a spline outline: below 1 stores 1, above maxSubdivisions is
    // ignored.
    int division() const { return m_division; }
    void setDivision(int value);
    LineSplineMode splineMode() const { return m_splineMode; }
    void setSplineMode(LineSplineMode value) { setShapeValue(*this, m_splineMode, value); }

    // A node at the coordinates' vector (the origin for null), at (x, y, z, 1), at the
    // homogeneous vector, or at the affine vector with W 0.
    void addNode(const CustomCoordinates* coordinates);
    void addNode(float x, float y, float z);
    void addNode(const Vector4f& value);
    void addNode(const Vector3f& value);

    void assign(const tk::Persistent& source) override;
    // The largest absolute node coordinate on each axis, so that the box, the culling and
    // the ray cast follow the nodes.
    Vector4f axisAlignedDimensionsUnscaled() const override;
    // A change of the nodes changes the drawing.
    void notifyChange(tk::Persistent* sender) override;

protected:
    // For descendants whose nodes are of another class.
    PolygonBase(tk::Component* owner, tk::Collection::ItemFactory nodeFactory);

private:
    std::unique_ptr<Nodes> m_nodes;
    int m_division { 10 };
    LineSplineMode m_splineMode { LineSplineMode::Lines };
};

} // namespace engine
