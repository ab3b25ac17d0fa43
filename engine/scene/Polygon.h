#pragma once
// A filled planar polygon through the nodes (concave or self-intersecting ones included),
// its outline straight or a spline, seen from the side its first three nodes' normal
// points to, from the other side, or both.

#include "engine/scene/PolygonBase.h"

namespace engine {

enum class PolygonPart { Top, Bottom };
using PolygonParts = tk::FlagSet<PolygonPart>;

class Polygon : public PolygonBase {
public:
    explicit Polygon(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    PolygonParts parts() const { return m_parts; }
    void setParts(PolygonParts value) { setShapeValue(*this, m_parts, value); }

    void assign(const tk::Persistent& source) override;
    // Nothing with fewer than three nodes; no normal when the first three are collinear.
    void buildList(RenderContextInfo& rci) override;

private:
    PolygonParts m_parts { PolygonPart::Top, PolygonPart::Bottom };
};

} // namespace engine
