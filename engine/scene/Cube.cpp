/*
 * Draws a box, ray-tests it and builds its silhouette from one size vector, a set of faces and a
 * normal direction. Drawing and silhouette walk the same table of unit faces, skip those not in
 * m_parts and scale the corners by half the size. The ray test uses neither the table nor the
 * parts: it works from the six axis directions and the size alone. Assigning and streaming write
 * the fields directly instead of going through the setters.
 */
#include "engine/scene/Cube.h"

#include "engine/core/Connectivity.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/VectorProperty.h"
#include "engine/scene/SceneNames.h"
#include "engine/scene/VertexAttributes.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Filer.h"
#include "toolkit/base/Properties.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

// A face of the unit cube, for the outward orientation: its normal, tangent and binormal,
// and its corners (in half sizes) with their texture coordinates, in drawing order.
struct CubeFace {
    CubePart part;
    Vector3f normal;
    Vector3f tangent;
    Vector3f binormal;
    std::array<Vector3f, 4> corners;
    std::array<Vector2f, 4> texCoords;
};

// In each row the corners run counter-clockwise seen from outside, which is OpenGL's default front
// face. Drawing and silhouette both depend on this order, so a reordered row must keep its winding
// and move its texture coordinates along with the corners.
constexpr std::array<CubeFace, 6> cubeFaces { {
    { CubePart::Front, { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 }, { { { 1, 1, 1 }, { -1, 1, 1 }, { -1, -1, 1 }, { 1, -1, 1 } } },
        { { { 1, 1 }, { 0, 1 }, { 0, 0 }, { 1, 0 } } } },
    { CubePart::Back, { 0, 0, -1 }, { -1, 0, 0 }, { 0, 1, 0 },
        { { { 1, 1, -1 }, { 1, -1, -1 }, { -1, -1, -1 }, { -1, 1, -1 } } }, { { { 0, 1 }, { 0, 0 }, { 1, 0 }, { 1, 1 } } } },
    { CubePart::Left, { -1, 0, 0 }, { 0, 0, 1 }, { 0, 1, 0 },
        { { { -1, 1, 1 }, { -1, 1, -1 }, { -1, -1, -1 }, { -1, -1, 1 } } }, { { { 1, 1 }, { 0, 1 }, { 0, 0 }, { 1, 0 } } } },
    { CubePart::Right, { 1, 0, 0 }, { 0, 0, -1 }, { 0, 1, 0 }, { { { 1, 1, 1 }, { 1, -1, 1 }, { 1, -1, -1 }, { 1, 1, -1 } } },
        { { { 0, 1 }, { 0, 0 }, { 1, 0 }, { 1, 1 } } } },
    { CubePart::Top, { 0, 1, 0 }, { 1, 0, 0 }, { 0, 0, -1 }, { { { -1, 1, -1 }, { -1, 1, 1 }, { 1, 1, 1 }, { 1, 1, -1 } } },
        { { { 0, 1 }, { 0, 0 }, { 1, 0 }, { 1, 1 } } } },
    { CubePart::Bottom, { 0, -1, 0 }, { -1, 0, 0 }, { 0, 0, 1 },
        { { { -1, -1, -1 }, { 1, -1, -1 }, { 1, -1, 1 }, { -1, -1, 1 } } }, { { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } } } },
} };

// Takes a corner of +1s and -1s to its place on the box: for size (2, 4, 6), half is (1, 2, 3) and
// (-1, 1, 1) becomes (-1, 2, 3).
Vector3f scaled(const Vector3f& corner, const Vector3f& half)
{
    return { corner.x * half.x, corner.y * half.y, corner.z * half.z };
}

} // namespace

Cube::Cube(tk::Component* owner) : SceneObject(owner)
{
    setObjectStyle(objectStyle() | ObjectStyle::DirectDraw);
}

const tk::ClassInfo& Cube::staticClassInfo()
{
    using C = Cube;
    static const tk::ClassInfo info("TGLCube", &SceneObject::staticClassInfo(),
        {
            unstoredProperty<C>("CubeWidth", &C::cubeWidth, &C::setCubeWidth),
            unstoredProperty<C>("CubeHeight", &C::cubeHeight, &C::setCubeHeight),
            unstoredProperty<C>("CubeDepth", &C::cubeDepth, &C::setCubeDepth),
            tk::enumProperty<C>("NormalDirection", &C::normalDirection, &C::setNormalDirection, normalDirectionNames())
                .defaultValue(static_cast<int>(NormalDirection::Outside)),
            tk::setProperty<C>("Parts", &C::parts, &C::setParts, cubePartNames())
                .defaultValue(CubeParts { CubePart::Top, CubePart::Bottom, CubePart::Front, CubePart::Back,
                    CubePart::Left, CubePart::Right }),
        },
        ownedFactoryOf<C>());
    return info;
}

void Cube::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const Cube*>(&source)) {
        m_cubeSize = other->m_cubeSize;
        m_parts = other->m_parts;
        m_normalDirection = other->m_normalDirection;
    }
    SceneObject::assign(source);
}

void Cube::defineProperties(tk::Filer& filer)
{
    SceneObject::defineProperties(filer);
    // Width, height and depth are registered as unstored, so the size travels through this
    // property. The reader replaces all three components at once and then reports a single
    // structure change. The last argument is worked out when this method is called and leaves the
    // default size out of the stream.
    filer.defineBinaryProperty(
        "CubeSize",
        [this](tk::Stream& stream) {
            float size[3];
            readFloatsProperty(stream, "CubeSize", size);
            m_cubeSize = { size[0], size[1], size[2] };
            structureChanged();
        },
        [this](tk::Stream& stream) {
            const float size[3] = { m_cubeSize.x, m_cubeSize.y, m_cubeSize.z };
            writeFloatsProperty(stream, size);
        },
        m_cubeSize != Vector3f { 1, 1, 1 });
}

Vector4f Cube::axisAlignedDimensionsUnscaled() const
{
    return { 0.5f * m_cubeSize.x, 0.5f * m_cubeSize.y, 0.5f * m_cubeSize.z, 0 };
}

// Looks for the face through which the ray enters. Each axis n is taken as a direction of travel:
// a ray moving along n can enter only through the face whose outward normal is -n, so at most
// three of the six are worked out. The output pointers may be null and are left untouched on a
// miss.
bool Cube::rayCastIntersect(
    const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint, Vector4f* intersectNormal) const
{
    const Vector3f s = absoluteToLocal(Vector4f { rayStart.x, rayStart.y, rayStart.z, 1 }).xyz();
    const Vector3f d = normalized(absoluteToLocal(Vector4f { rayVector.x, rayVector.y, rayVector.z, 0 }).xyz());
    constexpr float tolerance = 0.0001f;
    const Vector3f half = m_cubeSize * 0.5f;
    // The slack also covers the entered face's own axis, where rounding can put the computed point
    // just beyond half.
    const Vector3f extent = half + Vector3f { tolerance, tolerance, tolerance };
    static constexpr Vector3f axes[6] { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { -1, 0, 0 }, { 0, -1, 0 }, { 0, 0, -1 } };
    for (std::size_t i = 0; i < 6; ++i) {
        const Vector3f& n = axes[i];
        const float facing = dotProduct(n, d);
        // Leaves out faces the ray runs parallel to or would exit through, which also keeps the
        // division below away from zero.
        if (!(facing > 0))
            continue;
        // Solves dot(n, s + d t) = -half. For a unit cube, start (0, 0, 5) and direction (0, 0,
        // -1), the axis (0, 0, -1) gives t = -(-5 + 0.5) / 1 = 4.5, a hit at z = 0.5. The
        // remainder i % 3 pairs an axis and its opposite with the same half size.
        const float t = -(dotProduct(n, s) + half[i % 3]) / facing;
        const Vector3f p = s + d * t;
        // The last condition asks for a positive t, so planes behind the start do not count.
        if (std::fabs(p.x) <= extent.x && std::fabs(p.y) <= extent.y && std::fabs(p.z) <= extent.z
            && dotProduct(p - s, d) > 0) {
            if (intersectPoint)
                *intersectPoint = localToAbsolute(Vector4f { p.x, p.y, p.z, 1 });
            if (intersectNormal)
                *intersectNormal = localToAbsolute(Vector4f { -n.x, -n.y, -n.z, 0 });
            return true;
        }
    }
    return false;
}

// Passes the outward winding on whatever the normal direction is. The pointer starts out null and
// is handed to createSilhouette to fill; the caller owns the result.
std::unique_ptr<Silhouette> Cube::generateSilhouette(const SilhouetteParameters& parameters) const
{
    Connectivity connectivity(true);
    const Vector3f half = m_cubeSize * 0.5f;
    for (const CubeFace& face : cubeFaces)
        if (m_parts.contains(face.part))
            connectivity.addQuad(scaled(face.corners[0], half), scaled(face.corners[1], half),
                scaled(face.corners[2], half), scaled(face.corners[3], half));
    std::unique_ptr<Silhouette> silhouette;
    connectivity.createSilhouette(parameters, silhouette, false);
    return silhouette;
}

void Cube::buildList(RenderContextInfo& rci)
{
    EntryPoints& gl = currentGl();
    // Created ahead of begin, because OpenGL accepts little besides vertex data between begin and
    // end.
    const TangentAttributes attributes(gl, rci);
    const bool inside = m_normalDirection == NormalDirection::Inside;
    const float s = inside ? -1.0f : 1.0f;
    const Vector3f half = m_cubeSize * 0.5f;
    gl.begin(GL_QUADS);
    for (const CubeFace& face : cubeFaces) {
        if (!m_parts.contains(face.part))
            continue;
        const Vector3f normal = face.normal * s;
        // OpenGL keeps the current normal until it is replaced, so one call per face serves all
        // four vertices, provided it comes before them.
        gl.normal3f(normal.x, normal.y, normal.z);
        attributes.set(face.tangent * s, face.binormal * s);
        for (std::size_t i = 0; i < 4; ++i) {
            // Inside, the second and fourth corners change places: the winding reverses.
            const std::size_t corner = inside && i % 2 == 1 ? 4 - i : i;
            const Vector3f p = scaled(face.corners[corner], half);
            // Texture coordinates follow i and not the swapped corner: an inward Front face sends
            // corner 3, (1, -1, 1), with the second pair, (0, 1).
            sendTexCoord(gl, face.texCoords[i].x, face.texCoords[i].y);
            gl.vertex3f(p.x, p.y, p.z);
        }
    }
    gl.end();
}

} // namespace engine
