#pragma once
// A cylinder, or truncated cone, along the local Y axis, with optional end disks. The
// alignment puts its centre, its top or its bottom at the origin.

#include "engine/scene/CylinderBase.h"

namespace engine {

enum class CylinderPart { Sides, Bottom, Top };
using CylinderParts = tk::FlagSet<CylinderPart>;
enum class CylinderAlignment { Center, Top, Bottom };

class Cylinder : public CylinderBase {
public:
    explicit Cylinder(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    CylinderParts parts() const { return m_parts; }
    void setParts(CylinderParts value) { setShape(m_parts, value); }
    float topRadius() const override { return m_topRadius; }
    void setTopRadius(float value) { setShape(m_topRadius, value); }
    CylinderAlignment alignment() const { return m_alignment; }
    void setAlignment(CylinderAlignment value) { setShape(m_alignment, value); }

    // Places the cylinder between two absolute points, centred, its height their distance.
    void align(const Vector4f& startPoint, const Vector4f& endPoint);
    void align(const Vector3f& startPoint, const Vector3f& endPoint);
    void align(const BaseSceneObject& startObject, const BaseSceneObject& endObject);

    void assign(const tk::Persistent& source) override;
    Vector4f axisAlignedDimensionsUnscaled() const override;
    // Tested as a straight cylinder of the top radius; the nearest of the cap and wall hits
    // in front of the ray is reported.
    bool rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint = nullptr,
        Vector4f* intersectNormal = nullptr) const override;
    void buildList(RenderContextInfo& rci) override;

private:
    CylinderParts m_parts { CylinderPart::Sides, CylinderPart::Bottom, CylinderPart::Top };
    float m_topRadius { 0.5f };
    CylinderAlignment m_alignment { CylinderAlignment::Center };
};

} // namespace engine
