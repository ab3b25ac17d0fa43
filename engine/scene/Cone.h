#pragma once
// A cone standing on the local Y axis: its base disk at y = -height/2, its apex at +height/2.

#include "engine/scene/CylinderBase.h"

namespace engine {

enum class ConePart { Sides, Bottom };
using ConeParts = tk::FlagSet<ConePart>;

class Cone : public CylinderBase {
public:
    explicit Cone(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    ConeParts parts() const { return m_parts; }
    void setParts(ConeParts value) { setShape(m_parts, value); }
    float topRadius() const override { return 0; }

    void assign(const tk::Persistent& source) override;
    Vector4f axisAlignedDimensionsUnscaled() const override;
    bool rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint = nullptr,
        Vector4f* intersectNormal = nullptr) const override;
    void buildList(RenderContextInfo& rci) override;

private:
    ConeParts m_parts { ConePart::Sides, ConePart::Bottom };
};

} // namespace engine
