/*
 * Groups children under a node that normally draws nothing itself, and can replay the whole group
 * from one display list. doRender() first lets the visibility handler veto the frame, then either
 * walks the subtree directly or calls the group list, which compileGroupList() records when it is
 * missing, marked invalid or made under other matrices. Structural changes and handle destruction
 * drop that list, so the next amalgamated frame records it again. Since handlers may delete the
 * node during a walk, rci.walkEnded must be checked before members are touched after one.
 */
#include "engine/scene/DummyCube.h"

#include "engine/core/FrameWatch.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/ListCompiling.h"
#include "engine/scene/SceneNames.h"
#include "engine/scene/ScopedFlag.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"

#include <cmath>

namespace engine {

void buildWireCube(RenderContextInfo& rci, bool stipple, const Vector4f& colour, float size)
{
    StateCache& states = *rci.glStates;
    states.disable(State::Lighting);
    states.enable(State::LineSmooth);
    if (stipple) {
        states.enable(State::LineStipple);
        states.enable(State::Blend);
        // The usual alpha blend, which lets the smoothed line edges and a translucent edge colour
        // mix with what is behind them.
        states.blending().setBlendFunc(BlendFunction::SrcAlpha, BlendFunction::OneMinusSrcAlpha);
        states.rasterization().setLineStippleFactor(1);
        // The bits of 0xCCCC alternate in pairs, so with a factor of 1 the line shows two pixels
        // and skips two.
        states.rasterization().setLineStipplePattern(0xCCCC);
    }
    states.rasterization().setLineWidth(1);
    EntryPoints& gl = currentGl();
    gl.color4fv(&colour.x);
    // Half the edge length: size 1 puts the corners at plus and minus 0.5.
    const float s = size / 2;
    // The strip's ten points draw nine different edges: four round the +x face, one across to -x,
    // three along that face and one back.
    gl.begin(GL_LINE_STRIP);
    gl.vertex3f(s, -s, -s);
    gl.vertex3f(s, s, -s);
    gl.vertex3f(s, s, s);
    gl.vertex3f(s, -s, s);
    gl.vertex3f(s, -s, -s);
    gl.vertex3f(-s, -s, -s);
    gl.vertex3f(-s, -s, s);
    gl.vertex3f(-s, s, s);
    gl.vertex3f(-s, s, -s);
    gl.vertex3f(s, s, -s);
    gl.end();
    // The three edges that the strip could not reach without drawing another one twice.
    gl.begin(GL_LINES);
    gl.vertex3f(s, s, s);
    gl.vertex3f(-s, s, s);
    gl.vertex3f(-s, -s, -s);
    gl.vertex3f(-s, s, -s);
    gl.vertex3f(s, -s, s);
    gl.vertex3f(-s, -s, s);
    gl.end();
}

DummyCube::DummyCube(tk::Component* owner)
    : CameraInvariantObject(owner)
    , m_edgeColor(std::make_unique<Color>(this, Vector4f { 1, 1, 1, 1 }))
{
    // Adds to the styles set by the base constructor instead of replacing them.
    setObjectStyle(objectStyle() | ObjectStyle::DirectDraw);
}

DummyCube::~DummyCube() = default;

const tk::ClassInfo& DummyCube::staticClassInfo()
{
    using C = DummyCube;
    static const tk::ClassInfo info("TGLDummyCube", &CameraInvariantObject::staticClassInfo(),
        {
            tk::property<C>("CubeSize", &C::cubeSize, &C::setCubeSize),
            tk::objectProperty<C>("EdgeColor", [](const C& c) { return &c.edgeColor(); }),
            tk::property<C>("VisibleAtRunTime", &C::visibleAtRunTime, &C::setVisibleAtRunTime).defaultValue(false),
            tk::property<C>("Amalgamate", &C::amalgamate, &C::setAmalgamate).defaultValue(false),
            tk::enumProperty<C>("CamInvarianceMode", &C::camInvarianceMode, &C::setCamInvarianceMode,
                camInvarianceModeNames())
                .defaultValue(0),
            tk::eventProperty<C>("OnVisibilityDetermination", &C::onVisibilityDetermination),
        },
        ownedFactoryOf<C>());
    return info;
}

void DummyCube::setCubeSize(float value)
{
    if (value == m_cubeSize)
        return;
    m_cubeSize = value;
    structureChanged();
}

void DummyCube::setEdgeColor(const Color& value)
{
    // Assigning the cube's own colour to itself is no change and must not drop a recorded list.
    if (&value == m_edgeColor.get())
        return;
    m_edgeColor->assign(value);
    structureChanged();
}

void DummyCube::setVisibleAtRunTime(bool value)
{
    if (value == m_visibleAtRunTime)
        return;
    m_visibleAtRunTime = value;
    structureChanged();
}

void DummyCube::setAmalgamate(bool value)
{
    if (value == m_amalgamate)
        return;
    m_amalgamate = value;
    // The list is dropped here because structureChanged() does so only while m_amalgamate is set,
    // and the flag is already false by now. The base method is then called directly.
    if (!value) {
        m_groupList.destroyHandle();
        m_groupListValid = false;
    }
    CameraInvariantObject::structureChanged();
}

void DummyCube::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const DummyCube*>(&source)) {
        m_cubeSize = other->m_cubeSize;
        m_edgeColor->assign(*other->m_edgeColor);
        m_visibleAtRunTime = other->m_visibleAtRunTime;
        structureChanged();
    }
    CameraInvariantObject::assign(source);
}

void DummyCube::structureChanged()
{
    // Without amalgamation there is no group list to drop: setAmalgamate(false) has already
    // destroyed it.
    if (m_amalgamate) {
        m_groupList.destroyHandle();
        m_groupListValid = false;
    }
    CameraInvariantObject::structureChanged();
}

void DummyCube::destroyHandle()
{
    CameraInvariantObject::destroyHandle();
    m_groupList.destroyHandle();
    // Without this reset the flag would still vouch for a recording that no longer exists.
    m_groupListValid = false;
}

Vector4f DummyCube::axisAlignedDimensionsUnscaled() const
{
    // Half extents, kept positive for a negative size: -2 gives 1 on each axis.
    const float half = 0.5f * std::fabs(m_cubeSize);
    return { half, half, half, 0 };
}

bool DummyCube::rayCastIntersect(const Vector4f&, const Vector4f&, Vector4f*, Vector4f*) const
{
    return false;
}

Vector4f DummyCube::barycenterAbsolutePosition() const
{
    // Also keeps the division below away from a count of zero.
    if (count() == 0)
        return absolutePosition();
    Vector4f sum {};
    // Each direct child weighs the same, however large its own subtree: children at x = 0 and x =
    // 4 give x = 2.
    for (int i = 0; i < count(); ++i)
        sum = sum + child(i)->barycenterAbsolutePosition();
    return sum * (1.0f / static_cast<float>(count()));
}

void DummyCube::buildList(RenderContextInfo& rci)
{
    // The condition concerns the wire cube alone; children are drawn by doRender() either way.
    if (hasState(tk::ComponentState::Designing) || m_visibleAtRunTime)
        buildWireCube(rci, true, m_edgeColor->color(), m_cubeSize);
}

void DummyCube::doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren)
{
    if (onVisibilityDetermination) {
        bool visible = true;
        // The handler may delete this cube, so the watch is tested first, and nothing of the
        // object is read once it is gone.
        const tk::ComponentWatch<DummyCube> self(this);
        onVisibilityDetermination(*this, rci, visible);
        if (endWalkIfGone(rci, !self) || !visible)
            return;
    }
    // GL cannot nest display list recordings, so a cube met while an outer group is being recorded
    // draws straight into the outer list.
    if (!m_amalgamate || rci.amalgamating) {
        CameraInvariantObject::doRender(rci, renderSelf, renderChildren);
        return;
    }
    Transformation& stack = *rci.pipelineTransformation;
    // The matrices are compared exactly, so a camera that moves every frame causes a new recording
    // every frame; amalgamation pays off only while the view stands still.
    if (m_groupList.handle() == 0 || !m_groupListValid || stack.modelViewMatrix() != m_compiledModelView
        || stack.projectionMatrix() != m_compiledProjection)
        compileGroupList(rci, renderSelf, renderChildren);
    // If the walk ended during the recording, this cube may be deleted and m_groupList must not be
    // read.
    if (!rci.walkEnded)
        rci.glStates->callList(m_groupList.handle());
}

void DummyCube::compileGroupList(RenderContextInfo& rci, bool renderSelf, bool renderChildren)
{
    const GLuint name = m_groupList.allocateHandle();
    if (name == 0)
        throw tk::AssertionFailed("Handle=0 for " + classInfo().name(), __FILE__, __LINE__);
    Transformation& stack = *rci.pipelineTransformation;
    // The matrices are stored before the recording, while the stack still holds those that the
    // list is made under.
    m_compiledModelView = stack.modelViewMatrix();
    m_compiledProjection = stack.projectionMatrix();
    // Cleared first, so that an exception or an ended walk during the recording leaves the list
    // marked invalid.
    m_groupListValid = false;
    // A list left unfinished is compiled again at the next frame. A handler of what the group
    // draws may delete the group: the walk then ends and the list is not marked.
    compileList(rci, name, [&] {
        // Tells amalgamating cubes further down to draw directly instead of starting lists of
        // their own; the scope ends with the recording.
        const ScopedFlag amalgamating(rci.amalgamating);
        CameraInvariantObject::doRender(rci, renderSelf, renderChildren);
    });
    if (!rci.walkEnded)
        m_groupListValid = true;
}

} // namespace engine
