/*
 * Draws and ray-tests a tube with a hole along its axis, where one set of parts decides which of
 * the two walls and two ring ends exist. The drawing goes through a quadric and tapers between the
 * bottom and top radii, while the ray test works in local space with the top radii alone. Both
 * consult the same set, so a part left out is neither drawn nor hit.
 */
#include "engine/scene/Annulus.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/math/Polynomials.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

Annulus::Annulus(tk::Component* owner) : CylinderBase(owner) {}

const tk::ClassInfo& Annulus::staticClassInfo()
{
    using C = Annulus;
    // Built once, on the first call. The defaults repeat the member initialisers in the header, so
    // the two have to change together.
    static const tk::ClassInfo info("TGLAnnulus", &CylinderBase::staticClassInfo(),
        {
            tk::property<C>("BottomInnerRadius", &C::bottomInnerRadius, &C::setBottomInnerRadius).defaultValue(0.3f),
            tk::property<C>("TopInnerRadius", &C::topInnerRadius, &C::setTopInnerRadius).defaultValue(0.3f),
            tk::property<C>("TopRadius", &C::topRadius, &C::setTopRadius).defaultValue(0.5f),
            tk::setProperty<C>("Parts", &C::parts, &C::setParts, annulusPartNames())
                .defaultValue(AnnulusParts { AnnulusPart::InnerSides, AnnulusPart::OuterSides, AnnulusPart::Bottom,
                    AnnulusPart::Top }),
        },
        ownedFactoryOf<C>());
    return info;
}

void Annulus::assign(const tk::Persistent& source)
{
    // A source of another type skips these four fields and goes to the base class alone.
    if (const auto* other = dynamic_cast<const Annulus*>(&source)) {
        m_parts = other->m_parts;
        m_bottomInnerRadius = other->m_bottomInnerRadius;
        m_topInnerRadius = other->m_topInnerRadius;
        m_topRadius = other->m_topRadius;
    }
    CylinderBase::assign(source);
}

Vector4f Annulus::axisAlignedDimensionsUnscaled() const
{
    // Half extents around the centre, so the wider end decides: radii 0.5 and 0.3 with height 2
    // give { 0.5, 1, 0.5, 0 }. fabs lets a negative radius count by its size.
    const float r = std::max(std::fabs(bottomRadius()), std::fabs(m_topRadius));
    return { r, 0.5f * height(), r, 0 };
}

bool Annulus::rayCastIntersect(
    const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint, Vector4f* intersectNormal) const
{
    const LocalRay ray = rayToLocal(rayStart, rayVector);
    const Vector4f& s = ray.start;
    const Vector4f& d = ray.direction;
    const float h = 0.5f * height();
    const float inner2 = m_topInnerRadius * m_topInnerRadius;
    const float outer2 = m_topRadius * m_topRadius;
    // Compares squared distances from the axis, which avoids a root; both rims belong to the ring.
    // With radii 0.3 and 0.5 a point 0.4 out passes, as 0.16 lies between 0.09 and 0.25.
    const auto onRing = [&](float t) {
        const float x = s.x + t * d.x;
        const float z = s.z + t * d.z;
        const float r2 = x * x + z * z;
        return inner2 <= r2 && r2 <= outer2;
    };
    const auto report = [&](const Vector4f& point, const Vector4f& normal) {
        if (intersectPoint)
            *intersectPoint = localToAbsolute(point);
        if (intersectNormal)
            *intersectNormal = localToAbsolute(normal);
        return true;
    };

    // Stays unbounded for a ray level with the ends, which never crosses their planes.
    float slabMin = -std::numeric_limits<float>::infinity();
    float slabMax = std::numeric_limits<float>::infinity();
    bool capHit = false;
    Vector4f hitPoint;
    Vector4f hitNormal;
    if (d.y != 0) {
        // Upwards the ray enters through the bottom and leaves through the top.
        const bool upwards = d.y > 0;
        const float entryY = upwards ? -h : h;
        const float exitY = -entryY;
        const bool entryTested = m_parts.contains(upwards ? AnnulusPart::Bottom : AnnulusPart::Top);
        const bool exitTested = m_parts.contains(upwards ? AnnulusPart::Top : AnnulusPart::Bottom);
        const float t1 = (entryY - s.y) / d.y;
        const float t2 = (exitY - s.y) / d.y;
        // The walls lie beyond the entry plane, so a hit here is the nearest and ends the search.
        // With h = 0.5, a ray from (0.4, 2, 0) straight down has t1 = 1.5 and hits (0.4, 0.5, 0).
        if (t1 > 0 && entryTested && onRing(t1))
            return report(Vector4f { s.x + t1 * d.x, entryY, s.z + t1 * d.z, 1 }, Vector4f { 0, upwards ? -1.0f : 1.0f, 0, 0 });
        // Only remembered, because a wall may still be struck before the far end.
        if (t2 > 0 && exitTested && onRing(t2)) {
            capHit = true;
            hitPoint = { s.x + t2 * d.x, exitY, s.z + t2 * d.z, 1 };
            hitNormal = { 0, upwards ? 1.0f : -1.0f, 0, 0 };
        }
        slabMin = std::min(t1, t2);
        slabMax = std::max(t1, t2);
    } else if (s.y > h || s.y < -h) {
        return false;
    }

    // The walls within the slab between the two end planes; the nearest one in front wins
    // over a hit on the far end.
    struct WallRoot {
        double t;
        bool inner;
    };
    std::vector<WallRoot> roots;
    const auto addWall = [&](float radius2, bool inner) {
        const double x0 = s.x;
        const double z0 = s.z;
        const double dx = d.x;
        const double dz = d.z;
        // Solves |(x0 + t dx, z0 + t dz)|² = radius2, with the constant term first. Roots outside
        // the slab belong to the endless cylinder, not to the tube; t = 0 counts, so a ray may
        // start on a wall.
        for (const double t : solveQuadratic({ x0 * x0 + z0 * z0 - radius2, 2 * (x0 * dx + z0 * dz), dx * dx + dz * dz }))
            if (t > slabMin && t < slabMax && t >= 0)
                roots.push_back({ t, inner });
    };
    if (m_parts.contains(AnnulusPart::OuterSides))
        addWall(outer2, false);
    if (m_parts.contains(AnnulusPart::InnerSides))
        addWall(inner2, true);
    const auto nearest = std::min_element(roots.begin(), roots.end(), [](const WallRoot& a, const WallRoot& b) { return a.t < b.t; });
    if (nearest != roots.end()) {
        const Vector4f p = s + d * static_cast<float>(nearest->t);
        // From (-2, 0, 0) along +X the outer wall of radius 0.5 is met at t = 1.5, and the normal
        // points to -X. Without that wall the inner one, radius 0.3, answers at t = 1.7 with a
        // normal towards the axis.
        const float sign = nearest->inner ? -1.0f : 1.0f;
        return report(Vector4f { p.x, p.y, p.z, 1 }, Vector4f { sign * p.x, 0, sign * p.z, 0 });
    }
    if (capHit)
        return report(hitPoint, hitNormal);
    return false;
}

void Annulus::buildList(RenderContextInfo&)
{
    EntryPoints& gl = currentGl();
    gl.pushMatrix();
    Quadric quadric = makeQuadric();
    // The quadric's +Z becomes +Y.
    gl.rotatef(-90, 1, 0, 0);
    // After the turn the quadric's Z runs along the tube, so this shift centres its height on the
    // origin.
    gl.translatef(0, 0, -0.5f * height());
    if (m_parts.contains(AnnulusPart::OuterSides))
        quadric.cylinder(bottomRadius(), m_topRadius, height(), slices(), stacks());
    if (m_parts.contains(AnnulusPart::Top)) {
        // The inner matrix pair keeps the move to the top from reaching the bottom ring and inner
        // wall drawn later.
        gl.pushMatrix();
        gl.translatef(0, 0, height());
        quadric.disk(m_topInnerRadius, m_topRadius, slices(), loops());
        gl.popMatrix();
    }
    if (m_parts.contains(AnnulusPart::Bottom) || m_parts.contains(AnnulusPart::InnerSides)) {
        // Turns the bottom ring to face down and the inner wall to face the hole. It affects what
        // the quadric draws from here on, so the outer wall and top must come before it.
        quadric.useInvertedOrientation();
        if (m_parts.contains(AnnulusPart::Bottom))
            quadric.disk(m_bottomInnerRadius, bottomRadius(), slices(), loops());
        if (m_parts.contains(AnnulusPart::InnerSides))
            quadric.cylinder(m_bottomInnerRadius, m_topInnerRadius, height(), slices(), stacks());
    }
    gl.popMatrix();
}

} // namespace engine
