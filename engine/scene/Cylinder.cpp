/*
 * Draws and ray-tests a cylinder with optional sides and caps, and can stretch it between two
 * points. The alignment decides where the local origin lies along the axis, and both drawing and
 * ray test work out the ends from it, so the two must agree. The ray test collects candidates from
 * the caps and the sides and reports the nearest.
 */
#include "engine/scene/Cylinder.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/math/Polynomials.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Cylinder::Cylinder(tk::Component* owner) : CylinderBase(owner) {}

const tk::ClassInfo& Cylinder::staticClassInfo()
{
    using C = Cylinder;
    static const tk::ClassInfo info("TGLCylinder", &CylinderBase::staticClassInfo(),
        {
            tk::property<C>("TopRadius", &C::topRadius, &C::setTopRadius),
            tk::setProperty<C>("Parts", &C::parts, &C::setParts, cylinderPartNames())
                .defaultValue(CylinderParts { CylinderPart::Sides, CylinderPart::Bottom, CylinderPart::Top }),
            tk::enumProperty<C>("Alignment", &C::alignment, &C::setAlignment, cylinderAlignmentNames())
                .defaultValue(static_cast<int>(CylinderAlignment::Center)),
        },
        ownedFactoryOf<C>());
    return info;
}

void Cylinder::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const Cylinder*>(&source)) {
        m_parts = other->m_parts;
        m_topRadius = other->m_topRadius;
    }
    CylinderBase::assign(source);
}

Vector4f Cylinder::axisAlignedDimensionsUnscaled() const
{
    // Radii may differ or be negative, so the wider one counts by its absolute value: 1 and -2
    // give 2.
    const float r = std::max(std::fabs(bottomRadius()), std::fabs(m_topRadius));
    return { r, 0.5f * height(), r, 0 };
}

bool Cylinder::rayCastIntersect(
    const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint, Vector4f* intersectNormal) const
{
    const LocalRay ray = rayToLocal(rayStart, rayVector);
    const Vector4f& s = ray.start;
    const Vector4f& d = ray.direction;
    // The local y of both ends. For height 2 they are -1 and 1 when centred, -2 and 0 for Top, 0
    // and 2 for Bottom.
    float bottom = -0.5f * height();
    float top = 0.5f * height();
    if (m_alignment == CylinderAlignment::Top) {
        bottom = -height();
        top = 0;
    } else if (m_alignment == CylinderAlignment::Bottom) {
        bottom = 0;
        top = height();
    }
    const float radius2 = m_topRadius * m_topRadius;

    // The nearest hit so far, in units of the local ray direction.
    float best = std::numeric_limits<float>::infinity();
    Vector4f hitPoint;
    Vector4f hitNormal;
    // Updates distance, point and normal together, so a finite best means that the other two are
    // set. The strict comparison lets the earlier candidate win a tie, and NaN is refused.
    const auto take = [&](float t, const Vector4f& point, const Vector4f& normal) {
        if (!(t < best))
            return;
        best = t;
        hitPoint = point;
        hitNormal = normal;
    };
    // Uses the cap's own y in the result rather than the computed one, so the point lies exactly
    // on the cap plane.
    const auto onCap = [&](float t, float y) {
        const Vector4f p = s + d * t;
        return p.x * p.x + p.z * p.z <= radius2 ? std::optional<Vector4f>(Vector4f { p.x, y, p.z, 1 }) : std::nullopt;
    };

    // The stretch of t in which the ray is between the two end planes; it bounds the hits on the
    // sides. With ends at -1 and 1, start y = 5 and d.y = -1, it runs from 4 to 6.
    float slabMin = -std::numeric_limits<float>::infinity();
    float slabMax = std::numeric_limits<float>::infinity();
    if (d.y != 0) {
        const float t1 = (top - s.y) / d.y;
        if (t1 > 0 && m_parts.contains(CylinderPart::Top))
            if (const auto p = onCap(t1, top))
                take(t1, *p, Vector4f { 0, 1, 0, 0 });
        const float t2 = (bottom - s.y) / d.y;
        if (t2 > 0 && m_parts.contains(CylinderPart::Bottom))
            if (const auto p = onCap(t2, bottom))
                take(t2, *p, Vector4f { 0, -1, 0, 0 });
        // Which plane comes first depends on the sign of d.y, hence the ordering. This is done
        // whether or not the caps are present, because the sides end there either way.
        slabMin = std::min(t1, t2);
        slabMax = std::max(t1, t2);
    } else if (s.y > top || s.y < bottom) {
        return false;
    }

    if (m_parts.contains(CylinderPart::Sides)) {
        const double x0 = s.x;
        const double z0 = s.z;
        const double dx = d.x;
        const double dz = d.z;
        const PolynomialRoots roots = solveQuadratic(
            { x0 * x0 + z0 * z0 - static_cast<double>(radius2), 2 * (x0 * dx + z0 * dz), dx * dx + dz * dz });
        if (const std::optional<double> root = minNonNegativeRoot(roots)) {
            const float t = static_cast<float>(*root);
            if (t >= slabMin && t < slabMax) {
                const Vector4f p = s + d * t;
                take(t, Vector4f { p.x, p.y, p.z, 1 }, Vector4f { p.x, 0, p.z, 0 });
            }
        }
    }
    if (best == std::numeric_limits<float>::infinity())
        return false;
    if (intersectPoint)
        *intersectPoint = localToAbsolute(hitPoint);
    if (intersectNormal)
        *intersectNormal = localToAbsolute(hitNormal);
    return true;
}

void Cylinder::buildList(RenderContextInfo&)
{
    EntryPoints& gl = currentGl();
    gl.pushMatrix();
    Quadric quadric = makeQuadric();
    // The quadric's +Z becomes +Y.
    gl.rotatef(-90, 1, 0, 0);
    // The body is drawn from z = 0 to z = height, so this shift puts the origin where the ray test
    // expects it. Top moves a body of height 2 to -2..0, the centred case to -1..1.
    switch (m_alignment) {
    case CylinderAlignment::Top:
        gl.translatef(0, 0, -height());
        break;
    case CylinderAlignment::Bottom:
        break;
    default:
        gl.translatef(0, 0, -0.5f * height());
        break;
    }
    if (m_parts.contains(CylinderPart::Sides))
        quadric.cylinder(bottomRadius(), m_topRadius, height(), slices(), stacks());
    if (m_parts.contains(CylinderPart::Top)) {
        // A matrix of its own, so that the bottom disk below is still drawn at z = 0.
        gl.pushMatrix();
        gl.translatef(0, 0, height());
        quadric.disk(0, m_topRadius, slices(), loops());
        gl.popMatrix();
    }
    if (m_parts.contains(CylinderPart::Bottom)) {
        // The inversion stays in force for the quadric, so the bottom, which must face down, is
        // drawn last.
        quadric.useInvertedOrientation();
        quadric.disk(0, bottomRadius(), slices(), loops());
    }
    gl.popMatrix();
}

// Places the cylinder at the start, points its up vector at the end and makes it as long as the
// distance, then moves it by half its height so that a centred body spans both points. From (0, 0,
// 0) to (0, 4, 0) without a parent, the height is 4 and the lift 2.
void Cylinder::align(const Vector4f& startPoint, const Vector4f& endPoint)
{
    setAbsolutePosition(startPoint);
    // With w = 0 this is a direction, so the parent's translation does not affect it in the
    // conversion below.
    Vector4f v { endPoint.x - startPoint.x, endPoint.y - startPoint.y, endPoint.z - startPoint.z, 0 };
    if (parent())
        v = parent()->absoluteToLocal(v);
    up().setVector(v.x, v.y, v.z);
    // Measured after the conversion, so the height is in the parent's units. It has to be set
    // before the lift, which reads it back.
    setHeight(vectorLength(v));
    lift(0.5f * height());
    setAlignment(CylinderAlignment::Center);
}

void Cylinder::align(const Vector3f& startPoint, const Vector3f& endPoint)
{
    align(Vector4f { startPoint.x, startPoint.y, startPoint.z, 1 }, Vector4f { endPoint.x, endPoint.y, endPoint.z, 1 });
}

// Reads the two positions once; the cylinder does not follow the objects when they move later.
void Cylinder::align(const BaseSceneObject& startObject, const BaseSceneObject& endObject)
{
    align(startObject.absolutePosition(), endObject.absolutePosition());
}

} // namespace engine
