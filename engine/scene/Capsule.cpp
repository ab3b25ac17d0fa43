/*
 * Builds, measures, hit-tests and places a capsule from six stored values: parts, radius, slices,
 * stacks, height and alignment. The alignment takes effect in one place, centreZ, which gives the
 * middle of the wall in local Z; the extents, the ray cast and the drawing each start from it, so
 * they agree on where the shape lies. The vertices are sent relative to that middle, while the ray
 * cast works in local space and converts only its result back. Placing between two points goes
 * through the ordinary setters and ends centred.
 */
#include "engine/scene/Capsule.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/math/MathConstants.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/math/Polynomials.h"
#include "engine/scene/SceneNames.h"
#include "engine/scene/VertexAttributes.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <cmath>
#include <limits>

namespace engine {

Capsule::Capsule(tk::Component* owner) : SceneObject(owner) {}

const tk::ClassInfo& Capsule::staticClassInfo()
{
    using C = Capsule;
    // Built once, on the first call. The default values repeat the member initialisers in the
    // header, so a change to one needs the same change in the other.
    static const tk::ClassInfo info("TGLCapsule", &SceneObject::staticClassInfo(),
        {
            tk::property<C>("Height", &C::height, &C::setHeight).defaultValue(1.0f),
            tk::property<C>("Slices", &C::slices, &C::setSlices).defaultValue(4),
            tk::property<C>("Stacks", &C::stacks, &C::setStacks).defaultValue(4),
            tk::property<C>("Radius", &C::radius, &C::setRadius).defaultValue(0.5f),
            tk::setProperty<C>("Parts", &C::parts, &C::setParts, cylinderPartNames())
                .defaultValue(CylinderParts { CylinderPart::Sides, CylinderPart::Bottom, CylinderPart::Top }),
            tk::enumProperty<C>("Alignment", &C::alignment, &C::setAlignment, cylinderAlignmentNames())
                .defaultValue(static_cast<int>(CylinderAlignment::Center)),
        },
        ownedFactoryOf<C>());
    return info;
}

void Capsule::setSlices(int value)
{
    if (value >= 1 && value <= maxCount)
        setShapeValue(*this, m_slices, value);
}

void Capsule::setStacks(int value)
{
    if (value >= 1 && value <= maxCount)
        setShapeValue(*this, m_stacks, value);
}

float Capsule::centreZ() const
{
    // Top moves the middle down by half the height, so that the wall's upper edge lands on the
    // origin: with height 2 the middle is at -1 and the edge at -1 + 1 = 0.
    switch (m_alignment) {
    case CylinderAlignment::Top:
        return -0.5f * m_height;
    case CylinderAlignment::Bottom:
        return 0.5f * m_height;
    default:
        return 0;
    }
}

void Capsule::assign(const tk::Persistent& source)
{
    // A source of another class leaves the capsule's own fields as they are and goes straight to
    // the base assign. The fields are copied directly, not through the setters.
    if (const auto* other = dynamic_cast<const Capsule*>(&source)) {
        m_parts = other->m_parts;
        m_radius = other->m_radius;
        m_slices = other->m_slices;
        m_stacks = other->m_stacks;
        m_height = other->m_height;
        m_alignment = other->m_alignment;
    }
    SceneObject::assign(source);
}

Vector4f Capsule::axisAlignedDimensionsUnscaled() const
{
    // About the origin, holding both rounded ends wherever the alignment puts them.
    const float r = std::fabs(m_radius);
    // With the default height 1 and radius 0.5 the Z half size is 0 + 0.5 + 0.5 = 1; aligned to
    // the top it is 0.5 + 0.5 + 0.5 = 1.5, reaching the far end at -1.5.
    return { r, r, std::fabs(centreZ()) + 0.5f * std::fabs(m_height) + r, 0 };
}

bool Capsule::rayCastIntersect(
    const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint, Vector4f* intersectNormal) const
{
    // A w of 1 converts the start as a point, a w of 0 the vector without translation. The vector
    // is not normalised here, so t is counted in lengths of the local vector and the quadratics
    // keep its squared length.
    const Vector3f s = absoluteToLocal(Vector4f { rayStart.x, rayStart.y, rayStart.z, 1 }).xyz();
    const Vector3f d = absoluteToLocal(Vector4f { rayVector.x, rayVector.y, rayVector.z, 0 }).xyz();
    const double r2 = double(m_radius) * m_radius;
    const float top = centreZ() + 0.5f * m_height;
    const float bottom = centreZ() - 0.5f * m_height;
    double best = std::numeric_limits<double>::infinity();
    Vector3f normal;
    // Each root in front of the ray whose point lies on the surface's own part.
    const auto consider = [&](std::span<const double> roots, auto accept, auto normalAt) {
        for (const double t : roots) {
            // Written as a negated test so that a NaN root is dropped too. On equal t the earlier
            // surface stays, and the normal changes only together with best.
            if (!(t >= 0 && t < best))
                continue;
            const Vector3f p = s + d * static_cast<float>(t);
            if (!accept(p))
                continue;
            best = t;
            normal = normalAt(p);
        }
    };
    if (m_parts.contains(CylinderPart::Sides)) {
        const double a = double(d.x) * d.x + double(d.y) * d.y;
        // A ray parallel to the axis has a = 0, which leaves no quadratic to solve; it can only
        // meet the rounded ends.
        if (a > 0)
            consider(solveQuadratic({ double(s.x) * s.x + double(s.y) * s.y - r2, 2 * (double(s.x) * d.x + double(s.y) * d.y), a }),
                [&](const Vector3f& p) { return p.z >= bottom && p.z <= top; },
                [](const Vector3f& p) { return normalized(Vector3f { p.x, p.y, 0 }); });
    }
    // Intersects the full sphere around one end of the wall and keeps only the half beyond it. For
    // a default capsule and a ray from z = 5 along -Z, the top sphere gives t = 4 and t = 5; the
    // first, at z = 1, is kept, and the second, at z = 0, is refused for lying below 0.5.
    const auto end = [&](float z, bool upper) {
        const Vector3f c { 0, 0, z };
        const Vector3f o = s - c;
        consider(solveQuadratic({ double(squaredNorm(o)) - r2, 2.0 * dotProduct(o, d), double(squaredNorm(d)) }),
            [&](const Vector3f& p) { return upper ? p.z >= z : p.z <= z; },
            [&](const Vector3f& p) { return normalized(p - c); });
    };
    if (squaredNorm(d) > 0) {
        if (m_parts.contains(CylinderPart::Top))
            end(top, true);
        if (m_parts.contains(CylinderPart::Bottom))
            end(bottom, false);
    }
    // Still infinite means no root was accepted; both outputs are then left untouched.
    if (best == std::numeric_limits<double>::infinity())
        return false;
    const Vector3f p = s + d * static_cast<float>(best);
    if (intersectPoint)
        *intersectPoint = localToAbsolute(Vector4f { p.x, p.y, p.z, 1 });
    if (intersectNormal)
        *intersectNormal = localToAbsolute(Vector4f { normal.x, normal.y, normal.z, 0 });
    return true;
}

void Capsule::buildList(RenderContextInfo&)
{
    EntryPoints& gl = currentGl();
    gl.pushMatrix();
    gl.rotatef(-90, 0, 0, 1);
    gl.translatef(0, 0, centreZ());
    // The steps around are shared by the wall and the ends: the defaults give 4 x 4 = 16 steps of
    // 22.5 degrees. With both counts at 100 there are 10000 steps, and an end's 100 bands send 100
    // x 10001 pairs.
    const int n = m_slices * m_stacks;
    const float step = twoPi / static_cast<float>(n);
    const double q = std::cos(step);
    const double sn = std::sin(step);
    const double r = m_radius;
    const double halfHeight = 0.5 * m_height;
    const auto texV = [&](int b) { return static_cast<float>(b) / static_cast<float>(n); };
    const auto texU = [&](int i) { return static_cast<float>(i) / static_cast<float>(n); };

    if (m_parts.contains(CylinderPart::Sides)) {
        double x = 0;
        double y = 1;
        gl.begin(GL_TRIANGLE_STRIP);
        // Runs to n inclusive, so the first edge is sent again with texture coordinate 1 and
        // closes the strip.
        for (int i = 0; i <= n; ++i) {
            gl.normal3d(x, y, 0);
            sendTexCoord(gl, texU(i), 1);
            gl.vertex3d(r * x, r * y, halfHeight);
            gl.normal3d(x, y, 0);
            sendTexCoord(gl, texU(i), 0);
            gl.vertex3d(r * x, r * y, -halfHeight);
            // Turns the unit vector by one step using the sine and cosine computed once above. The
            // new x waits in a temporary because the line for y still needs the old one.
            const double turned = x * q - y * sn;
            y = y * q + x * sn;
            x = turned;
        }
        gl.end();
    }

    // The rounded ends: bands of latitude from the equator to the pole, each a strip
    // around; the bottom's latitudes run below the equator and its pairs go the other way,
    // so that both face outwards.
    const double latitudeStep = (twoPi / 4) / static_cast<double>(m_slices);
    // The unit normal doubles as the position: scaled by the radius and shifted along Z to the
    // end's centre, it gives the vertex.
    const auto sendEndVertex = [&](double latitude, double cosLongitude, double sinLongitude, double centre, float t,
                                   int i) {
        const double c = std::cos(latitude);
        const double nx = c * cosLongitude;
        const double ny = c * sinLongitude;
        const double nz = std::sin(latitude);
        gl.normal3d(nx, ny, nz);
        sendTexCoord(gl, texU(i), t);
        gl.vertex3d(r * nx, r * ny, r * nz + centre);
    };
    const auto drawEnd = [&](bool upper) {
        const double sign = upper ? 1 : -1;
        const double centre = sign * halfHeight;
        for (int b = 0; b < m_slices; ++b) {
            // With 4 slices a band spans 22.5 degrees, so the last one runs from 67.5 to 90, where
            // its far edge shrinks to the pole.
            const double nearLatitude = sign * latitudeStep * b;
            const double farLatitude = sign * latitudeStep * (b + 1);
            double c = 1;
            double s = 0;
            gl.begin(GL_TRIANGLE_STRIP);
            for (int i = 0; i <= n; ++i) {
                if (upper) {
                    sendEndVertex(farLatitude, c, s, centre, texV(b), i);
                    sendEndVertex(nearLatitude, c, s, centre, texV(b - 1), i);
                } else {
                    sendEndVertex(nearLatitude, c, s, centre, texV(b - 1), i);
                    sendEndVertex(farLatitude, c, s, centre, texV(b), i);
                }
                const double turned = c * q - s * sn;
                s = s * q + c * sn;
                c = turned;
            }
            gl.end();
        }
    };
    if (m_parts.contains(CylinderPart::Top))
        drawEnd(true);
    if (m_parts.contains(CylinderPart::Bottom))
        drawEnd(false);
    gl.popMatrix();
}

void Capsule::align(const Vector4f& startPoint, const Vector4f& endPoint)
{
    // The order matters: the position starts at the first point, and the final move needs the
    // direction and height already set. Points 4 apart, without a parent, give height 4 and a move
    // of 2, to the midpoint.
    setAbsolutePosition(startPoint);
    Vector4f v { endPoint.x - startPoint.x, endPoint.y - startPoint.y, endPoint.z - startPoint.z, 0 };
    // Position differences are absolute, while the direction is held in the parent's space, so the
    // vector is converted before it also supplies the height.
    if (parent())
        v = parent()->absoluteToLocal(v);
    direction().setVector(v.x, v.y, v.z);
    setHeight(vectorLength(v));
    move(0.5f * m_height);
    setAlignment(CylinderAlignment::Center);
}

void Capsule::align(const Vector3f& startPoint, const Vector3f& endPoint)
{
    align(Vector4f { startPoint.x, startPoint.y, startPoint.z, 1 }, Vector4f { endPoint.x, endPoint.y, endPoint.z, 1 });
}

void Capsule::align(const BaseSceneObject& startObject, const BaseSceneObject& endObject)
{
    // Only the two positions count; the objects' own orientation and size play no part.
    align(startObject.absolutePosition(), endObject.absolutePosition());
}

} // namespace engine
