/*
 * Holds the limits, fade threshold and attenuation of point sizes and sends them to GL around a
 * drawing. apply goes before the draw call and unApply after it; both make the same test, so the
 * enabled flag must not change between them. The setters call notifyChange only for a real change,
 * which is how the owner learns that it has to redraw.
 */
#include "engine/scene/PointParameters.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/objects/VectorProperty.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Filer.h"
#include "toolkit/base/Properties.h"

#include <cmath>

namespace engine {

// The vector's X, Y and Z are the constant, linear and quadratic terms. Starting at (1, 0, 0)
// leaves the point size independent of distance.
PointParameters::PointParameters(tk::Persistent* owner)
    : UpdatableObject(owner)
    , m_distanceAttenuation(std::make_unique<Coordinates3>(this, Vector4f { 1, 0, 0, 0 }, CoordinatesStyle::Vector))
{
}

PointParameters::~PointParameters() = default;

const tk::ClassInfo& PointParameters::staticClassInfo()
{
    using C = PointParameters;
    // The three sizes are marked as not stored here because defineProperties saves them together
    // in one binary property.
    static const tk::ClassInfo info("TGLPointParameters", &UpdatableObject::staticClassInfo(),
        {
            tk::property<C>("Enabled", &C::enabled, &C::setEnabled).defaultValue(false),
            tk::property<C>("MinSize", &C::minSize, &C::setMinSize).stored([](const C&) { return false; }),
            tk::property<C>("MaxSize", &C::maxSize, &C::setMaxSize).stored([](const C&) { return false; }),
            tk::property<C>("FadeTresholdSize", &C::fadeTresholdSize, &C::setFadeTresholdSize)
                .stored([](const C&) { return false; }),
            tk::objectProperty<C>("DistanceAttenuation", [](const C& c) { return &c.distanceAttenuation(); }),
        });
    return info;
}

void PointParameters::setEnabled(bool value)
{
    if (value == m_enabled)
        return;
    m_enabled = value;
    notifyChange(this);
}

void PointParameters::setSize(float& field, float value)
{
    // The negated test also catches NaN, which would otherwise differ from itself at the
    // comparison below and notify on each call.
    if (!(value > 0))
        value = 0;
    if (value == field)
        return;
    field = value;
    notifyChange(this);
}

void PointParameters::setMinSize(float value)
{
    setSize(m_minSize, value);
}

void PointParameters::setMaxSize(float value)
{
    setSize(m_maxSize, value);
}

void PointParameters::setFadeTresholdSize(float value)
{
    setSize(m_fadeTresholdSize, value);
}

bool PointParameters::applies(const EntryPoints& gl) const
{
    return m_enabled && gl.has(GlExtension::ARB_point_parameters);
}

void PointParameters::apply(EntryPoints& gl) const
{
    if (!applies(gl))
        return;
    gl.pointParameterf(GL_POINT_SIZE_MIN, m_minSize);
    gl.pointParameterf(GL_POINT_SIZE_MAX, m_maxSize);
    gl.pointParameterf(GL_POINT_FADE_THRESHOLD_SIZE, m_fadeTresholdSize);
    // GL reads three consecutive floats from this address, so the vector's X, Y and Z must lie
    // next to each other; W is not read.
    gl.pointParameterfv(GL_POINT_DISTANCE_ATTENUATION, &m_distanceAttenuation->asVector().x);
}

void PointParameters::unApply(EntryPoints& gl) const
{
    if (!applies(gl))
        return;
    static constexpr float noAttenuation[3] = { 1, 0, 0 };
    // These numbers repeat the initial values of the fields and of the attenuation, so a new
    // object and a reset agree.
    gl.pointParameterf(GL_POINT_SIZE_MIN, 0);
    gl.pointParameterf(GL_POINT_SIZE_MAX, 128);
    gl.pointParameterf(GL_POINT_FADE_THRESHOLD_SIZE, 1);
    gl.pointParameterfv(GL_POINT_DISTANCE_ATTENUATION, noAttenuation);
}

void PointParameters::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const PointParameters*>(&source)) {
        // The source's sizes have already passed through setSize or are initial values, so they
        // can be copied without checking them again.
        m_minSize = other->m_minSize;
        m_maxSize = other->m_maxSize;
        m_fadeTresholdSize = other->m_fadeTresholdSize;
        m_distanceAttenuation->assign(*other->m_distanceAttenuation);
        notifyChange(this);
    }
}

void PointParameters::defineProperties(tk::Filer& filer)
{
    UpdatableObject::defineProperties(filer);
    // The closing condition compares against the initial sizes: (0, 64, 1) makes it true, (0, 128,
    // 1) false.
    filer.defineBinaryProperty(
        "PointParams",
        [this](tk::Stream& stream) {
            float sizes[3];
            readFloatsProperty(stream, "PointParams", sizes);
            // The order minimum, maximum, fade size must match the writer below. Going through the
            // setters turns negative or NaN values from the stream into 0.
            setMinSize(sizes[0]);
            setMaxSize(sizes[1]);
            setFadeTresholdSize(sizes[2]);
        },
        [this](tk::Stream& stream) {
            const float sizes[3] = { m_minSize, m_maxSize, m_fadeTresholdSize };
            writeFloatsProperty(stream, sizes);
        },
        m_minSize != 0 || m_maxSize != 128 || m_fadeTresholdSize != 1);
}

} // namespace engine
