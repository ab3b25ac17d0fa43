#pragma once
// The sphere's parametrisation with its latitude terms raised to one exponent (VCurve) and
// its longitude terms to another (HCurve): cushions, cylinders with round edges, stars.
// Exponents 1 give the sphere.

#include "engine/scene/SphereBase.h"

namespace engine {

class Superellipsoid : public SphereBase {
public:
    explicit Superellipsoid(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    float vCurve() const { return m_vCurve; }
    void setVCurve(float value) { setShape(m_vCurve, value); }
    float hCurve() const { return m_hCurve; }
    void setHCurve(float value) { setShape(m_hCurve, value); }

    void assign(const tk::Persistent& source) override;
    void buildList(RenderContextInfo& rci) override;

private:
    float m_vCurve { 1 };
    float m_hCurve { 1 };
};

// x to the power e keeping the sign of x: x^e for x > 0 or a whole e, else -(-x)^e.
float signedPower(float x, float e);
// The exponent the drawing uses: one whose whole part is even is moved by 1e-6 (up for the
// latitude's, down for the longitude's) so that negative terms keep their sign.
float drawnExponent(float exponent, bool upward);

} // namespace engine
