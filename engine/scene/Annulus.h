#pragma once
// A thick tube along the local Y axis: a cylinder with a cylindrical hole, with its outer
// and inner walls and its two ring-shaped ends, drawn with quadrics.

#include "engine/scene/CylinderBase.h"

namespace engine {

enum class AnnulusPart { InnerSides, OuterSides, Bottom, Top };
using AnnulusParts = tk::FlagSet<AnnulusPart>;

class Annulus : public CylinderBase {
public:
    explicit Annulus(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    AnnulusParts parts() const { return m_parts; }
    void setParts(AnnulusParts value) { setShape(m_parts, value); }
    float bottomInnerRadius() const { return m_bottomInnerRadius; }
    void setBottomInnerRadius(float value) { setShape(m_bottomInnerRadius, value); }
    float topInnerRadius() const { return m_topInnerRadius; }
    void setTopInnerRadius(float value) { setShape(m_topInnerRadius, value); }
    float topRadius() const override { return m_topRadius; }
    void setTopRadius(float value) { setShape(m_topRadius, value); }

    void assign(const tk::Persistent& source) override;
    Vector4f axisAlignedDimensionsUnscaled() const override;
    // Tested as a straight tube of the top radii, centred on the origin: a hit on a ring
    // end reports that end's outward normal, a wall hit the normal pointing away from the
    // wall into the space it faces (out of the outer wall, into the hole from the inner).
    bool rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint = nullptr,
        Vector4f* intersectNormal = nullptr) const override;
    void buildList(RenderContextInfo& rci) override;

private:
    AnnulusParts m_parts { AnnulusPart::InnerSides, AnnulusPart::OuterSides, AnnulusPart::Bottom, AnnulusPart::Top };
    float m_bottomInnerRadius { 0.3f };
    float m_topInnerRadius { 0.3f };
    float m_topRadius { 0.5f };
};

} // namespace engine
