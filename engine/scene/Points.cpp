/*
 * Draws a list of positions as GL points through client arrays, with colours from a second list.
 * Setters and changes in the point parameters end in structureChanged, so the next draw picks them
 * up. buildList sets up colours, arrays, point size and the style's blending, draws once, then
 * undoes the point parameters and the client arrays. The arrays are read straight from the lists,
 * which must stay unchanged until the draw call has finished.
 */
#include "engine/scene/Points.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>

namespace engine {

namespace {

// The points of more than this many at once are locked for the driver to transform once.
constexpr int lockedArrayMinimum = 64;

} // namespace

Points::Points(tk::Component* owner)
    : ImmaterialSceneObject(owner)
    , m_pointParameters(std::make_unique<PointParameters>(this))
{
    // DirectDraw here matches the initial m_static of false; setStatic keeps the two in step
    // afterwards.
    setObjectStyle(objectStyle() | ObjectStyle::DirectDraw | ObjectStyle::NoVisibilityCulling);
    m_positions.add(Vector3f {});
}

Points::~Points() = default;

const tk::ClassInfo& Points::staticClassInfo()
{
    using C = Points;
    static const tk::ClassInfo info("TGLPoints", &ImmaterialSceneObject::staticClassInfo(),
        {
            tk::property<C>("NoZWrite", &C::noZWrite, &C::setNoZWrite).defaultValue(false),
            tk::property<C>("Static", &C::isStatic, &C::setStatic).defaultValue(false),
            tk::property<C>("Size", &C::size, &C::setSize).defaultValue(1.0f),
            tk::enumProperty<C>("Style", &C::style, &C::setStyle, pointStyleNames()).defaultValue(0),
            tk::objectProperty<C>("PointParameters", [](const C& c) { return &c.pointParameters(); }),
        },
        ownedFactoryOf<C>());
    return info;
}

void Points::setPositions(const AffineVectorList& value)
{
    // Unlike the scalar setters, this does not compare first: each call reports a change, even for
    // equal contents.
    m_positions.assign(value);
    structureChanged();
}

void Points::setColors(const VectorList& value)
{
    m_colors.assign(value);
    structureChanged();
}

void Points::setStatic(bool value)
{
    if (value == m_static)
        return;
    m_static = value;
    // Static points are recorded into the display list, the others drawn every frame.
    if (value)
        setObjectStyle(objectStyle() - ObjectStyle::DirectDraw);
    else
        setObjectStyle(objectStyle() | ObjectStyle::DirectDraw);
    structureChanged();
}

void Points::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const Points*>(&source)) {
        m_size = other->m_size;
        m_style = other->m_style;
        m_positions.assign(other->m_positions);
        m_colors.assign(other->m_colors);
        structureChanged();
    }
    ImmaterialSceneObject::assign(source);
}

void Points::notifyChange(tk::Persistent* sender)
{
    // The parameters were created with this object as owner, so their changes arrive here. Other
    // senders are only passed on to the base.
    if (sender == m_pointParameters.get())
        structureChanged();
    ImmaterialSceneObject::notifyChange(sender);
}

void Points::buildList(RenderContextInfo& rci)
{
    int n = m_positions.count();
    // Leaving before GL is touched means that an empty list needs no state undone.
    if (n == 0)
        return;
    EntryPoints& gl = currentGl();
    StateCache& states = *rci.glStates;
    const int colourCount = m_colors.count();
    if (colourCount == 0) {
        gl.color4f(1, 1, 1, 1);
    } else if (colourCount == 1) {
        gl.color4fv(&m_colors.list()[0].x);
    } else {
        gl.colorPointer(4, GL_FLOAT, 0, m_colors.list());
        gl.enableClientState(GL_COLOR_ARRAY);
        // Each point needs its own colour in the array, so the shorter list decides: 10 positions
        // with 3 colours draw 3 points. Without the limit GL would read past the end of the
        // colours.
        n = std::min(n, colourCount);
    }
    // An enabled colour array would override the single colour set above.
    if (colourCount < 2)
        gl.disableClientState(GL_COLOR_ARRAY);
    // With lighting on, GL would compute the colours from material and lights instead of using
    // those given here.
    states.disable(State::Lighting);
    gl.vertexPointer(3, GL_FLOAT, 0, m_positions.list());
    gl.enableClientState(GL_VERTEX_ARRAY);
    if (m_noZWrite)
        states.depthStencil().setDepthWriteMask(false);
    states.rasterization().setPointSize(m_size);
    m_pointParameters->apply(gl);
    const bool locked = gl.has(GlExtension::EXT_compiled_vertex_array) && n > lockedArrayMinimum;
    // Locking comes after the pointers are set because it covers the arrays in use at that moment,
    // and they must not change until unlockArrays. With the minimum at 64, 64 points are drawn
    // unlocked and 65 locked.
    if (locked)
        gl.lockArrays(0, n);
    BlendingState& blending = states.blending();
    switch (m_style) {
    case PointStyle::Square:
        states.disable(State::Blend);
        break;
    // Point smoothing puts the coverage of the round shape into alpha. Keeping only alpha above
    // 0.5 cuts out a hard-edged disc without blending, but also drops points whose own colour has
    // an alpha of 0.5 or less.
    case PointStyle::Round:
        states.enable(State::PointSmooth);
        states.enable(State::AlphaTest);
        blending.setAlphaFunction(ComparisonFunction::Greater, 0.5f);
        states.disable(State::Blend);
        break;
    // Here the soft edge is kept: the alpha test discards only fragments with zero alpha and the
    // rest are blended. Smooth covers what lies behind in proportion to alpha, while
    // SmoothAdditive adds its light to it.
    case PointStyle::Smooth:
    case PointStyle::SmoothAdditive:
        states.enable(State::PointSmooth);
        states.enable(State::AlphaTest);
        blending.setAlphaFunction(ComparisonFunction::NotEqual, 0);
        states.enable(State::Blend);
        blending.setBlendFunc(BlendFunction::SrcAlpha,
            m_style == PointStyle::Smooth ? BlendFunction::OneMinusSrcAlpha : BlendFunction::One);
        break;
    case PointStyle::SquareAdditive:
        states.enable(State::Blend);
        blending.setBlendFunc(BlendFunction::SrcAlpha, BlendFunction::One);
        break;
    }
    gl.drawArrays(GL_POINTS, 0, n);
    if (locked)
        gl.unlockArrays();
    // The point parameters and client arrays are GL state shared with later drawings, which would
    // otherwise inherit these sizes and read these lists.
    m_pointParameters->unApply(gl);
    gl.disableClientState(GL_VERTEX_ARRAY);
    if (colourCount > 1)
        gl.disableClientState(GL_COLOR_ARRAY);
}

} // namespace engine
