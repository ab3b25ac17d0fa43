/*
 * Keeps the fog settings and sends them to a GL context on request. The setters store a value and
 * report the change to the owner side, but make no GL call; only applyFog() does. It borrows the
 * context's activation if there is one, otherwise activates and deactivates around its work, and
 * also undoes that when an exception passes through.
 */
#include "engine/scene/FogEnvironment.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/objects/NotifyingSetter.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"

namespace engine {

namespace {

// The context's own fog distance mode, read from GL the first time Default is applied.
GLint& defaultFogDistanceMode()
{
    // -1 means not read yet. The one value is shared by all environments and contexts, and
    // returning a reference lets getIntegerv write straight into it.
    static GLint mode = -1;
    return mode;
}

} // namespace

FogEnvironment::FogEnvironment(tk::Persistent* owner)
    : UpdatableObject(owner), m_fogColor(std::make_unique<Color>(this, opaqueBlack))
{
}

FogEnvironment::~FogEnvironment() = default;

const tk::ClassInfo& FogEnvironment::staticClassInfo()
{
    using C = FogEnvironment;
    static const tk::ClassInfo info("TGLFogEnvironment", &UpdatableObject::staticClassInfo(),
        {
            tk::objectProperty<C>("FogColor", [](const C& c) { return &c.fogColor(); }),
            tk::property<C>("FogStart", &C::fogStart, &C::setFogStart),
            tk::property<C>("FogEnd", &C::fogEnd, &C::setFogEnd),
            tk::enumProperty<C>("FogMode", &C::fogMode, &C::setFogMode, fogModeNames()).defaultValue(0),
            tk::enumProperty<C>("FogDistance", &C::fogDistance, &C::setFogDistance, fogDistanceNames())
                .defaultValue(0),
        });
    return info;
}

void FogEnvironment::setFogColor(const Color* value)
{
    // A null colour is ignored, without a notification.
    if (!value)
        return;
    m_fogColor->assign(*value);
    notifyChange(this);
}

void FogEnvironment::setFogStart(float value)
{
    setAndNotify(*this, m_fogStart, value);
}

void FogEnvironment::setFogEnd(float value)
{
    setAndNotify(*this, m_fogEnd, value);
}

void FogEnvironment::setFogMode(FogMode value)
{
    setAndNotify(*this, m_fogMode, value);
}

void FogEnvironment::setFogDistance(FogDistance value)
{
    setAndNotify(*this, m_fogDistance, value);
}

bool FogEnvironment::isAtDefaultValues() const
{
    // These literals repeat the field initialisers in the header and must change together with
    // them. The comparison is exact.
    return m_fogStart == 10 && m_fogEnd == 1000 && m_fogMode == FogMode::Linear
        && m_fogDistance == FogDistance::Default;
}

void FogEnvironment::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const FogEnvironment*>(&source);
    // A source of another type is left to the base class to handle.
    if (!other) {
        UpdatableObject::assign(source);
        return;
    }
    // Assigning an object to itself changes nothing, so nobody is notified.
    if (other == this)
        return;
    m_fogColor->setDirectColor(other->m_fogColor->color());
    // The fields are written directly instead of through the setters, so that the single
    // notifyChange() at the end covers them together, once all are in place.
    m_fogStart = other->m_fogStart;
    m_fogEnd = other->m_fogEnd;
    m_fogMode = other->m_fogMode;
    m_fogDistance = other->m_fogDistance;
    notifyChange(this);
}

void FogEnvironment::applyFog(Context* context) const
{
    if (!context)
        return;
    // Remembers who activated the context: one that was already active must stay active for the
    // caller. The activation stands outside the try block, so a failed activate() is not answered
    // with a deactivate().
    const bool activated = !context->active();
    if (activated)
        context->activate();
    try {
        EntryPoints& gl = context->gl();
        const float density = m_fogColor->alpha();
        switch (m_fogMode) {
        case FogMode::Linear:
            // Linear fog takes its strength from start and end alone: with 10 and 1000, half of
            // the object's colour is left at distance 505. No density is sent.
            gl.fogi(GL_FOG_MODE, GL_LINEAR);
            break;
        case FogMode::Exp:
            gl.fogi(GL_FOG_MODE, GL_EXP);
            // The share of the object's colour that is left falls as e^(-density * distance): an
            // alpha of 0.01 leaves about 37 percent at distance 100.
            gl.fogf(GL_FOG_DENSITY, density);
            break;
        case FogMode::Exp2:
            gl.fogi(GL_FOG_MODE, GL_EXP2);
            // Here the product of density and distance is squared in the exponent, so fog stays
            // thinner close by and closes in faster further out.
            gl.fogf(GL_FOG_DENSITY, density);
            break;
        }
        gl.fogfv(GL_FOG_COLOR, m_fogColor->asAddress());
        // Sent in every mode, although GL uses start and end only for linear fog.
        gl.fogf(GL_FOG_START, m_fogStart);
        gl.fogf(GL_FOG_END, m_fogEnd);
        // The distance mode is an extension's parameter; without the extension GL would reject it,
        // so m_fogDistance then has no effect.
        if (gl.has(GlExtension::NV_fog_distance)) {
            switch (m_fogDistance) {
            case FogDistance::Default:
                if (defaultFogDistanceMode() == -1)
                    gl.getIntegerv(GL_FOG_DISTANCE_MODE_NV, &defaultFogDistanceMode());
                else
                    gl.fogi(GL_FOG_DISTANCE_MODE_NV, defaultFogDistanceMode());
                break;
            case FogDistance::EyeRadial:
                gl.fogi(GL_FOG_DISTANCE_MODE_NV, GL_EYE_RADIAL_NV);
                break;
            case FogDistance::EyePlane:
                gl.fogi(GL_FOG_DISTANCE_MODE_NV, GL_EYE_PLANE);
                break;
            default:
                // Reached only by a value outside the enumeration. The throw passes through the
                // handler below, which gives up an activation made here.
                throw tk::AssertionFailed("Assertion failure", __FILE__, __LINE__);
            }
        }
    } catch (...) {
        if (activated)
            context->deactivate();
        throw;
    }
    if (activated)
        context->deactivate();
}

} // namespace engine
