/*
 * Keeps one set of alpha test and blend settings, publishes it as named properties and hands it to
 * the render state cache when a material is applied. The setters only change fields and notify; no
 * GL state moves until apply reads the fields. The colour factor setters, the separate flag and
 * the alpha factor setters cooperate so that, while the flag is off, both factor pairs are equal.
 * Code that wants distinct alpha factors must therefore turn the flag on first.
 */
#include "engine/textures/BlendingParameters.h"

#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/NotifyingSetter.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/textures/TexturesNames.h"

#include <cmath>

namespace engine {

const tk::ClassInfo& BlendingParameters::staticClassInfo()
{
    using B = BlendingParameters;
    const auto& names = texturesNames();
    // These fallbacks equal the member initialisers in the header. Change both together, so that a
    // value treated as default matches what a new object holds.
    const auto factor = [&](std::string name, auto getter, auto setter, BlendFunction fallback) {
        return tk::enumProperty<B>(std::move(name), getter, setter, names.blendFunction)
            .defaultValue(static_cast<int>(fallback));
    };
    // SeparateBlendFunc is listed before the alpha factors. Applied in this order, the flag is
    // already on when they arrive; in the reverse order their setters would drop them.
    static const tk::ClassInfo info("TGLBlendingParameters", &UpdatableObject::staticClassInfo(),
        {
            tk::property<B>("UseAlphaFunc", &B::useAlphaFunc, &B::setUseAlphaFunc).defaultValue(false),
            tk::enumProperty<B>("AlphaFunctType", &B::alphaFuncType, &B::setAlphaFuncType, names.comparisonFunction)
                .defaultValue(static_cast<int>(ComparisonFunction::Greater)),
            tk::property<B>("AlphaFuncRef", &B::alphaFuncRef, &B::setAlphaFuncRef)
                .stored([](const B& blending) { return std::abs(blending.alphaFuncRef()) > 0.001f; }),
            tk::property<B>("UseBlendFunc", &B::useBlendFunc, &B::setUseBlendFunc).defaultValue(true),
            tk::property<B>("SeparateBlendFunc", &B::separateBlendFunc, &B::setSeparateBlendFunc).defaultValue(false),
            factor("BlendFuncSFactor", &B::blendFuncSFactor, &B::setBlendFuncSFactor, BlendFunction::SrcAlpha),
            factor("BlendFuncDFactor", &B::blendFuncDFactor, &B::setBlendFuncDFactor, BlendFunction::OneMinusSrcAlpha),
            factor("AlphaBlendFuncSFactor", &B::alphaBlendFuncSFactor, &B::setAlphaBlendFuncSFactor,
                   BlendFunction::SrcAlpha),
            factor("AlphaBlendFuncDFactor", &B::alphaBlendFuncDFactor, &B::setAlphaBlendFuncDFactor,
                   BlendFunction::OneMinusSrcAlpha),
        },
        ownedFactoryOf<B>());
    return info;
}

BlendingParameters::BlendingParameters(tk::Persistent* owner) : UpdatableObject(owner) {}

void BlendingParameters::setUseAlphaFunc(bool value)
{
    setAndNotify(*this, m_useAlphaFunc, value);
}

void BlendingParameters::setUseBlendFunc(bool value)
{
    setAndNotify(*this, m_useBlendFunc, value);
}

void BlendingParameters::setSeparateBlendFunc(bool value)
{
    if (m_separateBlendFunc == value)
        return;
    m_separateBlendFunc = value;
    // Switching on needs no copy, because the pairs are equal at that moment and the alpha factors
    // simply start from the colour factors.
    if (!value) {
        m_alphaBlendFuncSFactor = m_blendFuncSFactor;
        m_alphaBlendFuncDFactor = m_blendFuncDFactor;
    }
    notifyChange(this);
}

void BlendingParameters::setAlphaFuncType(ComparisonFunction value)
{
    setAndNotify(*this, m_alphaFuncType, value);
}

void BlendingParameters::setAlphaFuncRef(float value)
{
    setAndNotify(*this, m_alphaFuncRef, value);
}

void BlendingParameters::setBlendFuncSFactor(BlendFunction value)
{
    if (m_blendFuncSFactor == value)
        return;
    m_blendFuncSFactor = value;
    // The mirror is written before the notification, so a listener that reads the object finds
    // both source factors in step.
    if (!m_separateBlendFunc)
        m_alphaBlendFuncSFactor = value;
    notifyChange(this);
}

void BlendingParameters::setBlendFuncDFactor(BlendFunction value)
{
    if (m_blendFuncDFactor == value)
        return;
    m_blendFuncDFactor = value;
    if (!m_separateBlendFunc)
        m_alphaBlendFuncDFactor = value;
    notifyChange(this);
}

// While the flag is off the value is dropped without a notification, and it is not remembered for
// a later switch to separate factors.
void BlendingParameters::setAlphaBlendFuncSFactor(BlendFunction value)
{
    if (m_separateBlendFunc)
        setAndNotify(*this, m_alphaBlendFuncSFactor, value);
}

void BlendingParameters::setAlphaBlendFuncDFactor(BlendFunction value)
{
    if (m_separateBlendFunc)
        setAndNotify(*this, m_alphaBlendFuncDFactor, value);
}

// Both capabilities are set explicitly, enabled or disabled, so nothing carries over from the
// material applied before.
void BlendingParameters::apply(RenderContextInfo& rci) const
{
    StateCache& states = *rci.glStates;
    if (m_useAlphaFunc) {
        states.enable(State::AlphaTest);
        states.blending().setAlphaFunction(m_alphaFuncType, m_alphaFuncRef);
    } else {
        states.disable(State::AlphaTest);
    }
    // With blending off the factors are not sent, and the cache keeps whatever function it had.
    if (!m_useBlendFunc) {
        states.disable(State::Blend);
        return;
    }
    states.enable(State::Blend);
    if (m_separateBlendFunc)
        states.blending().setBlendFuncSeparate(m_blendFuncSFactor, m_blendFuncDFactor, m_alphaBlendFuncSFactor,
                                               m_alphaBlendFuncDFactor);
    else
        states.blending().setBlendFunc(m_blendFuncSFactor, m_blendFuncDFactor);
}

void BlendingParameters::assign(const tk::Persistent& source)
{
    // The cast gives null for any other class, and the lines below dereference it, so they rely on
    // assignError throwing.
    const auto* other = dynamic_cast<const BlendingParameters*>(&source);
    if (!other)
        assignError(&source);
    // Fields are copied directly: the alpha setters would ignore values while the flag is off, and
    // each setter would notify separately. One notification follows at the end, even if nothing
    // differed.
    m_useAlphaFunc = other->m_useAlphaFunc;
    m_useBlendFunc = other->m_useBlendFunc;
    m_separateBlendFunc = other->m_separateBlendFunc;
    m_alphaFuncType = other->m_alphaFuncType;
    m_alphaFuncRef = other->m_alphaFuncRef;
    m_blendFuncSFactor = other->m_blendFuncSFactor;
    m_blendFuncDFactor = other->m_blendFuncDFactor;
    m_alphaBlendFuncSFactor = other->m_alphaBlendFuncSFactor;
    m_alphaBlendFuncDFactor = other->m_alphaBlendFuncDFactor;
    notifyChange(this);
}

} // namespace engine
