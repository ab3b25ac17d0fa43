/*
 * Holds the parameters of a light and, once per call of setupLights, transfers a set of lights to
 * GL. Changes to a light only store values and notify; nothing reaches GL until setupLights runs
 * with a context current and the view matrix in place. It goes through the slots, sets up each
 * light found there and switches off the remaining ones. Most values pass through the lighting
 * state cache, while the fixed-function placement is sent directly under a temporary model matrix.
 * A light draws nothing itself and renders just its children.
 */
#include "engine/scene/LightSource.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/LightSourceState.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/NotifyingSetter.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"

#include <algorithm>

namespace engine {

// A new light points down its negative Z axis and gives white diffuse light only, with black
// ambient and specular parts. The direction and colour objects belong to the light and receive it
// as their owner.
LightSource::LightSource(tk::Component* owner)
    : BaseSceneObject(owner)
    , m_spotDirection(std::make_unique<Coordinates3>(this, Vector4f { 0, 0, -1, 0 }, CoordinatesStyle::Vector))
    , m_ambient(std::make_unique<Color>(this, opaqueBlack))
    , m_diffuse(std::make_unique<Color>(this, Vector4f { 1, 1, 1, 1 }))
    , m_specular(std::make_unique<Color>(this, opaqueBlack))
{
}

LightSource::~LightSource() = default;

const tk::ClassInfo& LightSource::staticClassInfo()
{
    using C = LightSource;
    static const tk::ClassInfo info("TGLLightSource", &BaseSceneObject::staticClassInfo(),
        {
            tk::objectProperty<C>("Ambient", [](const C& c) { return &c.ambient(); }),
            tk::property<C>("ConstAttenuation", &C::constAttenuation, &C::setConstAttenuation),
            tk::objectProperty<C>("Diffuse", [](const C& c) { return &c.diffuse(); }),
            tk::property<C>("LinearAttenuation", &C::linearAttenuation, &C::setLinearAttenuation),
            tk::property<C>("QuadraticAttenuation", &C::quadraticAttenuation, &C::setQuadraticAttenuation),
            tk::enumProperty<C>("LightStyle", &C::lightStyle, &C::setLightStyle, lightStyleNames()).defaultValue(0),
            tk::property<C>("Shining", &C::shining, &C::setShining).defaultValue(true),
            tk::objectProperty<C>("Specular", [](const C& c) { return &c.specular(); }),
            tk::property<C>("SpotCutOff", &C::spotCutOff, &C::setSpotCutOff),
            tk::objectProperty<C>("SpotDirection", [](const C& c) { return &c.spotDirection(); }),
            tk::property<C>("SpotExponent", &C::spotExponent, &C::setSpotExponent),
        },
        ownedFactoryOf<C>());
    return info;
}

void LightSource::setSpotDirection(const Coordinates3& value)
{
    Vector4f v = value.asVector();
    // With w at 0 this is a direction: translations leave it alone, and GL reads it as a
    // directional light when sendPlacement passes it as the position.
    v.w = 0;
    m_spotDirection->setDirectVector(v);
    m_spotDirection->notifyChange(m_spotDirection.get());
    notifyChange(this);
}

void LightSource::setSpotExponent(float value)
{
    setAndNotify(*this, m_spotExponent, value);
}

void LightSource::setSpotCutOff(float value)
{
    // The range GL accepts: a cone half-angle from 0 to 90 degrees, or 180 for no cone. Other
    // values, such as 120 or NaN, are ignored and the old one stays.
    if ((value >= 0 && value <= 90) || value == 180)
        setAndNotify(*this, m_spotCutOff, value);
}

void LightSource::setConstAttenuation(float value)
{
    setAndNotify(*this, m_constAttenuation, value);
}

void LightSource::setLinearAttenuation(float value)
{
    setAndNotify(*this, m_linearAttenuation, value);
}

void LightSource::setQuadraticAttenuation(float value)
{
    setAndNotify(*this, m_quadraticAttenuation, value);
}

void LightSource::setShining(bool value)
{
    setAndNotify(*this, m_shining, value);
}

void LightSource::setLightStyle(LightStyle value)
{
    setAndNotify(*this, m_lightStyle, value);
}

void LightSource::setAmbient(const Color& value)
{
    // Copies the value into the light's own colour object, which is never replaced, so the
    // argument need not outlive the call. The other two colour setters work the same way.
    m_ambient->setColor(value.color());
    notifyChange(this);
}

void LightSource::setDiffuse(const Color& value)
{
    m_diffuse->setColor(value.color());
    notifyChange(this);
}

void LightSource::setSpecular(const Color& value)
{
    m_specular->setColor(value.color());
    notifyChange(this);
}

// Constant 1, linear 0 and quadratic 0 divide the intensity by 1 at any distance, which is no
// attenuation. Parallel ignores the factors; ParallelSpot is still judged by them.
bool LightSource::attenuated() const
{
    if (m_lightStyle == LightStyle::Parallel)
        return false;
    return m_constAttenuation != 1 || m_linearAttenuation != 0 || m_quadraticAttenuation != 0;
}

void LightSource::coordinateChanged(CustomCoordinates* sender)
{
    BaseSceneObject::coordinateChanged(sender);
    // The spot direction is not among the base class's own coordinates, so a change to it is
    // reported here as a change of the light's transformation.
    if (sender == m_spotDirection.get())
        transformationChanged();
}

void LightSource::doRender(RenderContextInfo& rci, bool, bool renderChildren)
{
    if (renderChildren && count() > 0)
        this->renderChildren(0, count() - 1, rci);
}

void LightSource::assign(const tk::Persistent& source)
{
    // Assigning a light to itself skips the copying. The values are written without the setters;
    // the cut-off needs no range check because the source's setter already made one.
    if (const auto* other = dynamic_cast<const LightSource*>(&source); other && other != this) {
        m_spotDirection->setDirectVector(other->m_spotDirection->asVector());
        m_spotExponent = other->m_spotExponent;
        m_spotCutOff = other->m_spotCutOff;
        m_constAttenuation = other->m_constAttenuation;
        m_linearAttenuation = other->m_linearAttenuation;
        m_quadraticAttenuation = other->m_quadraticAttenuation;
        m_shining = other->m_shining;
        m_lightStyle = other->m_lightStyle;
        m_ambient->setDirectColor(other->m_ambient->color());
        m_diffuse->setDirectColor(other->m_diffuse->color());
        m_specular->setDirectColor(other->m_specular->color());
    }
    BaseSceneObject::assign(source);
}

namespace {

bool positional(LightStyle style)
{
    return style == LightStyle::Spot || style == LightStyle::Omni;
}

// Position and spot direction go straight to GL under the light's model matrix, so that GL
// turns them into eye space with the view already applied.
void sendPlacement(const LightSource& light, Transformation& stack)
{
    EntryPoints& gl = currentGl();
    const GLenum glLight = GL_LIGHT0 + static_cast<GLenum>(light.lightId());
    light.matrix();
    if (positional(light.lightStyle())) {
        // The position is given in the parent's space, so the parent's matrix places it. The
        // light's own matrix already contains the position and would apply it twice: a light at x
        // = 5 under an unmoved parent would end up at 10. A light without a parent is placed in
        // world space.
        stack.setModelMatrix(light.parent() ? light.parent()->absoluteMatrix() : Matrix4f::identity());
        gl.lightfv(glLight, GL_POSITION, &light.position().asVector().x);
    } else {
        stack.setModelMatrix(light.absoluteMatrix());
        gl.lightfv(glLight, GL_POSITION, &light.spotDirection().asVector().x);
    }
    const bool spot = light.lightStyle() == LightStyle::Spot || light.lightStyle() == LightStyle::ParallelSpot;
    // GL transforms the direction by the model matrix set just above: the parent's for Spot, the
    // light's own for ParallelSpot. At 180 there is no cone, so no direction is sent.
    if (spot && light.spotCutOff() != 180)
        gl.lightfv(glLight, GL_SPOT_DIRECTION, &light.spotDirection().asVector().x);
}

void setupLight(const LightSource& light, LightingState& lighting, Transformation& stack)
{
    const int id = light.lightId();
    // A light that is off gets only its disabled flag. Its other values are not sent, and they are
    // all set again in the first call after it shines.
    lighting.setLightEnabling(id, light.shining());
    if (!light.shining())
        return;
    if (lighting.fixedFunctionPipeLight())
        sendPlacement(light, stack);
    Vector4f position = light.absolutePosition();
    // The GL convention: w is 1 for a light at a point and 0 for a directional one.
    position.w = positional(light.lightStyle()) ? 1.0f : 0.0f;
    lighting.setLightPosition(id, position);
    lighting.setLightSpotDirection(id, light.spotDirection().asAffineVector());
    lighting.setLightAmbient(id, light.ambient().color());
    lighting.setLightDiffuse(id, light.diffuse().color());
    lighting.setLightSpecular(id, light.specular().color());
    lighting.setConstantAttenuation(id, light.constAttenuation());
    lighting.setLinearAttenuation(id, light.linearAttenuation());
    lighting.setQuadraticAttenuation(id, light.quadraticAttenuation());
    lighting.setSpotExponent(id, light.spotExponent());
    lighting.setSpotCutoff(id, light.spotCutOff());
}

} // namespace

// Lights are set up under their lightId(), but empty slots are switched off by index, so a light's
// id must equal its slot. Without a current context it throws before changing anything. The
// caller's model matrix is not kept.
void setupLights(std::span<LightSource* const> slots, int maxLights)
{
    Context* context = currentContext();
    if (!context)
        throw tk::Exception("No active rendering context");
    LightingState& lighting = context->glStates().lighting();
    Transformation& stack = context->pipelineTransformation();
    // The cache holds lightCount lights: GL's own count may be larger.
    const int glLights = std::min(static_cast<int>(lighting.maxLights()), lightCount);
    // With 3 slots, maxLights 8 and 8 GL lights, 3 slots are processed and lights 3 to 7 are
    // switched off below. A negative maxLights is clamped to 0, which turns all of them off.
    const int used = std::clamp(std::min(static_cast<int>(slots.size()), maxLights), 0, glLights);
    for (int i = 0; i < used; ++i) {
        if (const LightSource* light = slots[static_cast<std::size_t>(i)])
            setupLight(*light, lighting, stack);
        else
            lighting.setLightEnabling(i, false);
    }
    // Lights beyond the used slots may still be on from an earlier call with more lights.
    for (int k = used; k < glLights; ++k)
        lighting.setLightEnabling(k, false);
    // sendPlacement leaves the matrix of the last light it placed; the reset keeps it from moving
    // what is drawn next.
    stack.setModelMatrix(Matrix4f::identity());
}

} // namespace engine
