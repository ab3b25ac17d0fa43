/*
 * Draws a free form under its 3DS rotation, scale and reference matrix, and measures it in the
 * same terms. A change of the coordinates rebuilds the rotation and scale matrices; drawing
 * multiplies them into the GL matrix and records the accumulated parent matrix. Dimensions and
 * barycenter read that record, so they reflect the last drawing, not later changes to the
 * coordinates. Streams hold the coordinates and the reference matrix, not the matrices derived
 * from them.
 */
#include "engine/formats3ds/import/File3DSFreeForm.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/math/BoundingBox.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/QuaternionGeometry.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/formats3ds/import/MeshObjectsData.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Filer.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Stream.h"

#include <cmath>

namespace engine {

namespace {

// Gives (axis * sin(angle / 2) / length, cos(angle / 2)), so the axis need not have unit length:
// axis (0, 0, 2) with angle pi gives k = 0.5, imaginary part (0, 0, 1) and real part 0.
Quaternion axisAngleQuaternion(const Vector4f& axisAngle)
{
    const float length = vectorLength(axisAngle.xyz());
    // Written as a negation so that a NaN length also ends in the identity.
    if (!(length > 0))
        return Quaternion::identity();
    const float half = axisAngle.w / 2;
    const float k = std::sin(half) / length;
    return { { axisAngle.x * k, axisAngle.y * k, axisAngle.z * k }, std::cos(half) };
}

// A quarter turn about Z (z and w both the root of 0.5) has the first row (0, -1, 0, 0).
// multMatrixf takes that row as the image of the X axis, so a positive angle turns clockwise seen
// from +Z. Swapping the signs would reverse every turn.
Matrix4f rotationOfQuaternion(const Quaternion& q)
{
    const float x = q.imagPart.x, y = q.imagPart.y, z = q.imagPart.z, w = q.realPart;
    return { { 1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * z * w, 2 * x * z + 2 * y * w, 0 },
        { 2 * x * y + 2 * z * w, 1 - 2 * z * z - 2 * x * x, 2 * y * z - 2 * x * w, 0 },
        { 2 * x * z - 2 * y * w, 2 * y * z + 2 * x * w, 1 - 2 * y * y - 2 * x * x, 0 }, { 0, 0, 0, 1 } };
}

} // namespace

Matrix4f composeAxisAngleRotations(const Vector4f& first, const Vector4f& second)
{
    Quaternion q = multiplyQuaternions(axisAngleQuaternion(first), axisAngleQuaternion(second));
    // The matrix formula holds only for a unit quaternion, so rounding in the product is removed
    // first.
    normalizeInPlace(q);
    Matrix4f matrix = rotationOfQuaternion(q);
    orthonormalizeMatrixInPlace(matrix);
    return matrix;
}

File3DSFreeForm::File3DSFreeForm(tk::Component* owner)
    : FreeForm(owner)
    , m_sRot3DS(std::make_unique<Coordinates4>(this, Vector4f { 1, 0, 0, 0 }, CoordinatesStyle::Vector))
    , m_rot3DS(std::make_unique<Coordinates4>(this, Vector4f { 1, 0, 0, 0 }, CoordinatesStyle::Vector))
    , m_scale3DS(std::make_unique<Coordinates4>(this, Vector4f { 1, 1, 1, 0 }, CoordinatesStyle::Vector))
{
    // Direct drawing matters because buildList also computes m_parentMatrix on the CPU, which
    // replaying a display list would not do.
    setObjectStyle({ ObjectStyle::DirectDraw });
}

File3DSFreeForm::~File3DSFreeForm() = default;

const tk::ClassInfo& File3DSFreeForm::staticClassInfo()
{
    using C = File3DSFreeForm;
    static const tk::ClassInfo info("TGLFile3DSFreeForm", &FreeForm::staticClassInfo(),
        {
            tk::objectProperty<C>("S_Rot3DS", [](const C& c) { return &c.sRot3DS(); }),
            tk::objectProperty<C>("Rot3DS", [](const C& c) { return &c.rot3DS(); }),
            tk::objectProperty<C>("Scale3DS", [](const C& c) { return &c.scale3DS(); }),
        },
        ownedFactoryOf<C>());
    return info;
}

void File3DSFreeForm::coordinateChanged(CustomCoordinates* sender)
{
    FreeForm::coordinateChanged(sender);
    // The scale is created last, so once it exists both rotations do too.
    if (!m_scale3DS || !dynamic_cast<Coordinates4*>(sender))
        return;
    m_transfMat = composeAxisAngleRotations(m_sRot3DS->asVector(), m_rot3DS->asVector());
    m_scaleMat = createScaleMatrix(m_scale3DS->asAffineVector());
}

void File3DSFreeForm::buildList(RenderContextInfo& rci)
{
    EntryPoints& gl = currentGl();
    gl.multMatrixf(&m_transfMat.x.x);
    gl.multMatrixf(&m_scaleMat.x.x);
    // Pushed only after the rotation and scale, so popMatrix removes the reference matrix and
    // leaves those two for the children. GL applies the last matrix first: a vertex passes through
    // the reference, then the scale, then the rotation.
    gl.pushMatrix();
    gl.multMatrixf(&m_refMat.x.x);
    FreeForm::buildList(rci);
    gl.popMatrix();
    const auto* parent3DS = dynamic_cast<const File3DSFreeForm*>(parent());
    // The chain starts from the parent's own accumulated matrix, which must already be up to date,
    // so the parent has to be drawn before its children. Under a parent of another class it starts
    // at identity.
    m_parentMatrix = parent3DS ? parent3DS->m_parentMatrix : Matrix4f::identity();
    m_parentMatrix = multiplyMatrices(m_scaleMat, m_parentMatrix);
    m_parentMatrix = multiplyMatrices(m_transfMat, m_parentMatrix);
}

Aabb File3DSFreeForm::placedExtents() const
{
    Aabb box;
    meshObjects().getExtents(box.min, box.max);
    // A minimum that is infinite or at least 1e30 is not a real corner and is left untransformed.
    // Before the first drawing the parent matrix is zero, which collapses a real box to the
    // origin.
    if (!std::isinf(box.min.x) && box.min.x < 1e30f)
        transformAabb(box, multiplyMatrices(m_refMat, m_parentMatrix));
    return box;
}

Vector4f File3DSFreeForm::axisAlignedDimensionsUnscaled() const
{
    const Aabb box = placedExtents();
    // These are half sizes: a box from -1 to 3 along X gives 2 here, and its centre is 1.
    const Vector3f half = (box.max - box.min) * 0.5f;
    return { half.x, half.y, half.z, 0 };
}

Vector4f File3DSFreeForm::barycenterAbsolutePosition() const
{
    const Aabb box = placedExtents();
    const Vector3f centre = (box.max + box.min) * 0.5f;
    // W is 1 because the centre is a point and must take part in translation.
    return localToAbsolute(Vector4f { centre.x, centre.y, centre.z, 1 });
}

void File3DSFreeForm::defineProperties(tk::Filer& filer)
{
    filer.defineBinaryProperty(
        "MeshObjectsData", [this](tk::Stream& stream) { readData(stream); },
        [this](tk::Stream& stream) { writeData(stream); }, true);
}

void File3DSFreeForm::writeData(tk::Stream& stream) const
{
    // The fixed part is 64 bytes of matrix and three vectors of 16, 112 in all, before the mesh
    // objects. readData takes them in the same order.
    stream.writeBuffer(&m_refMat, sizeof(m_refMat));
    for (const Coordinates4* coordinates : { m_sRot3DS.get(), m_rot3DS.get(), m_scale3DS.get() })
        stream.writeBuffer(&coordinates->asVector(), sizeof(Vector4f));
    writeMeshObjectsData(meshObjects(), stream);
}

void File3DSFreeForm::readData(tk::Stream& stream)
{
    Matrix4f reference;
    stream.readBuffer(&reference, sizeof(reference));
    Vector4f stored[3];
    stream.readBuffer(stored, sizeof(stored));
    readMeshObjectsData(meshObjects(), stream);
    // Stored only after everything has been read, so a failing stream leaves the placement as it
    // was. The rotation and scale matrices follow from these vectors through coordinateChanged.
    m_refMat = reference;
    m_sRot3DS->setVector(stored[0]);
    m_rot3DS->setVector(stored[1]);
    m_scale3DS->setVector(stored[2]);
}

} // namespace engine
