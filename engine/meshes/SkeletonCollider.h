#pragma once
// A collider placed on a skeleton's bone (or nowhere in particular): its local matrix places
// it relative to the bone, its global matrix is that placement in world space. The shape is a
// descendant's business, driven by an outside physics layer.
//
// Stream form: archive version 0, the bone's ID (without a bone the stored one, -1 for none)
// and the local matrix as 64 raw bytes (sixteen floats, rows X, Y, Z, W). The collider list,
// read inside a skeleton, binds each collider to the bone of its ID.

#include "engine/core/math/Matrix.h"
#include "engine/core/objects/PersistentObjectList.h"

namespace engine {

class Skeleton;
class SkeletonBone;
class SkeletonColliderList;

class SkeletonCollider : public PersistentObject {
public:
    SkeletonCollider() = default;
    // Appended to `owner` when it is not null.
    explicit SkeletonCollider(SkeletonColliderList* owner);
    ~SkeletonCollider() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    SkeletonColliderList* ownerList() const { return m_owner; }
    SkeletonBone* bone() const { return m_bone; }
    // The bone's ID becomes the one written for the collider (-1 for no bone).
    void setBone(SkeletonBone* bone);
    // The bone ID written for the collider while it has no bone: the one the stream named
    // (-1 for none) until a bone is set. A stored ID that names no bone of the skeleton is
    // kept, so that the collider is written back as it was read.
    int storedBoneID() const { return m_boneID; }
    const Matrix4f& localMatrix() const { return m_localMatrix; }
    void setLocalMatrix(const Matrix4f& matrix) { m_localMatrix = matrix; }
    const Matrix4f& globalMatrix() const { return m_globalMatrix; }
    bool autoUpdate() const { return m_autoUpdate; }
    void setAutoUpdate(bool autoUpdate) { m_autoUpdate = autoUpdate; }

    // Without a bone the global matrix is the local one; with a bone it is the local matrix
    // times the bone's global matrix times the owning mesh's absolute matrix.
    virtual void alignCollider();

    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

protected:
    void setGlobalMatrix(const Matrix4f& matrix) { m_globalMatrix = matrix; }

private:
    friend class SkeletonColliderList;

    SkeletonColliderList* m_owner { nullptr };
    SkeletonBone* m_bone { nullptr };
    int m_boneID { -1 };
    Matrix4f m_localMatrix { Matrix4f::identity() };
    Matrix4f m_globalMatrix { Matrix4f::identity() };
    bool m_autoUpdate { true };
};

class SkeletonColliderList : public PersistentObjectList {
public:
    explicit SkeletonColliderList(Skeleton* skeleton = nullptr) : m_skeleton(skeleton) {}
    ~SkeletonColliderList() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    tk::Persistent* owner() const override;
    Skeleton* skeleton() const { return m_skeleton; }
    // No range check.
    SkeletonCollider* collider(int index) const { return static_cast<SkeletonCollider*>(item(index)); }

    // Aligns every collider whose autoUpdate is set, in order.
    void alignColliders();
    // Drops every collider's bone (the bone tree is about to go).
    void unbindBones();

    void clean() override;
    // Binds each collider with a stored ID to the skeleton's bone of that ID (none when no
    // bone carries it).
    void readFromFiler(VirtualReader& reader) override;

protected:
    void afterObjectCreatedByReader(PersistentObject* object) override;

private:
    friend class Skeleton;

    // Moves every collider of `other`, bound to the bone it has, into this list.
    void takeCollidersFrom(SkeletonColliderList& other);

    Skeleton* m_skeleton { nullptr };
};

} // namespace engine
