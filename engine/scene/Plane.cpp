/*
 * Draws a flat rectangle centred on the local origin and works out its ray hits, window bounds,
 * silhouette and distance from a point. The property setters go through setShape, which drops the
 * cached tile grid and reports a structure change when the value really differs. buildList then
 * refills the grid at the next draw that needs it; the single-quad path leaves it alone. The ray
 * cast, window bounds and silhouette depend on the width and height, while tile counts, scopes and
 * texture offsets matter only to the drawing.
 */
#include "engine/scene/Plane.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneNames.h"
#include "engine/scene/VertexAttributes.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

Plane::Plane(tk::Component* owner) : SceneObject(owner)
{
    // With DirectDraw the plane is drawn anew instead of being recorded in a display list, so the
    // grid kept in m_grid spares buildList from recomputing its vertices each time.
    setObjectStyle(objectStyle() | ObjectStyle::DirectDraw);
}

const tk::ClassInfo& Plane::staticClassInfo()
{
    using C = Plane;
    // Built once, on the first call. The defaults given here match the field initialisers in the
    // class, and the two have to change together.
    static const tk::ClassInfo info("TGLPlane", &SceneObject::staticClassInfo(),
        {
            tk::property<C>("Height", &C::height, &C::setHeight),
            tk::property<C>("Width", &C::width, &C::setWidth),
            tk::property<C>("XOffset", &C::xOffset, &C::setXOffset),
            tk::property<C>("XScope", &C::xScope, &C::setXScope).stored([](const C& c) { return c.xScope() != 1; }),
            tk::property<C>("XTiles", &C::xTiles, &C::setXTiles).defaultValue(1),
            tk::property<C>("YOffset", &C::yOffset, &C::setYOffset),
            tk::property<C>("YScope", &C::yScope, &C::setYScope).stored([](const C& c) { return c.yScope() != 1; }),
            tk::property<C>("YTiles", &C::yTiles, &C::setYTiles).defaultValue(1),
            tk::setProperty<C>("Style", &C::style, &C::setStyle, planeStyleNames())
                .defaultValue(PlaneStyles { PlaneStyle::SingleQuad, PlaneStyle::TileTexture }),
        },
        ownedFactoryOf<C>());
    return info;
}

void Plane::setXScope(float value)
{
    // The limit is applied before setShape compares, so setting 3 while 1 is stored changes
    // nothing. There is no lower limit: zero and negative scopes are stored as given.
    setShape(m_xScope, value > 1 ? 1.0f : value);
}

void Plane::setYScope(float value)
{
    setShape(m_yScope, value > 1 ? 1.0f : value);
}

void Plane::setXTiles(int value)
{
    // buildList divides by the tile count and sizes the grid from it, so a zero or negative count
    // must not reach the field.
    if (isSubdivisionCount(value))
        setShape(m_xTiles, value);
}

void Plane::setYTiles(int value)
{
    if (isSubdivisionCount(value))
        setShape(m_yTiles, value);
}

float Plane::pointDistance(const Vector4f& point) const
{
    // Projects the offset from the plane's position onto its direction. With the plane at (0, 0,
    // 2) facing +Z, the point (5, 5, 7) gives (5, 5, 5) . (0, 0, 1) = 5; points behind the plane
    // give negative values. The result is a true distance only while the direction has unit
    // length.
    return dotProduct((point - absolutePosition()).xyz(), absoluteDirection().xyz());
}

namespace {

// Window coordinates as integers: a corner close to the eye plane projects far outside any
// screen, so the value is held within the int range (and NaN gives 0) before conversion.
int toWindowCoordinate(float value)
{
    // The test has to come first: clamping does not remove NaN, and converting NaN to int is
    // undefined.
    if (std::isnan(value))
        return 0;
    // The limits are compared as double because it holds INT_MAX exactly; as a float it would
    // round up to 2147483648, which no longer fits an int.
    return static_cast<int>(std::clamp(std::nearbyint(double(value)), double(INT_MIN), double(INT_MAX)));
}

} // namespace

tk::Rect Plane::screenRect(SceneBuffer* buffer) const
{
    if (!buffer)
        return {};
    const float hw = m_width / 2;
    const float hh = m_height / 2;
    Vector3f screen[4];
    const Vector3f corners[] { { hw, hh, 0 }, { -hw, hh, 0 }, { -hw, -hh, 0 }, { hw, -hh, 0 } };
    for (int i = 0; i < 4; ++i)
        screen[i] = buffer->worldToScreen(localToAbsolute(corners[i]));
    // Once the plane is turned, any corner may be the outermost one, so the bounds are taken over
    // the four. The initializer-list form of minmax returns values, not references, so nothing
    // here refers to the temporary list.
    const auto [left, right] = std::minmax({ screen[0].x, screen[1].x, screen[2].x, screen[3].x });
    const auto [top, bottom] = std::minmax({ screen[0].y, screen[1].y, screen[2].y, screen[3].y });
    return tk::Rect { toWindowCoordinate(left), toWindowCoordinate(top), toWindowCoordinate(right),
        toWindowCoordinate(bottom) };
}

void Plane::assign(const tk::Persistent& source)
{
    // The fields are copied directly instead of through the setters, so the grid is cleared by
    // hand and a single structure change covers the whole copy. Sources of another class skip this
    // block and go straight to the base.
    if (const auto* other = dynamic_cast<const Plane*>(&source)) {
        m_width = other->m_width;
        m_height = other->m_height;
        m_xOffset = other->m_xOffset;
        m_yOffset = other->m_yOffset;
        m_xScope = other->m_xScope;
        m_yScope = other->m_yScope;
        m_xTiles = other->m_xTiles;
        m_yTiles = other->m_yTiles;
        m_style = other->m_style;
        m_grid.clear();
        structureChanged();
    }
    SceneObject::assign(source);
}

Vector4f Plane::axisAlignedDimensionsUnscaled() const
{
    // Half extents from the centre, made positive so that a width of -4 still gives 2. Z is 0
    // because the rectangle has no thickness.
    return { 0.5f * std::fabs(m_width), 0.5f * std::fabs(m_height), 0, 0 };
}

bool Plane::rayCastIntersect(
    const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint, Vector4f* intersectNormal) const
{
    // W is 1 for the start, which is a point, and 0 for the ray, which is a direction, so the
    // plane's translation moves only the start.
    const Vector4f s = absoluteToLocal(Vector4f { rayStart.x, rayStart.y, rayStart.z, 1 });
    const Vector4f v = absoluteToLocal(Vector4f { rayVector.x, rayVector.y, rayVector.z, 0 });
    const bool front = s.z >= 0;
    // The ray must head towards the plane from the side it starts on; a start lying in the plane
    // counts as the front. Written as negations, the tests also reject a parallel ray and NaN, so
    // v.z is not zero in the division below.
    if (front ? !(v.z < 0) : !(v.z > 0))
        return false;
    // Moves along the ray to local Z 0. From (0, 0, 4) along (1, 0, -2), s.z / v.z is -2, so the
    // hit is (2, 0, 0). With a width of 4 that lies exactly on the edge, which still counts as a
    // hit.
    const Vector4f hit = s - v * (s.z / v.z);
    if (std::fabs(hit.x) > 0.5f * m_width || std::fabs(hit.y) > 0.5f * m_height)
        return false;
    // Z is given as exactly 0 instead of hit.z, which may carry a rounding error.
    if (intersectPoint)
        *intersectPoint = localToAbsolute(Vector4f { hit.x, hit.y, 0, 1 });
    if (intersectNormal)
        *intersectNormal = front ? absoluteDirection() : -absoluteDirection();
    return true;
}

std::unique_ptr<Silhouette> Plane::generateSilhouette(const SilhouetteParameters& parameters) const
{
    auto silhouette = std::make_unique<Silhouette>();
    const float hw = 0.5f * m_width;
    const float hh = 0.5f * m_height;
    VectorList& vertices = silhouette->vertices();
    // For positive sizes the corners run clockwise seen from +Z. The edges and caps below refer to
    // them by index, so this order must stay in step with those calls.
    vertices.addPoint(hw, hh, 0);
    vertices.addPoint(hw, -hh, 0);
    vertices.addPoint(-hw, -hh, 0);
    vertices.addPoint(-hw, hh, 0);
    silhouette->addIndexedEdgeToSilhouette(0, 1);
    silhouette->addIndexedEdgeToSilhouette(1, 2);
    silhouette->addIndexedEdgeToSilhouette(2, 3);
    silhouette->addIndexedEdgeToSilhouette(3, 0);
    // The two cap triangles share the diagonal from corner 0 to corner 2 and keep the direction of
    // the outline.
    if (parameters.cappingRequired) {
        silhouette->addIndexedCapToSilhouette(0, 1, 2);
        silhouette->addIndexedCapToSilhouette(2, 3, 0);
    }
    return silhouette;
}

void Plane::buildList(RenderContextInfo& rci)
{
    EntryPoints& gl = currentGl();
    gl.normal3f(0, 0, 1);
    TangentAttributes(gl, rci).set({ 1, 0, 0 }, { 0, 1, 0 });
    float s0 = 0;
    float t0 = 0;
    float s1 = m_xScope;
    float t1 = m_yScope;
    // Only this style uses the offsets and tile counts. With 3 tiles, a scope of 0.5 and an offset
    // of 0.25, s runs from 0.25 to 3 * 0.5 + 0.25 = 1.75; without the style it would run from 0 to
    // 0.5.
    if (m_style.contains(PlaneStyle::TileTexture)) {
        s0 = m_xOffset;
        t0 = m_yOffset;
        s1 = static_cast<float>(m_xTiles) * m_xScope + m_xOffset;
        t1 = static_cast<float>(m_yTiles) * m_yScope + m_yOffset;
    }
    const float hw = 0.5f * m_width;
    const float hh = 0.5f * m_height;
    if (m_style.contains(PlaneStyle::SingleQuad)) {
        gl.begin(GL_TRIANGLES);
        const auto vertex = [&](float x, float y, float s, float t) {
            sendTexCoord(gl, s, t);
            gl.vertex3f(x, y, 0);
        };
        // Two triangles sharing a diagonal, both counter-clockwise seen from +Z for positive
        // sizes, to agree with the normal.
        vertex(hw, hh, s1, t1);
        vertex(-hw, hh, s0, t1);
        vertex(-hw, -hh, s0, t0);
        vertex(-hw, -hh, s0, t0);
        vertex(hw, -hh, s1, t0);
        vertex(hw, hh, s1, t1);
        gl.end();
        return;
    }
    // An empty grid means it was not built yet or was dropped by a change. It holds positions and
    // texture coordinates, so a new field that affects either must clear it too.
    if (m_grid.empty()) {
        m_grid.resize(static_cast<std::size_t>(m_yTiles) + 1);
        for (int i = 0; i <= m_yTiles; ++i) {
            std::vector<GridVertex>& row = m_grid[static_cast<std::size_t>(i)];
            row.resize(static_cast<std::size_t>(m_xTiles) + 1);
            for (int j = 0; j <= m_xTiles; ++j) {
                // Fractions from 0 to 1 across the plane, both ends included, hence one more
                // vertex than tiles. With 4 tiles and a width of 2, column 1 lies at 0.25 * 2 - 1
                // = -0.5.
                const float fx = static_cast<float>(j) / static_cast<float>(m_xTiles);
                const float fy = static_cast<float>(i) / static_cast<float>(m_yTiles);
                row[static_cast<std::size_t>(j)] = { { fx * m_width - hw, fy * m_height - hh, 0 },
                    { s0 + fx * (s1 - s0), t0 + fy * (t1 - t0) } };
            }
        }
    }
    const auto vertex = [&](int i, int j) {
        const GridVertex& v = m_grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        // GL attaches the current texture coordinate to a vertex when the vertex is sent, so it
        // has to be set first.
        sendTexCoord(gl, v.texCoord.x, v.texCoord.y);
        gl.vertex3fv(&v.position.x);
    };
    gl.begin(GL_TRIANGLES);
    for (int i = 0; i < m_yTiles; ++i) {
        for (int j = 0; j < m_xTiles; ++j) {
            // Each tile becomes two triangles that share the edge between (i, j + 1) and (i + 1,
            // j), wound the same way as the single quad.
            vertex(i, j);
            vertex(i, j + 1);
            vertex(i + 1, j);
            vertex(i + 1, j + 1);
            vertex(i + 1, j);
            vertex(i, j + 1);
        }
    }
    gl.end();
}

} // namespace engine
