#pragma once
// A box centred on the origin: up to six textured quads with normals (and tangent and
// binormal attributes for a shader program), facing outwards or inwards. Its size is
// stored as the binary property "CubeSize" (three floats) when it is not (1, 1, 1).

#include "engine/scene/CustomSceneObject.h"
#include "engine/scene/Quadric.h"
#include "engine/scene/ShapeSetter.h"

namespace engine {

enum class CubePart { Top, Bottom, Front, Back, Left, Right };
using CubeParts = tk::FlagSet<CubePart>;

class Cube : public SceneObject {
public:
    explicit Cube(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    const Vector3f& cubeSize() const { return m_cubeSize; }
    float cubeWidth() const { return m_cubeSize.x; }
    void setCubeWidth(float value) { setShapeValue(*this, m_cubeSize.x, value); }
    float cubeHeight() const { return m_cubeSize.y; }
    void setCubeHeight(float value) { setShapeValue(*this, m_cubeSize.y, value); }
    float cubeDepth() const { return m_cubeSize.z; }
    void setCubeDepth(float value) { setShapeValue(*this, m_cubeSize.z, value); }
    CubeParts parts() const { return m_parts; }
    void setParts(CubeParts value) { setShapeValue(*this, m_parts, value); }
    NormalDirection normalDirection() const { return m_normalDirection; }
    void setNormalDirection(NormalDirection value) { setShapeValue(*this, m_normalDirection, value); }

    void assign(const tk::Persistent& source) override;
    void defineProperties(tk::Filer& filer) override;
    Vector4f axisAlignedDimensionsUnscaled() const override;
    // Entering through a face present or not (the box is solid); a ray that starts inside
    // hits nothing. Faces count within 0.0001 of their edges.
    bool rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint = nullptr,
        Vector4f* intersectNormal = nullptr) const override;
    // From the faces present, two triangles each.
    std::unique_ptr<Silhouette> generateSilhouette(const SilhouetteParameters& parameters) const override;
    void buildList(RenderContextInfo& rci) override;

private:
    Vector3f m_cubeSize { 1, 1, 1 };
    CubeParts m_parts { CubePart::Top, CubePart::Bottom, CubePart::Front, CubePart::Back, CubePart::Left,
        CubePart::Right };
    NormalDirection m_normalDirection { NormalDirection::Outside };
};

} // namespace engine
