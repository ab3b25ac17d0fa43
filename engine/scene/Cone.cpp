/*
 * Measures, draws and ray-tests a cone from the dimensions that CylinderBase keeps and the set of
 * parts held here. Drawing and ray test describe the same local shape and both leave out parts
 * absent from m_parts, so a change to one has to be matched in the other. Ray hits are found in
 * local space and converted to absolute coordinates only when the caller asked for them.
 */
#include "engine/scene/Cone.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/math/Polynomials.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <cmath>

namespace engine {

Cone::Cone(tk::Component* owner) : CylinderBase(owner) {}

const tk::ClassInfo& Cone::staticClassInfo()
{
    using C = Cone;
    static const tk::ClassInfo info("TGLCone", &CylinderBase::staticClassInfo(),
        {
            tk::setProperty<C>("Parts", &C::parts, &C::setParts, conePartNames())
                .defaultValue(ConeParts { ConePart::Sides, ConePart::Bottom }),
        },
        ownedFactoryOf<C>());
    return info;
}

void Cone::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const Cone*>(&source))
        m_parts = other->m_parts;
    CylinderBase::assign(source);
}

Vector4f Cone::axisAlignedDimensionsUnscaled() const
{
    const float r = std::fabs(bottomRadius());
    return { r, 0.5f * height(), r, 0 };
}

bool Cone::rayCastIntersect(
    const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint, Vector4f* intersectNormal) const
{
    const LocalRay ray = rayToLocal(rayStart, rayVector);
    const Vector4f start = ray.start;
    const Vector4f direction = normalized(ray.direction);
    const float halfHeight = 0.5f * height();
    const float radius = bottomRadius();

    // The whole cone lies above its base plane, so a ray that rises from below into the disk has
    // its nearest hit there and the sides need no test. With height 2, start y = -3 and direction
    // (0, 1, 0), t = (-1 + 3) / 1 = 2.
    if (m_parts.contains(ConePart::Bottom) && start.y < -halfHeight && direction.y > 0) {
        const float t = (-halfHeight - start.y) / direction.y;
        const Vector4f hit = start + direction * t;
        if (hit.x * hit.x + hit.z * hit.z <= radius * radius) {
            if (intersectPoint)
                *intersectPoint = localToAbsolute(Vector4f { hit.x, -halfHeight, hit.z, 1 });
            if (intersectNormal)
                *intersectNormal = -absoluteUp();
            return true;
        }
    }
    if (!m_parts.contains(ConePart::Sides))
        return false;
    // x^2 + z^2 + k (y - h/2)^2 = 0, with k = -r^2 / h^2: the cone's surface.
    const double k = -static_cast<double>(radius) * radius / (static_cast<double>(height()) * height());
    const double x0 = start.x;
    // Height measured from the apex, so that y - h/2 along the ray is simply y0 + t dy.
    const double y0 = static_cast<double>(start.y) - halfHeight;
    const double z0 = start.z;
    const double dx = direction.x;
    const double dy = direction.y;
    const double dz = direction.z;
    // The coefficients run from the constant term up to t^2.
    const PolynomialRoots roots = solveQuadratic({ k * y0 * y0 + x0 * x0 + z0 * z0,
        2 * (k * y0 * dy + x0 * dx + z0 * dz), dx * dx + k * dy * dy + dz * dz });
    const std::optional<double> t = minNonNegativeRoot(roots);
    if (!t)
        return false;
    const Vector4f hit = start + direction * static_cast<float>(*t);
    // The quadric has no ends: it widens on below the base and reappears mirrored above the apex,
    // so hits outside the height are dropped. The negated test also rejects NaN.
    if (!(hit.y > -halfHeight && hit.y < halfHeight))
        return false;
    if (intersectPoint)
        *intersectPoint = localToAbsolute(Vector4f { hit.x, hit.y, hit.z, 1 });
    if (intersectNormal) {
        // Half the gradient of the surface equation. With radius 1 and height 2, k = -0.25, and
        // near the base at x = 1 this gives (1, 0.5, 0), tilted upwards as the side is.
        const Vector4f normal =
            normalized(Vector4f { hit.x, static_cast<float>((hit.y - halfHeight) * k), hit.z, 0 });
        *intersectNormal = localToAbsolute(normal);
    }
    return true;
}

void Cone::buildList(RenderContextInfo&)
{
    EntryPoints& gl = currentGl();
    gl.pushMatrix();
    Quadric quadric = makeQuadric();
    // The quadric's +Z becomes +Y.
    gl.rotatef(-90, 1, 0, 0);
    gl.translatef(0, 0, -0.5f * height());
    if (m_parts.contains(ConePart::Sides))
        quadric.cylinder(bottomRadius(), 0, height(), slices(), stacks());
    if (m_parts.contains(ConePart::Bottom)) {
        // Turns the disk to face down, away from the cone. It comes after the sides, which would
        // otherwise be inverted too.
        quadric.useInvertedOrientation();
        quadric.disk(0, bottomRadius(), slices(), loops());
    }
    gl.popMatrix();
}

} // namespace engine
