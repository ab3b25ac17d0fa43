#pragma once
// An arrow bent along a circular arc in the local XY plane around the origin, with angles
// measured from +X towards -Y: a tube from the start angle to the stop angle and a cone-shaped
// head at either end. Its vertices are computed once and kept until the shape changes.

#include "engine/scene/ArrowLine.h"
#include "engine/scene/VertexAttributes.h"

#include <vector>

namespace engine {

enum class ArrowArcPart { Arc, TopArrow, BottomArrow };
using ArrowArcParts = tk::FlagSet<ArrowArcPart>;

class ArrowArc : public ArrowBase {
public:
    using Vertex = MeshVertex;
    using Mesh = std::vector<std::vector<Vertex>>;

    explicit ArrowArc(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    float arcRadius() const { return m_arcRadius; }
    void setArcRadius(float value) { setShape(m_arcRadius, value); }
    // Degrees.
    float startAngle() const { return m_startAngle; }
    void setStartAngle(float value) { setShape(m_startAngle, value); }
    float stopAngle() const { return m_stopAngle; }
    void setStopAngle(float value) { setShape(m_stopAngle, value); }
    ArrowArcParts parts() const { return m_parts; }
    void setParts(ArrowArcParts value) { setShape(m_parts, value); }

    // The cached vertices: the tube's rings, then the rows of the bottom end and of the top
    // end; empty until the next drawing after a change.
    const Mesh& mesh() const { return m_mesh; }

    // Every shape change, the inherited counts and radii included, empties the cached mesh,
    // so that a drawing never walks old rows with new counts.
    void structureChanged() override;
    void assign(const tk::Persistent& source) override;
    void buildList(RenderContextInfo& rci) override;

private:
    void buildMesh();

    float m_arcRadius { 0.5f };
    float m_startAngle { 0 };
    float m_stopAngle { 360 };
    ArrowArcParts m_parts { ArrowArcPart::Arc, ArrowArcPart::TopArrow };
    Mesh m_mesh;
};

} // namespace engine
