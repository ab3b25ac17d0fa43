/*
 * Builds, draws and hit-tests a ring or a sector of one. The shape fields feed buildMesh, which
 * fills a cache of vertex rows; buildList calls it when the cache is empty and then sends the rows
 * as triangles and fans. structureChanged empties the cache. The two drawing methods rely on the
 * same row order: tube rows first, then the start disk, then the stop disk. The bounds and the ray
 * test work from the radii alone and never read the mesh.
 */
#include "engine/scene/Torus.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/math/MathConstants.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/math/Polynomials.h"
#include "engine/scene/SceneNames.h"
#include "engine/scene/ShapeSetter.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <cmath>

namespace engine {

namespace {

Vector3f flattened(const Vector3f& position)
{
    return { position.x, position.y, 0 };
}

} // namespace

Torus::Torus(tk::Component* owner) : SceneObject(owner) {}

const tk::ClassInfo& Torus::staticClassInfo()
{
    using C = Torus;
    static const tk::ClassInfo info("TGLTorus", &SceneObject::staticClassInfo(),
        {
            tk::property<C>("MajorRadius", &C::majorRadius, &C::setMajorRadius).defaultValue(0.4f),
            tk::property<C>("MinorRadius", &C::minorRadius, &C::setMinorRadius).defaultValue(0.1f),
            tk::property<C>("Rings", &C::rings, &C::setRings).defaultValue(25),
            tk::property<C>("Sides", &C::sides, &C::setSides).defaultValue(15),
            tk::property<C>("StartAngle", &C::startAngle, &C::setStartAngle),
            tk::property<C>("StopAngle", &C::stopAngle, &C::setStopAngle).defaultValue(360.0f),
            tk::setProperty<C>("Parts", &C::parts, &C::setParts, torusPartNames())
                .defaultValue(TorusParts { TorusPart::Sides, TorusPart::StartDisk, TorusPart::StopDisk }),
        },
        ownedFactoryOf<C>());
    return info;
}

void Torus::setParts(TorusParts value)
{
    setShapeValue(*this, m_parts, value);
}

void Torus::setRings(int value)
{
    if (value <= maxSubdivisions)
        setShapeValue(*this, m_rings, std::max(value, 2));
}

void Torus::setSides(int value)
{
    if (value <= maxSubdivisions)
        setShapeValue(*this, m_sides, std::max(value, 3));
}

void Torus::setStartAngle(float value)
{
    setShapeValue(*this, m_startAngle, value);
}

void Torus::setStopAngle(float value)
{
    setShapeValue(*this, m_stopAngle, value);
}

void Torus::setMinorRadius(float value)
{
    setShapeValue(*this, m_minorRadius, value);
}

void Torus::setMajorRadius(float value)
{
    setShapeValue(*this, m_majorRadius, value);
}

// An empty mesh is the sign by which buildList knows to rebuild, so a change to any field that
// buildMesh reads must end up here.
void Torus::structureChanged()
{
    m_mesh.clear();
    SceneObject::structureChanged();
}

// Copies the fields directly instead of through the setters, so the structure changes once and not
// once for each field.
void Torus::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const Torus*>(&source)) {
        m_parts = other->m_parts;
        m_rings = other->m_rings;
        m_sides = other->m_sides;
        m_startAngle = other->m_startAngle;
        m_stopAngle = other->m_stopAngle;
        m_minorRadius = other->m_minorRadius;
        m_majorRadius = other->m_majorRadius;
        structureChanged();
    }
    SceneObject::assign(source);
}

Vector4f Torus::axisAlignedDimensionsUnscaled() const
{
    // With the default radii this gives 0.4 + 0.1 = 0.5 along X and Y and 0.1 along Z. The
    // absolute values keep the extents positive for negative radii.
    const float outer = std::fabs(m_majorRadius) + std::fabs(m_minorRadius);
    return { outer, outer, std::fabs(m_minorRadius), 0 };
}

bool Torus::rayCastIntersect(
    const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint, Vector4f* intersectNormal) const
{
    // A w of 1 lets the translation act on the start point; the direction takes 0 so that it is
    // only turned and scaled. Normalizing it makes the roots below distances in local space.
    const Vector3f s = absoluteToLocal(Vector4f { rayStart.x, rayStart.y, rayStart.z, 1 }).xyz();
    const Vector3f d = normalized(absoluteToLocal(Vector4f { rayVector.x, rayVector.y, rayVector.z, 0 }).xyz());
    const double major2 = double(m_majorRadius) * m_majorRadius;
    const double minor2 = double(m_minorRadius) * m_minorRadius;
    const double e = dotProduct(s, d);
    const double k = double(squaredNorm(s)) - (major2 + minor2);
    // With R and r the major and minor radius, a surface point p satisfies (|p|² - R² - r²)² =
    // 4R²(r² - z²). Putting p = s + t·d gives a quartic in t, its coefficients listed from the
    // constant term up. With the default radii, a ray from (1, 0, 0) towards -X has e = -1 and k =
    // 0.83, and its roots are 0.5, 0.7, 1.3 and 1.5.
    const PolynomialRoots roots = solveQuartic({ k * k - 4 * major2 * (minor2 - double(s.z) * s.z),
        4 * e * k + 8 * major2 * s.z * d.z, 4 * e * e + 2 * k + 4 * major2 * d.z * d.z, 4 * e, 1 });
    // The start value doubles as the mark for no hit. Roots at or below zero lie behind the ray's
    // start or on it and are passed over.
    double nearest = 1e20;
    for (const double root : roots)
        if (root > 0 && root < nearest)
            nearest = root;
    if (nearest == 1e20)
        return false;
    const Vector3f p = s + d * static_cast<float>(nearest);
    if (intersectPoint)
        *intersectPoint = localToAbsolute(Vector4f { p.x, p.y, p.z, 1 });
    if (intersectNormal) {
        // q is the point of the tube's centre circle nearest to p, so p - q points straight out of
        // the tube. For a hit at (0.5, 0, 0) with the default radii, q is about (0.4, 0, 0) and n
        // about (0.1, 0, 0). The small addend avoids a division by zero on the Z axis.
        const Vector3f q = flattened(p) * (m_majorRadius / (vectorLength(flattened(p)) + 1e-6f));
        const Vector3f n = p - q;
        *intersectNormal = localToAbsolute(Vector4f { n.x, n.y, n.z, 0 });
    }
    return true;
}

void Torus::buildMesh()
{
    const int rings = m_rings;
    const int sides = m_sides;
    // The angle falls as j rises, from one step past a full turn to one step. With 15 sides, j = 0
    // gives 384 degrees and j = 15 gives 24, the same place on the tube; the doubled vertex lets
    // the texture run from 0 to 1 without a jump at the seam.
    const auto sideAngle = [&](int j) {
        return (static_cast<float>(sides) + 1 - static_cast<float>(j)) * twoPi / static_cast<float>(sides);
    };
    const auto texV = [&](int j) { return static_cast<float>(j) / static_cast<float>(sides); };
    // theta goes around the ring and phi around the tube. The negated sine makes growing theta run
    // from +X towards -Y.
    const auto ringVertex = [&](float theta, int j) {
        const float phi = sideAngle(j);
        const float d = m_minorRadius * std::cos(phi) + m_majorRadius;
        MeshVertex v;
        v.position = { std::cos(theta) * d, -std::sin(theta) * d, m_minorRadius * std::sin(phi) };
        v.normal = { std::cos(theta) * std::cos(phi), -std::sin(theta) * std::cos(phi), std::sin(phi) };
        v.tangent = crossProduct(Vector3f::zAxis(), radialOf(v.position));
        v.binormal = crossProduct(v.normal, v.tangent);
        return v;
    };
    const auto rowSize = static_cast<std::size_t>(sides) + 1;

    Mesh mesh;
    const bool withSides = m_parts.contains(TorusPart::Sides);
    if (withSides) {
        // The angle between neighbouring rings in radians; a full circle of 25 rings gives steps
        // of 14.4 degrees.
        const float ringStep = ((m_stopAngle - m_startAngle) / 360) * twoPi / static_cast<float>(rings);
        mesh.resize(static_cast<std::size_t>(rings) + 1);
        // Rows run against the angle: row `rings` lies at the start angle and row 0 at the stop
        // angle. The disks below pick their edge rows by this.
        for (int i = rings; i >= 0; --i) {
            const float theta = m_startAngle * degreesToRadians + static_cast<float>(rings - i) * ringStep;
            std::vector<MeshVertex>& row = mesh[static_cast<std::size_t>(i)];
            row.resize(rowSize);
            for (int j = sides; j >= 0; --j) {
                MeshVertex& v = row[static_cast<std::size_t>(j)];
                v = ringVertex(theta, j);
                v.texCoord = { static_cast<float>(i) / static_cast<float>(rings), texV(j) };
            }
        }
    }
    // A disk closing one end: facing towards decreasing angles at the start, increasing at
    // the stop, away from the ring's body either way.
    const auto addDisk = [&](bool start) {
        const float theta = (start ? m_startAngle : m_stopAngle) * degreesToRadians;
        const float texU = start ? 0.0f : 1.0f;
        const Vector3f binormal = start ? Vector3f::zAxis() : -Vector3f::zAxis();
        // One entry more than a tube row: with 15 sides, 0 to 15 are the rim and 16 is the centre.
        std::vector<MeshVertex> row(rowSize + 1);
        for (int j = sides; j >= 0; --j) {
            MeshVertex& v = row[static_cast<std::size_t>(j)];
            if (withSides) {
                // Taking the tube's own edge vertices makes the disk meet the tube without a gap.
                // Disk rows are appended behind the tube, so these indices hold for the second
                // disk too.
                const MeshVertex& edge = mesh[start ? static_cast<std::size_t>(rings) : 0][static_cast<std::size_t>(j)];
                v.position = edge.position;
                v.normal = start ? edge.tangent : -edge.tangent;
                v.tangent = flattened(edge.position);
            } else {
                // Without the sides there is no tube row to borrow from, so the rim is computed
                // from the end's angle.
                v.position = ringVertex(theta, j).position;
                const Vector3f radial = radialOf(v.position);
                v.normal = start ? crossProduct(Vector3f::zAxis(), radial) : crossProduct(radial, Vector3f::zAxis());
                v.tangent = radial;
            }
            v.binormal = binormal;
            v.texCoord = { texU, texV(j) };
        }
        MeshVertex& centre = row[rowSize];
        // Copying a rim vertex brings the disk's normal, tangent and binormal along; only position
        // and texture coordinate differ.
        centre = row[0];
        centre.position = { m_majorRadius * std::cos(theta), -m_majorRadius * std::sin(theta), 0 };
        centre.texCoord = start ? Vector2f { 1, 1 } : Vector2f { 0, 0 };
        mesh.push_back(std::move(row));
    };
    if (m_parts.contains(TorusPart::StartDisk))
        addDisk(true);
    if (m_parts.contains(TorusPart::StopDisk))
        addDisk(false);
    m_mesh = std::move(mesh);
}

void Torus::buildList(RenderContextInfo& rci)
{
    if (m_mesh.empty())
        buildMesh();
    EntryPoints& gl = currentGl();
    const MeshVertexSender sender(gl, rci);
    const auto at = [&](std::size_t row, int j) -> const MeshVertex& { return m_mesh[row][static_cast<std::size_t>(j)]; };
    std::size_t row = 0;
    if (m_parts.contains(TorusPart::Sides)) {
        gl.begin(GL_TRIANGLES);
        for (int i = m_rings - 1; i >= 0; --i) {
            const auto r = static_cast<std::size_t>(i);
            // Two triangles for each quad, wound the same way and sharing the diagonal. The
            // default 25 rings and 15 sides send 25 · 15 · 6 = 2250 vertices.
            for (int j = m_sides - 1; j >= 0; --j) {
                sender.send(at(r, j));
                sender.send(at(r, j + 1));
                sender.send(at(r + 1, j));
                sender.send(at(r + 1, j + 1));
                sender.send(at(r + 1, j));
                sender.send(at(r, j + 1));
            }
        }
        gl.end();
        // The disk rows follow the rings + 1 tube rows; without the sides they begin at row 0.
        row = static_cast<std::size_t>(m_rings) + 1;
    }
    const auto drawDisk = [&](bool start) {
        gl.begin(GL_TRIANGLE_FAN);
        sender.send(at(row, m_sides + 1));
        // The disks face opposite ways, so the stop disk's rim is walked backwards to keep both
        // counterclockwise as seen from outside.
        for (int j = 0; j <= m_sides; ++j)
            sender.send(at(row, start ? j : m_sides - j));
        gl.end();
        ++row;
    };
    // Same order as in buildMesh, since drawDisk takes whichever row comes next.
    if (m_parts.contains(TorusPart::StartDisk))
        drawDisk(true);
    if (m_parts.contains(TorusPart::StopDisk))
        drawDisk(false);
}

} // namespace engine
