#pragma once
// A free form placed by a 3DS transform of its own: two axis-angle rotations (angle in W,
// radians) and a scale, applied before its meshes, which are drawn under a reference
// matrix. The rotation and scale stay in effect for its children, and each such free form
// accumulates them with those of its 3DS free-form parents for its dimensions. It keeps its
// mesh objects in its stored form (property "MeshObjectsData": the reference matrix, the
// two rotations and the scale as raw singles, then the mesh objects).

#include "engine/core/objects/Coordinates.h"
#include "engine/meshes/FreeForm.h"

#include <memory>

namespace engine {

class File3DSFreeForm : public FreeForm {
public:
    explicit File3DSFreeForm(tk::Component* owner = nullptr);
    ~File3DSFreeForm() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    Coordinates4& sRot3DS() const { return *m_sRot3DS; }
    void setSRot3DS(const Coordinates4& value) { m_sRot3DS->setVector(value.asVector()); }
    Coordinates4& rot3DS() const { return *m_rot3DS; }
    void setRot3DS(const Coordinates4& value) { m_rot3DS->setVector(value.asVector()); }
    Coordinates4& scale3DS() const { return *m_scale3DS; }
    void setScale3DS(const Coordinates4& value) { m_scale3DS->setVector(value.asVector()); }
    const Matrix4f& referenceMatrix() const { return m_refMat; }
    void setReferenceMatrix(const Matrix4f& matrix) { m_refMat = matrix; }
    // The rotation and the scale made of the coordinates.
    const Matrix4f& transformMatrix() const { return m_transfMat; }
    const Matrix4f& scaleMatrix() const { return m_scaleMat; }
    // This object's and its 3DS free-form ancestors' transform, as of the last drawing; zero
    // before the first.
    const Matrix4f& parentMatrix() const { return m_parentMatrix; }

    void coordinateChanged(CustomCoordinates* sender) override;
    void buildList(RenderContextInfo& rci) override;
    Vector4f axisAlignedDimensionsUnscaled() const override;
    Vector4f barycenterAbsolutePosition() const override;
    void defineProperties(tk::Filer& filer) override;

private:
    // The mesh objects' extents carried by the reference and parent matrices (all eight
    // corners).
    Aabb placedExtents() const;
    void writeData(tk::Stream& stream) const;
    void readData(tk::Stream& stream);

    Matrix4f m_transfMat { Matrix4f::identity() };
    Matrix4f m_scaleMat { Matrix4f::identity() };
    Matrix4f m_parentMatrix { Matrix4f::zero() };
    Matrix4f m_refMat { Matrix4f::identity() };
    std::unique_ptr<Coordinates4> m_sRot3DS;
    std::unique_ptr<Coordinates4> m_rot3DS;
    std::unique_ptr<Coordinates4> m_scale3DS;
};

// The rotation of the turn about axis1 by angle1 (W) composed with the turn about axis2 by
// angle2, orthonormalised; an axis of length 0 turns nothing.
Matrix4f composeAxisAngleRotations(const Vector4f& first, const Vector4f& second);

} // namespace engine
