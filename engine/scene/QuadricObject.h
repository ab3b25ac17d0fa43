#pragma once
// The base of the objects whose surfaces are quadrics: how their normals are generated and
// which way they point.

#include "engine/scene/CustomSceneObject.h"
#include "engine/scene/Quadric.h"

namespace engine {

class QuadricObject : public SceneObject {
public:
    explicit QuadricObject(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    NormalSmoothing normals() const { return m_normals; }
    void setNormals(NormalSmoothing value);
    NormalDirection normalDirection() const { return m_normalDirection; }
    void setNormalDirection(NormalDirection value);

    void assign(const tk::Persistent& source) override;

protected:
    // A ray in local coordinates, as a point (w 1) and a direction (w 0).
    struct LocalRay {
        Vector4f start;
        Vector4f direction;
    };
    LocalRay rayToLocal(const Vector4f& rayStart, const Vector4f& rayVector) const;
    // A quadric set up with this object's normals and orientation, for one drawing.
    Quadric makeQuadric() const { return Quadric(m_normals, m_normalDirection); }
    // Stores a shape value and reports a structure change when it differs.
    template <typename T>
    void setShape(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        structureChanged();
    }

private:
    NormalSmoothing m_normals { NormalSmoothing::Smooth };
    NormalDirection m_normalDirection { NormalDirection::Outside };
};

} // namespace engine
