/*
 * Keeps the node collection and outline settings shared by the objects drawn through nodes. Edits
 * made through this class call structureChanged directly, and changes reported by the collection
 * itself reach it through notifyChange. The extents are computed from the nodes on each call, so
 * they need no cache to be refreshed.
 */
#include "engine/scene/PolygonBase.h"

#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

namespace engine {

PolygonBase::PolygonBase(tk::Component* owner) : PolygonBase(owner, tk::Collection::factoryOf<Node>()) {}

// The collection gets this object as its owner, which lets notifyChange recognise it as the
// sender. The factory decides which class of node it creates.
PolygonBase::PolygonBase(tk::Component* owner, tk::Collection::ItemFactory nodeFactory)
    : SceneObject(owner)
    , m_nodes(std::make_unique<Nodes>(this, std::move(nodeFactory)))
{
}

PolygonBase::~PolygonBase() = default;

const tk::ClassInfo& PolygonBase::staticClassInfo()
{
    using C = PolygonBase;
    static const tk::ClassInfo info("TGLPolygonBase", &SceneObject::staticClassInfo(),
        {
            tk::property<C>("Division", &C::division, &C::setDivision).defaultValue(10),
            tk::enumProperty<C>("SplineMode", &C::splineMode, &C::setSplineMode, lineSplineModeNames()).defaultValue(0),
            tk::objectProperty<C>("Nodes", [](const C& c) { return &c.nodes(); }),
        },
        ownedFactoryOf<C>());
    return info;
}

void PolygonBase::setNodes(const Nodes& value)
{
    m_nodes->assign(value);
    structureChanged();
}

void PolygonBase::setDivision(int value)
{
    // The two ends differ: -5 is stored as 1, while a value above the maximum leaves the old
    // division in place.
    if (value <= maxSubdivisions)
        setShapeValue(*this, m_division, std::max(value, 1));
}

void PolygonBase::addNode(const CustomCoordinates* coordinates)
{
    m_nodes->addNode(coordinates);
    structureChanged();
}

void PolygonBase::addNode(float x, float y, float z)
{
    m_nodes->addNode(x, y, z);
    structureChanged();
}

void PolygonBase::addNode(const Vector4f& value)
{
    m_nodes->addNode(value);
    structureChanged();
}

void PolygonBase::addNode(const Vector3f& value)
{
    m_nodes->addNode(value);
    structureChanged();
}

void PolygonBase::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const PolygonBase*>(&source)) {
        // The contents are copied into the existing collection, so this object keeps its own and
        // references from nodes() stay valid.
        m_nodes->assign(other->nodes());
        m_division = other->m_division;
        m_splineMode = other->m_splineMode;
    }
    SceneObject::assign(source);
}

Vector4f PolygonBase::axisAlignedDimensionsUnscaled() const
{
    // The box is symmetric about the local origin, not fitted to the nodes: X values from 2 to 5
    // give an extent of 5, which covers -5 to 5.
    const Vector3f extent = m_nodes->largestAbsoluteCoordinates();
    return { extent.x, extent.y, extent.z, 0 };
}

void PolygonBase::notifyChange(tk::Persistent* sender)
{
    // Compared by identity, so only this object's own collection triggers a rebuild.
    if (sender == m_nodes.get())
        structureChanged();
    SceneObject::notifyChange(sender);
}

} // namespace engine
