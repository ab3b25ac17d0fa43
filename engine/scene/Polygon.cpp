/*
 * Fills the outline given by the nodes, once for each side chosen in the parts. buildList finds
 * the normal and the number of divisions and leaves the tessellation to the node collection.
 */
#include "engine/scene/Polygon.h"

#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

namespace engine {

Polygon::Polygon(tk::Component* owner) : PolygonBase(owner) {}

const tk::ClassInfo& Polygon::staticClassInfo()
{
    using C = Polygon;
    static const tk::ClassInfo info("TGLPolygon", &PolygonBase::staticClassInfo(),
        {
            tk::setProperty<C>("Parts", &C::parts, &C::setParts, polygonPartNames())
                .defaultValue(PolygonParts { PolygonPart::Top, PolygonPart::Bottom }),
        },
        ownedFactoryOf<C>());
    return info;
}

void Polygon::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const Polygon*>(&source))
        m_parts = other->m_parts;
    PolygonBase::assign(source);
}

void Polygon::buildList(RenderContextInfo&)
{
    if (nodes().count() < 2)
        return;
    const Vector3f normal = nodes().normal();
    // A zero normal gives no direction, so null is passed instead and the tessellator has to find
    // the plane by itself.
    const bool hasNormal = normal != Vector3f {};
    // One division makes the tessellation use the nodes themselves instead of a spline.
    const int divisions = splineMode() == LineSplineMode::Lines ? 1 : division();
    if (m_parts.contains(PolygonPart::Top))
        nodes().renderTesselatedPolygon(true, hasNormal ? &normal : nullptr, divisions, false);
    if (m_parts.contains(PolygonPart::Bottom)) {
        // The back needs both changes: the negated normal for lighting and the reversed node order
        // for the winding.
        const Vector3f back = -normal;
        nodes().renderTesselatedPolygon(true, hasNormal ? &back : nullptr, divisions, true);
    }
}

} // namespace engine
