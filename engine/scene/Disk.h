/*
 * Declares a quadric whose radii, angles and counts are plain fields, read afresh by both drawing
 * and hit testing. The angle and radius setters pass any value to setShape(), while the two count
 * setters check the range first.
 */
#pragma once
// A flat disk, ring or sector in the local XY plane, facing +Z.

#include "engine/scene/QuadricObject.h"

namespace engine {

class Disk : public QuadricObject {
public:
    explicit Disk(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Degrees, counted as the quadric routines count them.
    float startAngle() const { return m_startAngle; }
    void setStartAngle(float value) { setShape(m_startAngle, value); }
    float sweepAngle() const { return m_sweepAngle; }
    void setSweepAngle(float value) { setShape(m_sweepAngle, value); }
    float outerRadius() const { return m_outerRadius; }
    void setOuterRadius(float value) { setShape(m_outerRadius, value); }
    float innerRadius() const { return m_innerRadius; }
    void setInnerRadius(float value) { setShape(m_innerRadius, value); }
    // Counts outside 1..maxSubdivisions are ignored.
    int slices() const { return m_slices; }
    void setSlices(int value);
    int loops() const { return m_loops; }
    void setLoops(int value);

    void assign(const tk::Persistent& source) override;
    // Half extents, with zero thickness along z.
    Vector4f axisAlignedDimensionsUnscaled() const override;
    bool rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint = nullptr,
        Vector4f* intersectNormal = nullptr) const override;
    void buildList(RenderContextInfo& rci) override;

private:
    float m_startAngle { 0 };
    // From 360 upwards the hit test skips the angle check; at 0 or below it reports no hit.
    float m_sweepAngle { 360 };
    float m_outerRadius { 0.5f };
    // At 0 the disk has no hole. Nothing keeps this below the outer radius; if its magnitude is
    // larger, no point can pass the hit test.
    float m_innerRadius { 0 };
    int m_slices { 16 };
    int m_loops { 2 };
};

} // namespace engine
