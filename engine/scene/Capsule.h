#pragma once
// A cylinder along the local Z axis closed by two hemispheres, drawn with its own
// vertices. The drawing, the ray cast, the extents and align() all take the capsule's axis
// as local Z and its rounded ends as part of it: Height is the length of the cylindrical
// part, and the alignment puts the middle, the top end (+Z) or the bottom end of that part
// at the origin. The parts say which of the wall and the two rounded ends exist.

#include "engine/scene/Cylinder.h"
#include "engine/scene/ShapeSetter.h"

namespace engine {

class Capsule : public SceneObject {
public:
    explicit Capsule(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    CylinderParts parts() const { return m_parts; }
    void setParts(CylinderParts value) { setShapeValue(*this, m_parts, value); }
    float radius() const { return m_radius; }
    void setRadius(float value) { setShapeValue(*this, m_radius, value); }
    // Slices x stacks vertices go around, and each rounded end is slices bands of them: a
    // count outside 1..maxCount is ignored, which holds an end to about a million vertex
    // pairs, as many as the finest sphere draws.
    static constexpr int maxCount = 100;
    int slices() const { return m_slices; }
    void setSlices(int value);
    int stacks() const { return m_stacks; }
    void setStacks(int value);
    float height() const { return m_height; }
    void setHeight(float value) { setShapeValue(*this, m_height, value); }
    CylinderAlignment alignment() const { return m_alignment; }
    void setAlignment(CylinderAlignment value) { setShapeValue(*this, m_alignment, value); }

    // Runs the capsule's axis from one absolute point to the other, centred, its height
    // their distance.
    void align(const Vector4f& startPoint, const Vector4f& endPoint);
    void align(const Vector3f& startPoint, const Vector3f& endPoint);
    void align(const BaseSceneObject& startObject, const BaseSceneObject& endObject);

    void assign(const tk::Persistent& source) override;
    // Half sizes about the origin that hold the whole capsule, rounded ends included,
    // wherever the alignment puts it.
    Vector4f axisAlignedDimensionsUnscaled() const override;
    // The nearest hit in front of the ray on the wall or a rounded end present.
    bool rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint = nullptr,
        Vector4f* intersectNormal = nullptr) const override;
    void buildList(RenderContextInfo& rci) override;

private:
    // The local z of the cylindrical part's middle.
    float centreZ() const;

    CylinderParts m_parts { CylinderPart::Sides, CylinderPart::Bottom, CylinderPart::Top };
    float m_radius { 0.5f };
    int m_slices { 4 };
    int m_stacks { 4 };
    float m_height { 1 };
    CylinderAlignment m_alignment { CylinderAlignment::Center };
};

} // namespace engine
