#pragma once
// A ring about the local Z axis, or a sector of one from the start to the stop angle
// (degrees, from +X towards -Y), closed by a disk at either end. Its vertices are computed
// once and kept until the shape changes.

#include "engine/scene/CustomSceneObject.h"
#include "engine/scene/VertexAttributes.h"

#include <vector>

namespace engine {

enum class TorusPart { Sides, StartDisk, StopDisk };
using TorusParts = tk::FlagSet<TorusPart>;

class Torus : public SceneObject {
public:
    using Mesh = std::vector<std::vector<MeshVertex>>;

    explicit Torus(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    TorusParts parts() const { return m_parts; }
    void setParts(TorusParts value);
    // Below 2 (rings) or 3 (sides) stores that minimum; above maxSubdivisions is ignored.
    int rings() const { return m_rings; }
    void setRings(int value);
    int sides() const { return m_sides; }
    void setSides(int value);
    float startAngle() const { return m_startAngle; }
    void setStartAngle(float value);
    float stopAngle() const { return m_stopAngle; }
    void setStopAngle(float value);
    float minorRadius() const { return m_minorRadius; }
    void setMinorRadius(float value);
    float majorRadius() const { return m_majorRadius; }
    void setMajorRadius(float value);

    // The cached vertices, empty until the next drawing after a change: rings + 1 rows of
    // sides + 1 vertices when the sides are drawn, then a row for the start disk and one for
    // the stop disk when they are, each of sides + 1 rim vertices followed by its centre.
    const Mesh& mesh() const { return m_mesh; }

    // Empties the cached mesh.
    void structureChanged() override;
    void assign(const tk::Persistent& source) override;
    Vector4f axisAlignedDimensionsUnscaled() const override;
    // The whole ring, whatever the angles and parts.
    bool rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint = nullptr,
        Vector4f* intersectNormal = nullptr) const override;
    void buildList(RenderContextInfo& rci) override;

private:
    void buildMesh();

    TorusParts m_parts { TorusPart::Sides, TorusPart::StartDisk, TorusPart::StopDisk };
    int m_rings { 25 };
    int m_sides { 15 };
    float m_startAngle { 0 };
    float m_stopAngle { 360 };
    float m_minorRadius { 0.1f };
    float m_majorRadius { 0.4f };
    Mesh m_mesh;
};

} // namespace engine
