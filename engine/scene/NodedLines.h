#pragma once
// Lines through a collection of coloured nodes, each node drawn as small axes or a wire
// cube. A node takes the node colour current when it is made, and follows later changes of
// the node colour for as long as it keeps the previous one.

#include "engine/scene/LineBase.h"
#include "engine/scene/Nodes.h"

namespace engine {

class CustomCoordinates;

class LinesNode : public Node {
public:
    // Coloured in the node colour of the lines that own the collection (white without).
    explicit LinesNode(tk::Collection* collection);
    ~LinesNode() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    Color& color() const { return *m_color; }
    void setColor(const Color& value) { m_color->assign(value); }
    // The node colour of the owning lines; what the colour is stored against.
    Vector4f ownerNodeColor() const;

    void assign(const tk::Persistent& source) override;

private:
    std::unique_ptr<Color> m_color;
};

class LinesNodes : public Nodes {
public:
    explicit LinesNodes(tk::Persistent* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    LinesNode* node(int index) const { return itemAs<LinesNode>(index); }
    // A structure change of the owning object.
    void notifyChange() override;
};

enum class LineNodesAspect { Invisible, Axes, Cube };

class NodedLines : public LineBase {
public:
    explicit NodedLines(tk::Component* owner = nullptr);
    ~NodedLines() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    LinesNodes& nodes() const { return *m_nodes; }
    void setNodes(const LinesNodes& value);
    LineNodesAspect nodesAspect() const { return m_nodesAspect; }
    void setNodesAspect(LineNodesAspect value) { setShapeValue(*this, m_nodesAspect, value); }
    Color& nodeColor() const { return *m_nodeColor; }
    void setNodeColor(const Color& value);
    // Values of 0 or less (and NaN) store 1.
    float nodeSize() const { return m_nodeSize; }
    void setNodeSize(float value);

    // A node at the coordinates' vector (the origin for null), at (x, y, z, 1), at the
    // homogeneous vector, or at the affine vector with W 0.
    void addNode(const CustomCoordinates* coordinates);
    void addNode(float x, float y, float z);
    void addNode(const Vector4f& value);
    void addNode(const Vector3f& value);

    void assign(const tk::Persistent& source) override;
    void notifyChange(tk::Persistent* sender) override;
    // Reading stores the node colour without a change report: the loaded colour becomes the
    // one that the nodes keeping it follow.
    void loaded() override;
    // The largest absolute node coordinate on each axis.
    Vector4f axisAlignedDimensionsUnscaled() const override;

protected:
    // Draws one node in its aspect at the point. Throws AssertionFailed for an unknown aspect.
    void drawNode(RenderContextInfo& rci, const Vector4f& colour, float x, float y, float z) const;

private:
    // Recolours the nodes that kept the previous node colour.
    void nodeColorChanged();

    std::unique_ptr<Color> m_nodeColor;
    Vector4f m_oldNodeColor;
    std::unique_ptr<LinesNodes> m_nodes;
    LineNodesAspect m_nodesAspect { LineNodesAspect::Axes };
    float m_nodeSize { 1 };
};

} // namespace engine
