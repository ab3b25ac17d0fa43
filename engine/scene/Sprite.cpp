/*
 * Draws a rectangle that faces the camera by reading the camera's axes out of the model-view
 * matrix at each drawing and laying the four corners along them. Size changes are reported as
 * structure changes because they alter the bounding box; rotation, alpha and mirroring are
 * reported as plain changes. Nothing about the orientation is stored, so the corners are worked
 * out afresh whenever buildList runs.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/NotifyingSetter.h"
#include "engine/scene/VertexAttributes.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Sprite::Sprite(tk::Component* owner) : SceneObject(owner)
{
    // Drawn directly each frame, and never culled.
    setObjectStyle(objectStyle() | ObjectStyles { ObjectStyle::DirectDraw, ObjectStyle::NoVisibilityCulling });
}

const tk::ClassInfo& Sprite::staticClassInfo()
{
    using C = Sprite;
    static const tk::ClassInfo info("TGLSprite", &SceneObject::staticClassInfo(),
        {
            tk::property<C>("Width", &C::width, &C::setWidth),
            tk::property<C>("Height", &C::height, &C::setHeight),
            // Written even when 0: a default that equals no value.
            tk::property<C>("Rotation", &C::rotation, &C::setRotation)
                .defaultValue(std::numeric_limits<float>::quiet_NaN()),
            tk::property<C>("AlphaChannel", &C::alphaChannel, &C::setAlphaChannel)
                .stored([](const C& c) { return c.alphaChannel() != 1; }),
            tk::property<C>("MirrorU", &C::mirrorU, &C::setMirrorU).defaultValue(false),
            tk::property<C>("MirrorV", &C::mirrorV, &C::setMirrorV).defaultValue(false),
        },
        ownedFactoryOf<C>());
    return info;
}

// The size is the sprite's shape: a change reaches its box as a structure change, which for an
// object drawn directly also reports it each time.
void Sprite::setWidth(float value)
{
    // An unchanged width returns early, which spares a needless structure change.
    if (value == m_width)
        return;
    m_width = value;
    structureChanged();
}

void Sprite::setHeight(float value)
{
    if (value == m_height)
        return;
    m_height = value;
    structureChanged();
}

void Sprite::setRotation(float value)
{
    setAndNotify(*this, m_rotation, value);
}

void Sprite::setAlphaChannel(float value)
{
    // The value is clamped before it is stored, so 1.5 becomes 1, the value at which buildList
    // leaves the material's alpha alone.
    setAndNotify(*this, m_alphaChannel, std::clamp(value, 0.0f, 1.0f));
}

void Sprite::setMirrorU(bool value)
{
    // Unlike the width and height setters, this notifies even when the value stays the same.
    m_mirrorU = value;
    notifyChange(this);
}

void Sprite::setMirrorV(bool value)
{
    m_mirrorV = value;
    notifyChange(this);
}

void Sprite::setSize(float width, float height)
{
    // Both sides are stored before the single report, so the new width is never announced with the
    // old height.
    m_width = width;
    m_height = height;
    structureChanged();
}

void Sprite::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const Sprite*>(&source)) {
        m_width = other->m_width;
        m_height = other->m_height;
        m_rotation = other->m_rotation;
        m_alphaChannel = other->m_alphaChannel;
        structureChanged();
    }
    SceneObject::assign(source);
}

Vector4f Sprite::axisAlignedDimensionsUnscaled() const
{
    // The half width also serves as the depth, since the rectangle can turn about the vertical
    // axis to face the camera. Width 4 and height 2 give (2, 1, 2, 0), and a negative size still
    // gives positive extents.
    const float hw = 0.5f * std::fabs(m_width);
    return { hw, 0.5f * std::fabs(m_height), hw, 0 };
}

void Sprite::buildList(RenderContextInfo& rci)
{
    if (m_alphaChannel != 1)
        rci.glStates->lighting().setMaterialAlphaChannel(CullFaceMode::Front, m_alphaChannel);
    // The camera's horizontal and vertical axes in the sprite's own space: the columns of
    // the model-view matrix (row vectors).
    const Matrix4f& m = rci.pipelineTransformation->modelViewMatrix();
    Vector3f right { m.x.x, m.y.x, m.z.x };
    Vector3f up { m.x.y, m.y.y, m.z.y };
    // Normalizing removes the object's scale from the axes. The vertices still pass through the
    // model-view matrix, so a scale left in here would count twice: a factor of 2 would enlarge
    // the sprite 4 times.
    right = normalized(right) * (0.5f * m_width);
    up = normalized(up) * (0.5f * m_height);
    EntryPoints& gl = currentGl();
    const bool rotated = m_rotation != 0;
    if (rotated) {
        gl.pushMatrix();
        // The third column is the viewing axis in the sprite's own space, so the turn stays within
        // the view plane.
        gl.rotatef(m_rotation, m.x.z, m.y.z, m.z.z);
    }
    // Mirroring swaps the two ends of the range: with mirrorU set, uHigh is 0 and uLow is 1, while
    // the corner positions stay as they are.
    const float uHigh = m_mirrorU ? 0.0f : 1.0f;
    const float uLow = 1 - uHigh;
    const float tHigh = m_mirrorV ? 0.0f : 1.0f;
    const float tLow = 1 - tHigh;
    const auto corner = [&](float u, float t, const Vector3f& p) {
        sendTexCoord(gl, u, t);
        gl.vertex3f(p.x, p.y, p.z);
    };
    gl.begin(GL_QUADS);
    // The corners run top right, top left, bottom left, bottom right, which is counterclockwise to
    // the camera for positive sizes.
    corner(uHigh, tHigh, right + up);
    corner(uLow, tHigh, up - right);
    corner(uLow, tLow, -right - up);
    corner(uHigh, tLow, right - up);
    gl.end();
    if (rotated)
        gl.popMatrix();
}

} // namespace engine
