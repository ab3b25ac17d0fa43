/*
 * Keeps a material's depth settings and turns them into GL state. The setters store through
 * setAndNotify, with the range bounds clamped first, whereas assign copies the fields directly and
 * notifies once at the end. apply reads the stored values and changes nothing in the object
 * itself.
 */
#include "engine/textures/DepthProperties.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/NotifyingSetter.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/textures/TexturesNames.h"

#include <algorithm>

namespace engine {

const tk::ClassInfo& DepthProperties::staticClassInfo()
{
    using D = DepthProperties;
    // The defaults given here repeat the member initialisers of the class, so a change to one
    // needs the same change to the other.
    static const tk::ClassInfo info("TGLDepthProperties", &UpdatableObject::staticClassInfo(),
        {
            tk::property<D>("ZNear", &D::zNear, &D::setZNear).defaultValue(0.0f),
            tk::property<D>("ZFar", &D::zFar, &D::setZFar).defaultValue(1.0f),
            tk::enumProperty<D>("DepthCompareFunction", &D::depthCompareFunction, &D::setDepthCompareFunction,
                                texturesNames().comparisonFunction)
                .defaultValue(static_cast<int>(ComparisonFunction::LessEqual)),
            tk::property<D>("DepthTest", &D::depthTest, &D::setDepthTest).defaultValue(true),
            tk::property<D>("DepthWrite", &D::depthWrite, &D::setDepthWrite).defaultValue(true),
            tk::property<D>("DepthClamp", &D::depthClamp, &D::setDepthClamp).defaultValue(false),
        },
        ownedFactoryOf<D>());
    return info;
}

DepthProperties::DepthProperties(tk::Persistent* owner) : UpdatableObject(owner) {}

void DepthProperties::setDepthTest(bool value)
{
    setAndNotify(*this, m_depthTest, value);
}

void DepthProperties::setDepthWrite(bool value)
{
    setAndNotify(*this, m_depthWrite, value);
}

void DepthProperties::setZNear(float value)
{
    setAndNotify(*this, m_zNear, std::clamp(value, 0.0f, 1.0f));
}

void DepthProperties::setZFar(float value)
{
    // The default far bound is 1, so 1.5 clamps to 1 and counts as no change. Near and far are not
    // ordered against each other: 0.8 and 0.2 are kept and reverse the range.
    setAndNotify(*this, m_zFar, std::clamp(value, 0.0f, 1.0f));
}

void DepthProperties::setDepthCompareFunction(ComparisonFunction value)
{
    setAndNotify(*this, m_compareFunction, value);
}

void DepthProperties::setDepthClamp(bool value)
{
    setAndNotify(*this, m_depthClamp, value);
}

void DepthProperties::apply(RenderContextInfo& rci) const
{
    // The off case is set explicitly, because an enabled test would otherwise carry over from
    // whatever was drawn before.
    StateCache& states = *rci.glStates;
    if (m_depthTest && rci.bufferDepthTest)
        states.enable(State::DepthTest);
    else
        states.disable(State::DepthTest);
    // GL writes no depth while the depth test is disabled, so this mask matters only when the test
    // was enabled above.
    states.depthStencil().setDepthWriteMask(m_depthWrite);
    states.depthStencil().setDepthFunc(m_compareFunction);
    states.rasterization().setDepthRange(m_zNear, m_zFar);
    if (currentGl().has(GlExtension::ARB_depth_clamp)) {
        if (m_depthClamp)
            states.enable(State::DepthClamp);
        else
            states.disable(State::DepthClamp);
    }
}

void DepthProperties::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const DepthProperties*>(&source);
    if (!other)
        return;
    m_depthTest = other->m_depthTest;
    m_depthWrite = other->m_depthWrite;
    m_zNear = other->m_zNear;
    m_zFar = other->m_zFar;
    m_compareFunction = other->m_compareFunction;
    m_depthClamp = other->m_depthClamp;
    // Sent even when the copied values equal the old ones.
    notifyChange(this);
}

} // namespace engine
