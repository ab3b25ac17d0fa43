/*
 * Manages coloured nodes for line objects and draws the marker of each node. A node starts in the
 * owner's node colour; when that colour changes, nodeColorChanged compares each node with
 * m_oldNodeColor and recolours the ones that still match. Edits to nodes travel through the
 * collection's notifyChange to the owner's structureChanged, unless an update is open.
 * m_oldNodeColor must therefore stay in step with the node colour, also after loading and
 * assigning.
 */
#include "engine/scene/NodedLines.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"

namespace engine {

namespace {

// Gives null for a missing collection and for one whose owner is not a NodedLines, so a node can
// also exist outside a line object.
NodedLines* linesOf(const tk::Collection* collection)
{
    return collection ? dynamic_cast<NodedLines*>(collection->owner()) : nullptr;
}

} // namespace

LinesNode::LinesNode(tk::Collection* collection)
    : Node(collection)
    , m_color(std::make_unique<Color>(this, ownerNodeColor(), [this](tk::Persistent*) { changed(false); }))
{
}

LinesNode::~LinesNode() = default;

const tk::ClassInfo& LinesNode::staticClassInfo()
{
    using C = LinesNode;
    static const tk::ClassInfo info("TGLLinesNode", &Node::staticClassInfo(),
        {
            tk::objectProperty<C>("Color", [](const C& c) { return &c.color(); })
                .stored([](const C& c) { return c.color().color() != c.ownerNodeColor(); }),
        });
    return info;
}

Vector4f LinesNode::ownerNodeColor() const
{
    const NodedLines* lines = linesOf(collection());
    return lines ? lines->nodeColor().color() : Vector4f { 1, 1, 1, 1 };
}

void LinesNode::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const LinesNode*>(&source))
        m_color->assign(*other->m_color);
    Node::assign(source);
}

LinesNodes::LinesNodes(tk::Persistent* owner) : Nodes(owner, factoryOf<LinesNode>()) {}

const tk::ClassInfo& LinesNodes::staticClassInfo()
{
    static const tk::ClassInfo info("TGLLinesNodes", &Nodes::staticClassInfo(), {});
    return info;
}

void LinesNodes::notifyChange()
{
    // Silent while an update is open, so a batch of edits does not report a structure change for
    // every node.
    if (updateCount() != 0)
        return;
    if (auto* object = dynamic_cast<BaseSceneObject*>(owner()))
        object->structureChanged();
}

NodedLines::NodedLines(tk::Component* owner)
    : LineBase(owner)
    , m_nodeColor(std::make_unique<Color>(this, Vector4f { 0, 0, 1, 1 }, [this](tk::Persistent*) { nodeColorChanged(); }))
    , m_oldNodeColor(m_nodeColor->color())
    , m_nodes(std::make_unique<LinesNodes>(this))
{
}

NodedLines::~NodedLines() = default;

const tk::ClassInfo& NodedLines::staticClassInfo()
{
    using C = NodedLines;
    static const tk::ClassInfo info("TGLNodedLines", &LineBase::staticClassInfo(),
        {
            tk::objectProperty<C>("NodeColor", [](const C& c) { return &c.nodeColor(); }),
            tk::objectProperty<C>("Nodes", [](const C& c) { return &c.nodes(); }),
            tk::enumProperty<C>("NodesAspect", &C::nodesAspect, &C::setNodesAspect, lineNodesAspectNames())
                .defaultValue(static_cast<int>(LineNodesAspect::Axes)),
            tk::property<C>("NodeSize", &C::nodeSize, &C::setNodeSize).defaultValue(1.0f),
        },
        ownedFactoryOf<C>());
    return info;
}

void NodedLines::setNodes(const LinesNodes& value)
{
    m_nodes->assign(value);
    structureChanged();
}

void NodedLines::setNodeColor(const Color& value)
{
    if (&value == m_nodeColor.get())
        return;
    m_nodeColor->assign(value);
    structureChanged();
}

void NodedLines::setNodeSize(float value)
{
    // The comparison is false for NaN, which therefore ends up as 1 like zero and negative sizes.
    setShapeValue(*this, m_nodeSize, value > 0 ? value : 1.0f);
}

// The match is by exact value. If the node colour goes from blue to red, blue nodes turn red and a
// green one stays green; a node that was set to blue by hand follows as well.
void NodedLines::nodeColorChanged()
{
    const Vector4f colour = m_nodeColor->color();
    // Holds back the reports of the single nodes until the loop is done.
    m_nodes->beginUpdate();
    for (int i = 0; i < m_nodes->count(); ++i) {
        Color& nodeColour = m_nodes->node(i)->color();
        if (nodeColour.color() == m_oldNodeColor)
            nodeColour.setColor(colour);
    }
    // Updated after the loop, because every comparison in it needs the previous colour.
    m_oldNodeColor = colour;
    m_nodes->endUpdate();
}

void NodedLines::addNode(const CustomCoordinates* coordinates)
{
    m_nodes->addNode(coordinates);
    structureChanged();
}

void NodedLines::addNode(float x, float y, float z)
{
    m_nodes->addNode(x, y, z);
    structureChanged();
}

void NodedLines::addNode(const Vector4f& value)
{
    m_nodes->addNode(value);
    structureChanged();
}

void NodedLines::addNode(const Vector3f& value)
{
    m_nodes->addNode(value);
    structureChanged();
}

void NodedLines::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const NodedLines*>(&source)) {
        // The node colour first: changing it recolours the nodes that have the old one,
        // which must not touch the copied nodes.
        setNodeColor(*other->m_nodeColor);
        m_nodes->assign(other->nodes());
        // These two fields are written without a report of their own; LineBase::assign below
        // reports the structure change when it sets the line colour.
        m_nodesAspect = other->m_nodesAspect;
        m_nodeSize = other->m_nodeSize;
    }
    LineBase::assign(source);
}

void NodedLines::notifyChange(tk::Persistent* sender)
{
    if (sender == m_nodeColor.get())
        structureChanged();
    LineBase::notifyChange(sender);
}

void NodedLines::loaded()
{
    LineBase::loaded();
    // Until now this still held the constructor's blue. Without the update, nodes in the loaded
    // colour would not follow the next change of it.
    m_oldNodeColor = m_nodeColor->color();
}

Vector4f NodedLines::axisAlignedDimensionsUnscaled() const
{
    // Measured from the object's origin, not from the middle of the nodes: nodes at (-3, 1, 0) and
    // (2, 0, 0) give (3, 1, 0).
    const Vector3f extent = m_nodes->largestAbsoluteCoordinates();
    return { extent.x, extent.y, extent.z, 0 };
}

// Moves the origin to the node for the marker and restores the matrix afterwards. The colour
// reaches the cube alone; the axes are drawn without it. Callers must skip the invisible aspect,
// which lands in the default branch.
void NodedLines::drawNode(RenderContextInfo& rci, const Vector4f& colour, float x, float y, float z) const
{
    EntryPoints& gl = currentGl();
    gl.pushMatrix();
    gl.translatef(x, y, z);
    switch (m_nodesAspect) {
    case LineNodesAspect::Axes:
        buildAxesLines(rci, 0xCCCC, 0.5f * m_nodeSize);
        break;
    case LineNodesAspect::Cube:
        buildWireCube(rci, false, colour, m_nodeSize);
        break;
    default:
        // Popped before the throw, so that the matrix stack stays balanced.
        gl.popMatrix();
        throw tk::AssertionFailed("Assertion failure", __FILE__, __LINE__);
    }
    gl.popMatrix();
}

} // namespace engine
