/*
 * Holds the dimensions and tessellation counts of solids about the local Y axis and turns them
 * into a closed mesh from which a silhouette is taken. The count setters filter their input before
 * setShape(), while assign() writes the fields directly and then hands the source to
 * QuadricObject. generateSilhouette() asks the virtual topRadius() for the upper end, so a derived
 * class changes the outline by overriding that one method.
 */
#include "engine/scene/CylinderBase.h"

#include "engine/core/Connectivity.h"
#include "engine/core/math/MathConstants.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

CylinderBase::CylinderBase(tk::Component* owner) : QuadricObject(owner) {}

const tk::ClassInfo& CylinderBase::staticClassInfo()
{
    using C = CylinderBase;
    // NaN equals nothing, itself included, so no stored radius can match this default in a
    // comparison.
    static const tk::ClassInfo info("TGLCylinderBase", &QuadricObject::staticClassInfo(),
        {
            // Written whatever its value, 0 included: the arrows start from another radius
            // than the other solids, so no one value can be left out.
            tk::property<C>("BottomRadius", &C::bottomRadius, &C::setBottomRadius)
                .defaultValue(std::numeric_limits<float>::quiet_NaN()),
            tk::property<C>("Height", &C::height, &C::setHeight).defaultValue(1.0f),
            tk::property<C>("Slices", &C::slices, &C::setSlices).defaultValue(16),
            tk::property<C>("Stacks", &C::stacks, &C::setStacks).defaultValue(4),
            tk::property<C>("Loops", &C::loops, &C::setLoops).defaultValue(1),
        });
    return info;
}

void CylinderBase::setSlices(int value)
{
    if (isSubdivisionCount(value))
        setShape(m_slices, value);
}

void CylinderBase::setStacks(int value)
{
    if (isSubdivisionCount(value))
        setShape(m_stacks, value);
}

void CylinderBase::setLoops(int value)
{
    if (isSubdivisionCount(value))
        setShape(m_loops, value);
}

void CylinderBase::assign(const tk::Persistent& source)
{
    // A source of another type leaves these fields alone, but still reaches
    // QuadricObject::assign() below.
    if (const auto* other = dynamic_cast<const CylinderBase*>(&source)) {
        m_bottomRadius = other->m_bottomRadius;
        m_slices = other->m_slices;
        m_stacks = other->m_stacks;
        m_loops = other->m_loops;
        m_height = other->m_height;
    }
    QuadricObject::assign(source);
}

std::unique_ptr<Silhouette> CylinderBase::generateSilhouette(const SilhouetteParameters& parameters) const
{
    Connectivity connectivity(true);
    // The default 16 slices give steps of 22.5 degrees; 3 slices are raised to 5 segments of 72
    // degrees.
    const int segments = std::max(m_slices, 5);
    const float step = twoPi / static_cast<float>(segments);
    const float halfHeight = m_height / 2;
    const float top = topRadius();
    const Vector3f bottomCentre { 0, -halfHeight, 0 };
    const Vector3f topCentre { 0, halfHeight, 0 };
    for (int i = 0; i < segments; ++i) {
        const float a = static_cast<float>(i) * step;
        const float b = a + step;
        // With sine on x and cosine on z, angle 0 lies on +Z and the angle grows towards +X.
        const Vector3f bottomA { m_bottomRadius * std::sin(a), -halfHeight, m_bottomRadius * std::cos(a) };
        const Vector3f bottomB { m_bottomRadius * std::sin(b), -halfHeight, m_bottomRadius * std::cos(b) };
        const Vector3f topA { top * std::sin(a), halfHeight, top * std::cos(a) };
        const Vector3f topB { top * std::sin(b), halfHeight, top * std::cos(b) };
        // Two triangles make the wall of a segment and one each closes the bottom and the top, so
        // 5 segments add 20 faces. All four wind counter-clockwise seen from outside; reversing
        // one would turn its normal inwards and break the opposite run of edges shared with its
        // neighbours.
        connectivity.addFace(topA, bottomA, bottomB);
        connectivity.addFace(topB, topA, bottomB);
        connectivity.addFace(bottomCentre, bottomB, bottomA);
        connectivity.addFace(topA, topB, topCentre);
    }
    std::unique_ptr<Silhouette> silhouette;
    connectivity.createSilhouette(parameters, silhouette, false);
    return silhouette;
}

} // namespace engine
