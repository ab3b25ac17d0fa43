/*
 * Turns a latitude band and a longitude sector into triangles. The setters keep the counts and
 * angles in range, and a derived class hands in a point function that supplies the vertices. The
 * surface is drawn as the top cap, then body strips from top to bottom, then the bottom cap. When
 * the normals point inside, the front face is inverted for the whole drawing and inverted back at
 * its end. The ray cast, silhouette and box work from the radius, not from the point function.
 */
#include "engine/scene/SphereBase.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/math/MathConstants.h"
#include "engine/core/math/RayIntersection.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/scene/VertexAttributes.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

int countOrMinimum(int value)
{
    // The slice and stack counts are divisors in the drawing, so neither may reach 0.
    return std::max(value, 1);
}

// An order of the band or sector that cannot be kept: while a stream is read, the reader's
// error (which names the stream); otherwise a failed assertion.
[[noreturn]] void refuseAngle(bool loading, const std::string& what)
{
    // Neither path returns, so the calling setter never gets to its store. The text goes only into
    // the reader's error.
    if (loading)
        throw tk::ReadError(what);
    throw tk::AssertionFailed("Assertion failure", __FILE__, __LINE__);
}

} // namespace

SphereBase::SphereBase(tk::Component* owner) : QuadricObject(owner) {}

void SphereBase::setSlices(int value)
{
    if (value <= maxSubdivisions)
        setShape(m_slices, countOrMinimum(value));
}

void SphereBase::setStacks(int value)
{
    if (value <= maxSubdivisions)
        setShape(m_stacks, countOrMinimum(value));
}

void SphereBase::setTop(int value)
{
    setShape(m_top, std::clamp(value, -90, 90));
}

void SphereBase::setBottom(int value)
{
    setShape(m_bottom, std::clamp(value, -90, 90));
}

void SphereBase::setStart(int value)
{
    // Clamping comes before the comparison, so -5 counts as 0 and is accepted. A start equal to
    // the stop is accepted too and gives an empty sector.
    value = std::clamp(value, 0, 360);
    if (value > m_stop)
        refuseAngle(isLoading(), "Start " + std::to_string(value) + " is above Stop " + std::to_string(m_stop));
    setShape(m_start, value);
}

void SphereBase::setStop(int value)
{
    value = std::clamp(value, 0, 360);
    // The check uses the current start, so the order of calls matters: to move a sector from 0..90
    // to 180..270, set the stop first, since a start of 180 is refused while the stop is 90.
    if (value < m_start)
        refuseAngle(isLoading(), "Stop " + std::to_string(value) + " is below Start " + std::to_string(m_start));
    setShape(m_stop, value);
}

void SphereBase::assign(const tk::Persistent& source)
{
    // The class must match exactly: a sphere takes nothing here from a superellipsoid, though both
    // derive from SphereBase. The fields are written directly, so start and stop arrive as a pair
    // and no half-copied state meets the setters' order check.
    if (const auto* other = dynamic_cast<const SphereBase*>(&source); other && &other->classInfo() == &classInfo()) {
        m_radius = other->m_radius;
        m_slices = other->m_slices;
        m_stacks = other->m_stacks;
        m_bottom = other->m_bottom;
        m_top = other->m_top;
        m_start = other->m_start;
        m_stop = other->m_stop;
        m_topCap = other->m_topCap;
        m_bottomCap = other->m_bottomCap;
    }
    QuadricObject::assign(source);
}

Vector4f SphereBase::axisAlignedDimensionsUnscaled() const
{
    // The setter does not restrict the sign of the radius, while half extents must not be
    // negative.
    const float r = std::fabs(m_radius);
    return { r, r, r, 0 };
}

bool SphereBase::rayCastIntersect(
    const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint, Vector4f* intersectNormal) const
{
    const LocalRay ray = rayToLocal(rayStart, rayVector);
    Vector4f first;
    Vector4f second;
    // The hit is found in local space, where the sphere is centred on the origin. A count of 0
    // means a miss, and the output arguments are then left untouched.
    if (intersectRayWithSphere(ray.start, normalized(ray.direction), Vector4f::nullPoint(), m_radius, first, second) == 0)
        return false;
    if (intersectPoint)
        *intersectPoint = localToAbsolute(Vector4f { first.x, first.y, first.z, 1 });
    // With the centre at the origin, the hit position is also the outward direction. The w of 0
    // keeps the object's translation out of it, where the point above uses 1 to include it.
    if (intersectNormal)
        *intersectNormal = localToAbsolute(Vector4f { first.x, first.y, first.z, 0 });
    return true;
}

std::unique_ptr<Silhouette> SphereBase::generateSilhouette(const SilhouetteParameters& parameters) const
{
    const int n = std::max(m_stacks, m_slices);
    Vector3f a = crossProduct(parameters.seenFrom, Vector3f::xAxis());
    // A view direction nearly parallel to X gives a cross product close to zero that cannot be
    // normalized, so Y serves instead.
    if (vectorLength(a) < 0.001f)
        a = crossProduct(parameters.seenFrom, Vector3f::yAxis());
    // Both a and b are perpendicular to the view direction and to each other, so they span the
    // disc's plane. Seen from (0, 0, 5), they normalize to (0, 1, 0) and (-1, 0, 0).
    Vector3f b = crossProduct(parameters.seenFrom, a);
    normalizeInPlace(a);
    normalizeInPlace(b);
    auto silhouette = std::make_unique<Silhouette>();
    for (int k = 0; k < n; ++k) {
        const float angle = static_cast<float>(k) * twoPi / static_cast<float>(n);
        const Vector3f p = a * (m_radius * std::sin(angle)) + b * (m_radius * std::cos(angle));
        silhouette->vertices().addPoint(p.x, p.y, p.z);
        // The modulo closes the outline: with n = 16, the last edge joins point 15 to point 0.
        silhouette->indices().add(k, (k + 1) % n);
        if (parameters.cappingRequired)
            silhouette->capIndices().add(n, k, (k + 1) % n);
    }
    // The centre must be added after the n rim points, because the cap triangles above already
    // refer to it as index n.
    if (parameters.cappingRequired)
        silhouette->vertices().add(Vector4f::nullPoint());
    return silhouette;
}

void SphereBase::buildCap(const Shape& shape, bool top) const
{
    EntryPoints& gl = currentGl();
    const bool inside = normalDirection() == NormalDirection::Inside;
    // The hub normal points along the pole for a top cap and against it for a bottom cap, and
    // inside normals reverse either one.
    const float facing = (top ? 1.0f : -1.0f) * (inside ? -1.0f : 1.0f);
    const CapType type = top ? m_topCap : m_bottomCap;
    const float latitude = static_cast<float>(top ? m_top : m_bottom) * degreesToRadians;
    const float start = static_cast<float>(m_start) * degreesToRadians;
    const float step = static_cast<float>(m_stop - m_start) * degreesToRadians / static_cast<float>(m_slices);
    const Vector3f pole { 0, top ? 1.0f : -1.0f, 0 };
    gl.begin(GL_TRIANGLE_FAN);
    sendTexCoord(gl, 0.5f, 0.5f);
    gl.normal3f(0, facing, 0);
    // A centre cap is a cone reaching in to the origin. A flat cap puts its hub at the rim's own
    // height: on a unit sphere cut at latitude 30, y = 0.5.
    if (type == CapType::Center)
        gl.vertex3f(0, 0, 0);
    else
        gl.vertex3f(0, shape.point(latitude, start).y * shape.scale, 0);
    for (int j = 0; j <= m_slices; ++j) {
        // The bottom's rim runs backwards, so that the fan faces down.
        const int k = top ? j : m_slices - j;
        const float longitude = start + static_cast<float>(k) * step;
        const Vector3f v = shape.point(latitude, longitude);
        const Vector2f tex = shape.capTexCoord(longitude);
        sendTexCoord(gl, tex.x, tex.y);
        // Removing the part of the pole along v leaves, for a unit v, a direction perpendicular to
        // the cone's side. On a sphere cut at latitude 45, longitude 0, v is (0, 0.707, 0.707) and
        // the result (0, 0.5, -0.5), up and towards the axis.
        Vector3f normal = type == CapType::Center ? pole - v * dotProduct(pole, v) : pole;
        if (inside)
            normal = -normal;
        gl.normal3f(normal.x, normal.y, normal.z);
        const Vector3f p = v * shape.scale;
        gl.vertex3f(p.x, p.y, p.z);
    }
    gl.end();
}

void SphereBase::buildSurface(RenderContextInfo& rci, const Shape& shape) const
{
    EntryPoints& gl = currentGl();
    RasterizationState& rasterization = rci.glStates->rasterization();
    const bool inside = normalDirection() == NormalDirection::Inside;
    // This toggles the winding instead of setting it, so each way out of this method must toggle
    // it exactly once more.
    if (inside)
        rasterization.invertFrontFace();
    try {
        // A band that reaches the pole leaves no opening, so its cap setting has no effect.
        if (m_top < 90 && m_topCap != CapType::None)
            buildCap(shape, true);
        const float top = static_cast<float>(m_top) * degreesToRadians;
        const float start = static_cast<float>(m_start) * degreesToRadians;
        const float longitudeStep = static_cast<float>(m_stop - m_start) * degreesToRadians / static_cast<float>(m_slices);
        // With the default band of 180 degrees and 16 stacks, each strip covers 11.25 degrees.
        const float latitudeStep = static_cast<float>(m_top - m_bottom) * degreesToRadians / static_cast<float>(m_stacks);
        const float sign = inside ? -1.0f : 1.0f;
        const auto send = [&](float latitude, float longitude, float s, float t) {
            const Vector3f v = shape.point(latitude, longitude);
            sendTexCoord(gl, s, t);
            gl.normal3f(sign * v.x, sign * v.y, sign * v.z);
            const Vector3f p = v * shape.scale;
            gl.vertex3f(p.x, p.y, p.z);
        };
        for (int i = 0; i < m_stacks; ++i) {
            const float upper = top - static_cast<float>(i) * latitudeStep;
            const float lower = upper - latitudeStep;
            // The texture's t falls from 1 at the top edge to 0 at the bottom edge of the band,
            // whatever the band's height: with 16 stacks, the first strip runs from 1 to 0.9375.
            const float tUpper = 1 - static_cast<float>(i) / static_cast<float>(m_stacks);
            const float tLower = 1 - static_cast<float>(i + 1) / static_cast<float>(m_stacks);
            gl.begin(GL_TRIANGLE_STRIP);
            // One more column than there are slices: the last has s = 1 and, on a full circle,
            // repeats the first position, so the texture does not run backwards across the seam.
            for (int j = 0; j <= m_slices; ++j) {
                const float longitude = start + static_cast<float>(j) * longitudeStep;
                const float s = static_cast<float>(j) / static_cast<float>(m_slices);
                // Upper before lower, with the longitude rising, winds the triangles
                // counterclockwise as seen from outside when the top lies above the bottom.
                send(upper, longitude, s, tUpper);
                send(lower, longitude, s, tLower);
            }
            gl.end();
        }
        if (m_bottom > -90 && m_bottomCap != CapType::None)
            buildCap(shape, false);
    } catch (...) {
        if (inside)
            rasterization.invertFrontFace();
        throw;
    }
    if (inside)
        rasterization.invertFrontFace();
}

} // namespace engine
