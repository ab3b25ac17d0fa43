/*
 * Turns the positions and angles or quaternions of a pose into local matrices, converts between
 * the two rotation forms, and streams poses and lists of them. The matrices are built on the first
 * request and then served from a cache, which reading a frame drops but converting it or changing
 * its mode does not. A frame and its list know each other: a frame leaves its list when destroyed,
 * so the list cuts that link before it frees its frames. Converting a whole list can also switch
 * each frame to the form just filled.
 */
#include "engine/meshes/SkeletonFrame.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/QuaternionGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

#include <cmath>

namespace engine {

namespace {

// Rotation about X, then Y, then Z; with `skipZeroAngles` an angle of exactly 0 adds no
// factor (the cached local matrices are built that way, the conversions always multiply).
Matrix4f eulerRotation(const Vector3f& angles, bool skipZeroAngles)
{
    // Vectors are rows here, so the factor multiplied on the right acts later. When all three
    // angles are skipped, the result is exactly the identity.
    Matrix4f m = Matrix4f::identity();
    if (!skipZeroAngles || angles.x != 0)
        m = createRotationMatrixX(std::sin(angles.x), std::cos(angles.x));
    if (!skipZeroAngles || angles.y != 0)
        m = multiplyMatrices(m, createRotationMatrixY(std::sin(angles.y), std::cos(angles.y)));
    if (!skipZeroAngles || angles.z != 0)
        m = multiplyMatrices(m, createRotationMatrixZ(std::sin(angles.z), std::cos(angles.z)));
    return m;
}

} // namespace

const tk::ClassInfo& SkeletonFrame::staticClassInfo()
{
    // Built on the first call, which also makes the parent class's info first, whatever the order
    // of static initialisation.
    static const tk::ClassInfo info("TGLSkeletonFrame", &PersistentObject::staticClassInfo(), {},
        factoryOf<SkeletonFrame>());
    return info;
}

SkeletonFrame::SkeletonFrame(SkeletonFrameList* owner)
    : m_owner(owner)
{
    if (m_owner)
        m_owner->add(this);
}

SkeletonFrame::~SkeletonFrame()
{
    // The owner is null for a free frame and for one whose list is being cleaned, so neither calls
    // back into a list.
    if (m_owner)
        m_owner->remove(this);
}

const std::vector<Matrix4f>& SkeletonFrame::localMatrixList() const
{
    // The returned reference points into the cache and ends with the next flushLocalMatrixList()
    // or readFromFiler().
    if (m_localMatrices)
        return *m_localMatrices;
    std::vector<Matrix4f> matrices;
    const bool byQuaternion = m_transformMode == SkeletonFrameTransform::Quaternion;
    // The active rotation form sets the number of matrices, not the positions: three rotations
    // with two positions give three matrices, the third without translation.
    const int count = byQuaternion ? m_quaternion.count() : m_rotation.count();
    matrices.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Matrix4f m;
        if (byQuaternion) {
            // Normalizes a copy, so the stored quaternion keeps its values.
            Quaternion q = m_quaternion.get(i);
            normalizeInPlace(q);
            m = convertQuaternionToMatrix(q);
        } else {
            m = eulerRotation(m_rotation.get(i), true);
        }
        const Vector3f translation = i < m_position.count() ? m_position.get(i) : Vector3f::null();
        // Row W holds the translation; the rotation built above leaves it free to be set.
        m.w = toPoint(translation);
        matrices.push_back(m);
    }
    m_localMatrices = std::move(matrices);
    return *m_localMatrices;
}

void SkeletonFrame::convertQuaternionsToRotations(bool keepQuaternions)
{
    m_rotation.clear();
    for (int i = 0; i < m_quaternion.count(); ++i) {
        const auto parts = decomposeMatrix(convertQuaternionToMatrix(m_quaternion.get(i)));
        // A matrix that does not decompose still adds an entry, so that index i goes on meaning
        // the same bone in each list.
        m_rotation.add(parts ? parts->rotation : Vector3f::null());
    }
    if (!keepQuaternions)
        m_quaternion.clear();
}

void SkeletonFrame::convertRotationsToQuaternions(bool keepRotations)
{
    m_quaternion.clear();
    // Converts the angles whatever the transform mode is. The mode and the cached matrices stay as
    // they are, so a caller who wants new matrices must flush them.
    for (int i = 0; i < m_rotation.count(); ++i)
        m_quaternion.add(convertMatrixToQuaternion(eulerRotation(m_rotation.get(i), false)));
    if (!keepRotations)
        m_rotation.clear();
}

void SkeletonFrame::writeToFiler(VirtualWriter& writer) const
{
    PersistentObject::writeToFiler(writer);
    writer.writeInteger(1);
    writer.writeString(m_name);
    m_position.writeToFiler(writer);
    m_rotation.writeToFiler(writer);
    m_quaternion.writeToFiler(writer);
    writer.writeInteger(static_cast<int>(m_transformMode));
}

void SkeletonFrame::readFromFiler(VirtualReader& reader)
{
    PersistentObject::readFromFiler(reader);
    const int version = reader.readInteger();
    if (version != 0 && version != 1)
        raiseUnknownArchiveVersion(reader, version);
    m_name = reader.readString();
    m_position.readFromFiler(reader);
    m_rotation.readFromFiler(reader);
    // A version 0 stream ends after the rotations, so nothing more may be read from it.
    if (version == 1) {
        m_quaternion.readFromFiler(reader);
        const int mode = reader.readInteger();
        // Checked before the cast, since 0 and 1 are the modes that have an enumerator.
        if (mode != 0 && mode != 1)
            reader.error("Unknown skeleton frame transform mode " + std::to_string(mode));
        m_transformMode = static_cast<SkeletonFrameTransform>(mode);
    }
    // Matrices cached before the read belong to the old lists.
    flushLocalMatrixList();
}

// --- SkeletonFrameList ---

const tk::ClassInfo& SkeletonFrameList::staticClassInfo()
{
    static const tk::ClassInfo info("TGLSkeletonFrameList", &PersistentObjectList::staticClassInfo(), {},
        factoryOf<SkeletonFrameList>());
    return info;
}

SkeletonFrameList::~SkeletonFrameList()
{
    // Called here because the base destructor can no longer reach this class's override, which
    // detaches the frames first.
    clean();
}

SkeletonFrame& SkeletonFrameList::checkedFrame(int index) const
{
    // The range test comes first, as frame() does not check its index.
    if (index < 0 || index >= count() || !frame(index))
        throw tk::listIndexError(index);
    return *frame(index);
}

void SkeletonFrameList::convertQuaternionsToRotations(bool keepQuaternions, bool setTransformMode)
{
    for (int i = 0; i < count(); ++i) {
        frame(i)->convertQuaternionsToRotations(keepQuaternions);
        // The mode changes after the conversion, so it names a list that is already filled.
        if (setTransformMode)
            frame(i)->setTransformMode(SkeletonFrameTransform::Rotation);
    }
}

void SkeletonFrameList::convertRotationsToQuaternions(bool keepRotations, bool setTransformMode)
{
    for (int i = 0; i < count(); ++i) {
        frame(i)->convertRotationsToQuaternions(keepRotations);
        if (setTransformMode)
            frame(i)->setTransformMode(SkeletonFrameTransform::Quaternion);
    }
}

void SkeletonFrameList::clean()
{
    // Without this, each frame's destructor would call remove() on the list while the list is busy
    // freeing its items. Empty entries are skipped.
    for (int i = 0; i < count(); ++i)
        if (SkeletonFrame* f = frame(i))
            f->m_owner = nullptr;
    PersistentObjectList::clean();
}

void SkeletonFrameList::takeFramesFrom(SkeletonFrameList& other)
{
    for (int i = 0; i < other.count(); ++i) {
        // The new owner is set so that the frame's destructor will later leave this list and not
        // the old one.
        other.frame(i)->m_owner = this;
        add(other.frame(i));
    }
    // Empties the other list with clear() and not clean(), because the frames now belong to this
    // list and must live on.
    other.clear();
}

void SkeletonFrameList::afterObjectCreatedByReader(PersistentObject* object)
{
    // A frame created without an owner argument has none yet; with it set, the frame's destructor
    // will take it out of this list.
    createdItem<SkeletonFrame>(object, "skeleton frame").m_owner = this;
}

void SkeletonFrameList::readFromFiler(VirtualReader& reader)
{
    readCompleteItems(reader, "skeleton frame");
}

} // namespace engine
