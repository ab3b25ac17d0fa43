#pragma once
// The common base of the solids of revolution about the local Y axis: cone, cylinder and
// the arrows. It holds the bottom radius, the height and the tessellation counts, and builds
// the silhouette of a truncated cone between its bottom and top radii.

#include "engine/scene/QuadricObject.h"

namespace engine {

class CylinderBase : public QuadricObject {
public:
    explicit CylinderBase(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    float bottomRadius() const { return m_bottomRadius; }
    void setBottomRadius(float value) { setShape(m_bottomRadius, value); }
    float height() const { return m_height; }
    void setHeight(float value) { setShape(m_height, value); }
    // Counts outside 1..maxSubdivisions are ignored.
    int slices() const { return m_slices; }
    void setSlices(int value);
    int stacks() const { return m_stacks; }
    void setStacks(int value);
    int loops() const { return m_loops; }
    void setLoops(int value);
    // The radius at the top end.
    virtual float topRadius() const { return m_bottomRadius; }

    void assign(const tk::Persistent& source) override;
    // Built from at least five segments, whatever the slice count.
    std::unique_ptr<Silhouette> generateSilhouette(const SilhouetteParameters& parameters) const override;

private:
    float m_bottomRadius { 0.5f };
    int m_slices { 16 };
    int m_stacks { 4 };
    int m_loops { 1 };
    float m_height { 1 };
};

} // namespace engine
