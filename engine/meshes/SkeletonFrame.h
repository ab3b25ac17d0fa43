#pragma once
// One pose of a skeleton: for every bone ID i, the bone's local translation Position[i] and
// its local rotation, either as angles about X, Y and Z in radians (Rotation[i]) or as a
// quaternion (Quaternion[i]), as the transform mode says. The local matrices are built from
// them on first use and kept until the frame is read again or the cache is flushed.
//
// Stream form: archive version 1, the name, the positions, the rotations, the quaternions and
// the transform mode (an integer). Version 0 has neither quaternions nor a mode.

#include "engine/core/math/Matrix.h"
#include "engine/core/objects/AffineVectorList.h"
#include "engine/core/objects/PersistentObjectList.h"
#include "engine/core/objects/QuaternionList.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class SkeletonFrameList;

enum class SkeletonFrameTransform { Rotation, Quaternion };

class SkeletonFrame : public PersistentObject {
public:
    SkeletonFrame() = default;
    // Appended to `owner` when it is not null.
    explicit SkeletonFrame(SkeletonFrameList* owner);
    ~SkeletonFrame() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    SkeletonFrameList* ownerList() const { return m_owner; }
    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    AffineVectorList& position() { return m_position; }
    const AffineVectorList& position() const { return m_position; }
    void setPosition(const AffineVectorList& list) { m_position.assign(list); }
    AffineVectorList& rotation() { return m_rotation; }
    const AffineVectorList& rotation() const { return m_rotation; }
    void setRotation(const AffineVectorList& list) { m_rotation.assign(list); }
    QuaternionList& quaternion() { return m_quaternion; }
    const QuaternionList& quaternion() const { return m_quaternion; }
    void setQuaternion(const QuaternionList& list) { m_quaternion.assign(list); }
    SkeletonFrameTransform transformMode() const { return m_transformMode; }
    void setTransformMode(SkeletonFrameTransform mode) { m_transformMode = mode; }

    // One matrix per rotation (or quaternion) entry, built on first use; a position missing
    // for an entry counts as no translation. Changing the lists does not rebuild it.
    const std::vector<Matrix4f>& localMatrixList() const;
    void flushLocalMatrixList() const { m_localMatrices.reset(); }

    // Rebuilds the rotations from the quaternions (an entry whose matrix does not decompose
    // gives zero angles) and empties the quaternions unless asked to keep them.
    void convertQuaternionsToRotations(bool keepQuaternions = true);
    void convertRotationsToQuaternions(bool keepRotations = true);

    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

private:
    friend class SkeletonFrameList;

    SkeletonFrameList* m_owner { nullptr };
    std::string m_name;
    AffineVectorList m_position;
    AffineVectorList m_rotation;
    QuaternionList m_quaternion;
    SkeletonFrameTransform m_transformMode { SkeletonFrameTransform::Rotation };
    mutable std::optional<std::vector<Matrix4f>> m_localMatrices;
};

// The frames of a skeleton; the list frees them.
class SkeletonFrameList : public PersistentObjectList {
public:
    explicit SkeletonFrameList(tk::Persistent* owner = nullptr) : m_owner(owner) {}
    ~SkeletonFrameList() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    tk::Persistent* owner() const override { return m_owner; }
    // No range check.
    SkeletonFrame* frame(int index) const { return static_cast<SkeletonFrame*>(item(index)); }
    // Raises the list's index error outside the list (or for an empty entry).
    SkeletonFrame& checkedFrame(int index) const;

    void convertQuaternionsToRotations(bool keepQuaternions = true, bool setTransformMode = true);
    void convertRotationsToQuaternions(bool keepRotations = true, bool setTransformMode = true);

    void clean() override;
    void readFromFiler(VirtualReader& reader) override;

protected:
    void afterObjectCreatedByReader(PersistentObject* object) override;

private:
    friend class Skeleton;

    // Moves every frame of `other` into this list.
    void takeFramesFrom(SkeletonFrameList& other);

    tk::Persistent* m_owner { nullptr };
};

} // namespace engine
