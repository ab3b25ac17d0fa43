/*
 * Draws a superellipsoid by bending the sphere's sine and cosine terms with two exponents and
 * passing the resulting point function to the shared surface builder. The exponents are first
 * nudged where needed, so that the power function keeps the sign of negative terms.
 */
#include "engine/scene/Superellipsoid.h"

#include "engine/core/objects/ClassFactories.h"

#include <cmath>

namespace engine {

float signedPower(float x, float e)
{
    // A negative base with a fractional exponent would make std::pow return NaN. So -0.5 to the
    // power 2 gives 0.25, but to the power 1.5 it gives about -0.354.
    if (x > 0 || e == std::trunc(e))
        return std::pow(x, e);
    return -std::pow(-x, e);
}

float drawnExponent(float exponent, bool upward)
{
    // An exponent of 1 passes unchanged. An exponent of 2 is no longer whole once moved, so
    // signedPower turns -0.5 into about -0.25 instead of 0.25, and the two halves of the shape
    // stay apart.
    if (std::fmod(std::trunc(exponent), 2.0f) != 0)
        return exponent;
    return upward ? exponent + 1e-6f : exponent - 1e-6f;
}

Superellipsoid::Superellipsoid(tk::Component* owner) : SphereBase(owner) {}

const tk::ClassInfo& Superellipsoid::staticClassInfo()
{
    using C = Superellipsoid;
    static const tk::ClassInfo info = [] {
        auto properties = sphereProperties<C>();
        // The position after the first entry places both curves right behind Radius.
        properties.insert(properties.begin() + 1,
            { tk::property<C>("VCurve", &C::vCurve, &C::setVCurve).defaultValue(1.0f),
                tk::property<C>("HCurve", &C::hCurve, &C::setHCurve).defaultValue(1.0f) });
        return tk::ClassInfo("TGLSuperellipsoid", &QuadricObject::staticClassInfo(), std::move(properties),
            ownedFactoryOf<C>());
    }();
    return info;
}

void Superellipsoid::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const Superellipsoid*>(&source)) {
        m_vCurve = other->m_vCurve;
        m_hCurve = other->m_hCurve;
    }
    SphereBase::assign(source);
}

void Superellipsoid::buildList(RenderContextInfo& rci)
{
    // The moved exponents serve this drawing only: the properties keep their values.
    const float v = drawnExponent(m_vCurve, true);
    const float h = drawnExponent(m_hCurve, false);
    Shape shape;
    shape.point = [v, h](float latitude, float longitude) {
        const float c = signedPower(std::cos(latitude), v);
        return Vector3f { c * signedPower(std::sin(longitude), h), signedPower(std::sin(latitude), v),
            c * signedPower(std::cos(longitude), h) };
    };
    shape.capTexCoord = [h](float longitude) {
        return Vector2f { 0.5f + 0.5f * signedPower(std::sin(longitude), h),
            0.5f + 0.5f * signedPower(std::cos(longitude), h) };
    };
    // The radius scales the vertices here, not the matrix, so the normals sent with them stay
    // unscaled.
    shape.scale = radius();
    buildSurface(rci, shape);
}

} // namespace engine
