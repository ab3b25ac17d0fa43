#pragma once
// The bone tree of a skeleton. A bone list holds bones and a global matrix; a bone is itself
// the list of its child bones, with a name, a bone ID (the index of its entry in every
// frame) and a colour for drawing; the skeleton's root list holds the top-level bones, and
// its global matrix is the parent matrix of every root bone. Lists free their bones, and a
// bone destroyed on its own leaves its parent's list.
//
// Stream forms: a bone list writes the object list, then archive version 0; the root list
// writes that, then version 0; a bone writes its list of children, then version 0, its name,
// bone ID and colour (an integer).

#include "engine/core/math/Matrix.h"
#include "engine/core/objects/PersistentObjectList.h"

#include <cstdint>
#include <string>

namespace engine {

class Skeleton;
class SkeletonBone;
struct RenderContextInfo;

class SkeletonBoneList : public PersistentObjectList {
public:
    ~SkeletonBoneList() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    Skeleton* skeleton() const { return m_skeleton; }
    // No range check.
    SkeletonBone* bone(int index) const;

    // Depth first, in order: a bone answers itself before searching its children.
    virtual SkeletonBone* boneByID(int id) const;
    // Case-sensitive.
    virtual SkeletonBone* boneByName(const std::string& name) const;
    // 1 plus the count of every item: for a bone, itself and all its descendants; for the
    // root list, the number of bones plus 1.
    int boneCount() const;
    // Draws every bone of the list.
    virtual void buildList(RenderContextInfo& rci);
    virtual void prepareGlobalMatrices();
    // Frees every bone.
    void clean() override;

    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

protected:
    explicit SkeletonBoneList(Skeleton* skeleton) : m_skeleton(skeleton) {}
    void afterObjectCreatedByReader(PersistentObject* object) override;

    Skeleton* m_skeleton { nullptr };
    Matrix4f m_globalMatrix { Matrix4f::identity() };

private:
    friend class Skeleton;
    friend class SkeletonBone;

    // Moves every bone of `other`, children and all, into this list and its skeleton.
    void takeBonesFrom(SkeletonBoneList& other);
    // This list and every bone below it belong to `skeleton`.
    void joinSkeleton(Skeleton* skeleton);
};

class SkeletonRootBoneList : public SkeletonBoneList {
public:
    explicit SkeletonRootBoneList(Skeleton* skeleton = nullptr) : SkeletonBoneList(skeleton) {}

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    tk::Persistent* owner() const override;
    const Matrix4f& globalMatrix() const { return m_globalMatrix; }
    void setGlobalMatrix(const Matrix4f& matrix) { m_globalMatrix = matrix; }

    // Lighting and colour material off, then every root bone drawn.
    void buildList(RenderContextInfo& rci) override;

    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;
};

class SkeletonBone : public SkeletonBoneList {
public:
    SkeletonBone();
    // Appended to `owner`, in `owner`'s skeleton.
    explicit SkeletonBone(SkeletonBoneList* owner);
    ~SkeletonBone() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    tk::Persistent* owner() const override { return m_owner; }
    SkeletonBoneList* ownerList() const { return m_owner; }
    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    int boneID() const { return m_boneID; }
    void setBoneID(int id) { m_boneID = id; }
    // Bytes red, green, blue, alpha from the lowest up.
    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t color) { m_color = color; }

    const Matrix4f& globalMatrix() const { return m_globalMatrix; }
    void setGlobalMatrix(const Matrix4f& matrix) { m_globalMatrix = matrix; }
    // A world-space matrix carried into the owning mesh's local space.
    void setGlobalMatrixForRagDoll(const Matrix4f& ragDollMatrix);

    SkeletonBone* boneByID(int id) const override;
    SkeletonBone* boneByName(const std::string& name) const override;
    // This bone's global matrix from the current frame's local matrix of its ID and its
    // parent's global matrix, then its children; nothing at all while ragdoll mode is on.
    void prepareGlobalMatrices() override;
    // A point at the bone's origin in its colour, a line from its parent's origin, then the
    // children.
    void buildList(RenderContextInfo& rci) override;

    // Frees the children; ID 0 and no name.
    void clean() override;

    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

private:
    friend class SkeletonBoneList;

    SkeletonBoneList* m_owner { nullptr };
    std::string m_name;
    int m_boneID { 0 };
    std::uint32_t m_color { 0xFFFFFFFFu };
};

} // namespace engine
