/*
 * Draws a flat ring or sector through a quadric and answers ray hits on it analytically, without
 * using the tessellation. A ray is first cut with the disk's plane in absolute space; the hit is
 * then taken to local space, where it must pass the radius test and, for a partial sweep, the
 * angle test. Both the drawing and the hit test read the same radius and angle fields.
 */
#include "engine/scene/Disk.h"

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/RayIntersection.h"
#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <cmath>

namespace engine {

Disk::Disk(tk::Component* owner) : QuadricObject(owner) {}

const tk::ClassInfo& Disk::staticClassInfo()
{
    using C = Disk;
    static const tk::ClassInfo info("TGLDisk", &QuadricObject::staticClassInfo(),
        {
            tk::property<C>("InnerRadius", &C::innerRadius, &C::setInnerRadius),
            tk::property<C>("Loops", &C::loops, &C::setLoops).defaultValue(2),
            tk::property<C>("OuterRadius", &C::outerRadius, &C::setOuterRadius),
            tk::property<C>("Slices", &C::slices, &C::setSlices).defaultValue(16),
            tk::property<C>("StartAngle", &C::startAngle, &C::setStartAngle),
            tk::property<C>("SweepAngle", &C::sweepAngle, &C::setSweepAngle),
        },
        ownedFactoryOf<C>());
    return info;
}

void Disk::setSlices(int value)
{
    if (isSubdivisionCount(value))
        setShape(m_slices, value);
}

void Disk::setLoops(int value)
{
    if (isSubdivisionCount(value))
        setShape(m_loops, value);
}

void Disk::assign(const tk::Persistent& source)
{
    // The fields are written past the setters, so the counts are not checked again: the source's
    // own setters have already filtered them.
    if (const auto* other = dynamic_cast<const Disk*>(&source)) {
        m_startAngle = other->m_startAngle;
        m_sweepAngle = other->m_sweepAngle;
        m_outerRadius = other->m_outerRadius;
        m_innerRadius = other->m_innerRadius;
        m_slices = other->m_slices;
        m_loops = other->m_loops;
    }
    QuadricObject::assign(source);
}

Vector4f Disk::axisAlignedDimensionsUnscaled() const
{
    // These are half extents: an outer radius of -0.5 still gives 0.5 in x and y, and the disk has
    // no thickness in z.
    const float r = std::fabs(m_outerRadius);
    return { r, r, 0, 0 };
}

bool Disk::rayCastIntersect(
    const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint, Vector4f* intersectNormal) const
{
    // A sweep of 0 or less is never hit, whatever the radii.
    if (m_sweepAngle <= 0)
        return false;
    const Vector4f normal = absoluteDirection();
    Vector4f hit;
    if (!intersectRayWithPlane(rayStart, rayVector, absolutePosition(), normal, &hit))
        return false;
    // The radii are local lengths, so the hit must be brought into local space before it is
    // compared with them.
    const Vector3f local = absoluteToLocal(hit.xyz());
    // Squared lengths avoid a root. With radii 0.3 and 0.5, the local point (0.3, 0.3) gives 0.18,
    // which lies between 0.09 and 0.25 and passes; points exactly on either radius pass too.
    const float d = local.x * local.x + local.y * local.y;
    if (d < m_innerRadius * m_innerRadius || d > m_outerRadius * m_outerRadius)
        return false;
    if (m_sweepAngle < 360) {
        // atan2 yields -180 to 180 degrees, and negative results are moved up by a turn: -90
        // becomes 270.
        float angle = std::atan2(local.y, local.x) * (360 / twoPi);
        if (angle < 0)
            angle += 360;
        // Whole degrees, as integer remainders (negative for negative angles).
        const float start = std::fmod(std::trunc(m_startAngle), 360.0f);
        const float stop = std::fmod(std::trunc(m_startAngle + m_sweepAngle), 360.0f);
        // A stop below the start means the range passes through 0: start 350 with sweep 20 gives
        // stop 10, so 355 and 5 pass while 180 fails. Angles equal to either bound fail.
        const bool inside = stop >= start ? (angle > start && angle < stop) : (angle > start || angle < stop);
        if (!inside)
            return false;
    }
    // The outputs are written only after every test has passed, so a miss leaves the caller's
    // variables untouched.
    if (intersectPoint)
        *intersectPoint = hit;
    if (intersectNormal)
        *intersectNormal = normal;
    return true;
}

void Disk::buildList(RenderContextInfo&)
{
    Quadric quadric = makeQuadric();
    // Slices divide the sweep, loops the width between the two radii.
    quadric.partialDisk(m_innerRadius, m_outerRadius, m_slices, m_loops, m_startAngle, m_sweepAngle);
}

} // namespace engine
