/*
 * Keeps the sizes of a pyramid cut parallel to its base and sends its faces to GL as quads. The
 * setters hold one rule the rest relies on: the height is at most the apex height, so the top
 * scale stays between 0 and 1. That scale is derived on demand by topScale and feeds the top sizes
 * and buildList alike. Size changes signal a structure change, since the geometry depends on them.
 * Streaming passes the four sizes through one binary property, and reading goes back through the
 * setters.
 */
#include "engine/scene/Frustrum.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/VectorProperty.h"
#include "engine/scene/SceneNames.h"
#include "engine/scene/VertexAttributes.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Filer.h"
#include "toolkit/base/Properties.h"

#include <cmath>

namespace engine {

namespace {

bool isSize(float value)
{
    return value >= 0;
}

} // namespace

Frustrum::Frustrum(tk::Component* owner) : SceneObject(owner) {}

const tk::ClassInfo& Frustrum::staticClassInfo()
{
    using C = Frustrum;
    static const tk::ClassInfo info("TGLFrustrum", &SceneObject::staticClassInfo(),
        {
            unstoredProperty<C>("ApexHeight", &C::apexHeight, &C::setApexHeight),
            unstoredProperty<C>("BaseDepth", &C::baseDepth, &C::setBaseDepth),
            unstoredProperty<C>("BaseWidth", &C::baseWidth, &C::setBaseWidth),
            unstoredProperty<C>("Height", &C::height, &C::setHeight),
            tk::enumProperty<C>("NormalDirection", &C::normalDirection, &C::setNormalDirection, normalDirectionNames())
                .defaultValue(static_cast<int>(NormalDirection::Outside)),
            tk::setProperty<C>("Parts", &C::parts, &C::setParts, frustrumPartNames())
                .defaultValue(FrustrumParts { FrustrumPart::Top, FrustrumPart::Bottom, FrustrumPart::Front,
                    FrustrumPart::Back, FrustrumPart::Left, FrustrumPart::Right }),
        },
        ownedFactoryOf<C>());
    return info;
}

// Lowering the apex below the cut pulls the height down with it: with apex 1 and height 0.5, a
// value of 0.3 leaves both at 0.3. Both fields are settled before the single structureChanged
// call.
void Frustrum::setApexHeight(float value)
{
    if (!isSize(value) || value == m_apexHeight)
        return;
    m_apexHeight = value;
    if (m_apexHeight < m_height)
        m_height = m_apexHeight;
    structureChanged();
}

void Frustrum::setBaseDepth(float value)
{
    if (isSize(value))
        setShapeValue(*this, m_baseDepth, value);
}

void Frustrum::setBaseWidth(float value)
{
    if (isSize(value))
        setShapeValue(*this, m_baseWidth, value);
}

// The mirror case of setApexHeight: with apex 1, a height of 2 moves the apex to 2 as well, which
// gives a full pyramid with no top face.
void Frustrum::setHeight(float value)
{
    if (!isSize(value) || value == m_height)
        return;
    m_height = value;
    if (m_height > m_apexHeight)
        m_apexHeight = m_height;
    structureChanged();
}

float Frustrum::topScale() const
{
    // By similar triangles, the section shrinks linearly from the base to nothing at the apex.
    // Apex 1 and height 0.5 give 0.5; equal values give 0. The test avoids dividing by a zero apex
    // height.
    return m_apexHeight > 0 ? (m_apexHeight - m_height) / m_apexHeight : 0;
}

float Frustrum::topDepth() const
{
    return topScale() * m_baseDepth;
}

float Frustrum::topWidth() const
{
    return topScale() * m_baseWidth;
}

void Frustrum::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const Frustrum*>(&source)) {
        // Copied without the setters: the source already keeps its height within its apex height.
        m_apexHeight = other->m_apexHeight;
        m_baseDepth = other->m_baseDepth;
        m_baseWidth = other->m_baseWidth;
        m_height = other->m_height;
        m_parts = other->m_parts;
        m_normalDirection = other->m_normalDirection;
    }
    SceneObject::assign(source);
}

void Frustrum::defineProperties(tk::Filer& filer)
{
    SceneObject::defineProperties(filer);
    filer.defineBinaryProperty(
        "FrustrumSize",
        [this](tk::Stream& stream) {
            float sizes[4];
            readFloatsProperty(stream, "FrustrumSize", sizes);
            // The height is applied last, so if a stream holds a height above the apex height, the
            // apex is raised to it. A negative size in the stream leaves the present value.
            setApexHeight(sizes[0]);
            setBaseDepth(sizes[1]);
            setBaseWidth(sizes[2]);
            setHeight(sizes[3]);
        },
        [this](tk::Stream& stream) {
            const float sizes[4] = { m_apexHeight, m_baseDepth, m_baseWidth, m_height };
            writeFloatsProperty(stream, sizes);
        },
        m_apexHeight != 1 || m_baseDepth != 1 || m_baseWidth != 1 || m_height != 0.5f);
}

Vector4f Frustrum::axisAlignedDimensionsUnscaled() const
{
    // Half extents around the centre. The base sizes suffice because the top is never larger than
    // the base.
    return { 0.5f * m_baseWidth, 0.5f * m_height, 0.5f * m_baseDepth, 0 };
}

void Frustrum::buildList(RenderContextInfo&)
{
    EntryPoints& gl = currentGl();
    // Turns the normals only; the corners keep their order, counterclockwise seen from outside,
    // for both directions.
    const float s = m_normalDirection == NormalDirection::Inside ? -1.0f : 1.0f;
    const float w = 0.5f * m_baseWidth;
    const float d = 0.5f * m_baseDepth;
    const float tw = topScale() * w;
    const float td = topScale() * d;
    const float h = 0.5f * m_height;
    // Slopes of the side faces, taken to the apex rather than the cut; each face is flat, so one
    // normal serves it. With apex 1 and depth 1, d is 0.5, alpha is atan(2), and the front normal
    // is about (0, 0.447, 0.894).
    const float alpha = std::atan(m_apexHeight / d);
    const float beta = std::atan(m_apexHeight / w);
    const auto corner = [&](float x, float y, float z, float u, float v) {
        sendTexCoord(gl, u, v);
        gl.vertex3f(x, y, z);
    };
    gl.begin(GL_QUADS);
    if (m_parts.contains(FrustrumPart::Front)) {
        gl.normal3f(0, s * std::cos(alpha), s * std::sin(alpha));
        corner(tw, h, td, 1, 1);
        corner(-tw, h, td, 0, 1);
        corner(-w, -h, d, 0, 0);
        corner(w, -h, d, 1, 0);
    }
    if (m_parts.contains(FrustrumPart::Back)) {
        gl.normal3f(0, s * std::cos(alpha), -s * std::sin(alpha));
        corner(tw, h, -td, 0, 1);
        corner(w, -h, -d, 0, 0);
        corner(-w, -h, -d, 1, 0);
        corner(-tw, h, -td, 1, 1);
    }
    if (m_parts.contains(FrustrumPart::Left)) {
        gl.normal3f(-s * std::sin(beta), s * std::cos(beta), 0);
        corner(-tw, h, td, 1, 1);
        corner(-tw, h, -td, 0, 1);
        corner(-w, -h, -d, 0, 0);
        corner(-w, -h, d, 1, 0);
    }
    if (m_parts.contains(FrustrumPart::Right)) {
        gl.normal3f(s * std::sin(beta), s * std::cos(beta), 0);
        corner(tw, h, td, 0, 1);
        corner(w, -h, d, 0, 0);
        corner(w, -h, -d, 1, 0);
        corner(tw, h, -td, 1, 1);
    }
    // When the cut reaches the apex, tw and td are 0: the top would have no area, and the side
    // quads close to triangles.
    if (m_parts.contains(FrustrumPart::Top) && m_apexHeight > m_height) {
        gl.normal3f(0, s, 0);
        corner(-tw, h, -td, 0, 1);
        corner(-tw, h, td, 0, 0);
        corner(tw, h, td, 1, 0);
        corner(tw, h, -td, 1, 1);
    }
    if (m_parts.contains(FrustrumPart::Bottom)) {
        gl.normal3f(0, -s, 0);
        corner(-w, -h, -d, 0, 0);
        corner(w, -h, -d, 1, 0);
        corner(w, -h, d, 1, 1);
        corner(-w, -h, d, 0, 1);
    }
    gl.end();
}

} // namespace engine
