/*
 * Keeps the look that line objects share and turns it into GL state when they draw. A new colour
 * arrives through setLineColor, or through notifyChange when the colour object itself is edited,
 * and both report a structure change. setupLineStyle then reads the stored values; a drawing
 * routine calls it before its first vertex, because it sets the current colour as well as the line
 * state.
 */
#include "engine/scene/LineBase.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

namespace engine {

LineBase::LineBase(tk::Component* owner)
    : ImmaterialSceneObject(owner)
    , m_lineColor(std::make_unique<Color>(this, Vector4f { 1, 1, 1, 1 }))
{
}

LineBase::~LineBase() = default;

const tk::ClassInfo& LineBase::staticClassInfo()
{
    using C = LineBase;
    static const tk::ClassInfo info("TGLLineBase", &ImmaterialSceneObject::staticClassInfo(),
        {
            tk::property<C>("AntiAliased", &C::antiAliased, &C::setAntiAliased).defaultValue(false),
            tk::objectProperty<C>("LineColor", [](const C& c) { return &c.lineColor(); }),
            tk::property<C>("LinePattern", &C::linePattern, &C::setLinePattern).defaultValue(0xFFFF),
            tk::property<C>("LineWidth", &C::lineWidth, &C::setLineWidth).defaultValue(1.0f),
        },
        ownedFactoryOf<C>());
    return info;
}

void LineBase::setLineColor(const Color& value)
{
    // Handing the object its own colour back is no change and reports nothing.
    if (&value == m_lineColor.get())
        return;
    m_lineColor->setDirectColor(value.color());
    structureChanged();
}

void LineBase::setLinePattern(int value)
{
    // An out-of-range value such as 0x10000 leaves the old pattern in place, so the cast to
    // GLushort in setupLineStyle loses no bits.
    if (value >= 0 && value <= 0xFFFF)
        setShapeValue(*this, m_linePattern, value);
}

void LineBase::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const LineBase*>(&source)) {
        setLineColor(*other->m_lineColor);
        setLinePattern(other->m_linePattern);
        setLineWidth(other->m_lineWidth);
        setAntiAliased(other->m_antiAliased);
    }
    ImmaterialSceneObject::assign(source);
}

void LineBase::notifyChange(tk::Persistent* sender)
{
    if (sender == m_lineColor.get())
        structureChanged();
    ImmaterialSceneObject::notifyChange(sender);
}

void LineBase::setupLineStyle(RenderContextInfo& rci) const
{
    StateCache& states = *rci.glStates;
    BlendingState& blending = states.blending();
    // Blending is switched on here but not off again: a solid, opaque, unsmoothed line draws with
    // the blend state it finds.
    const auto blend = [&] {
        states.enable(State::Blend);
        blending.setBlendFunc(BlendFunction::SrcAlpha, BlendFunction::OneMinusSrcAlpha);
    };
    states.disable(State::Lighting);
    if (m_linePattern == 0xFFFF) {
        states.disable(State::LineStipple);
    } else {
        states.enable(State::LineStipple);
        blend();
        states.rasterization().setLineStippleFactor(1);
        states.rasterization().setLineStipplePattern(static_cast<GLushort>(m_linePattern));
    }
    if (m_antiAliased) {
        states.enable(State::LineSmooth);
        blend();
    } else {
        states.disable(State::LineSmooth);
    }
    states.rasterization().setLineWidth(m_lineWidth);
    EntryPoints& gl = currentGl();
    // glColor3fv reads three floats and sets alpha to 1, so it suits an exactly opaque colour. An
    // alpha of 0.5 takes the four-component call and needs blending, which smoothing has already
    // requested.
    if (m_lineColor->alpha() == 1) {
        gl.color3fv(m_lineColor->asAddress());
    } else {
        if (!m_antiAliased)
            blend();
        gl.color4fv(m_lineColor->asAddress());
    }
}

} // namespace engine
