/*
 * Builds, searches, poses, stores and frees the tree of bones. Since a bone is itself a list, most
 * work is one recursion: the list version loops over its items, and the bone version handles
 * itself and then calls the list version for its children. Each bone also points back to its
 * parent list, for its parent matrix, and to its skeleton, which supplies local matrices and must
 * hear of the bone's end.
 */
#include "engine/meshes/SkeletonBone.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/meshes/BaseMesh.h"
#include "engine/meshes/Skeleton.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

namespace engine {

// --- SkeletonBoneList ---

const tk::ClassInfo& SkeletonBoneList::staticClassInfo()
{
    static const tk::ClassInfo info("TGLSkeletonBoneList", &PersistentObjectList::staticClassInfo(), {});
    return info;
}

SkeletonBoneList::~SkeletonBoneList()
{
    clean();
}

SkeletonBone* SkeletonBoneList::bone(int index) const
{
    return static_cast<SkeletonBone*>(item(index));
}

SkeletonBone* SkeletonBoneList::boneByID(int id) const
{
    for (int i = 0; i < count(); ++i)
        if (SkeletonBone* found = bone(i)->boneByID(id))
            return found;
    return nullptr;
}

SkeletonBone* SkeletonBoneList::boneByName(const std::string& name) const
{
    for (int i = 0; i < count(); ++i)
        if (SkeletonBone* found = bone(i)->boneByName(name))
            return found;
    return nullptr;
}

int SkeletonBoneList::boneCount() const
{
    // The 1 stands for the list itself. A bone with two childless children gives 1 + 1 + 1 = 3,
    // and a root list holding just that bone gives 4.
    int result = 1;
    for (int i = 0; i < count(); ++i)
        result += bone(i)->boneCount();
    return result;
}

void SkeletonBoneList::prepareGlobalMatrices()
{
    for (int i = 0; i < count(); ++i)
        bone(i)->prepareGlobalMatrices();
}

void SkeletonBoneList::clean()
{
    // The back pointers are cleared first, since a bone that still had an owner would remove
    // itself from this list while the list is being emptied.
    for (int i = 0; i < count(); ++i)
        if (SkeletonBone* child = bone(i))
            child->m_owner = nullptr;
    PersistentObjectList::clean();
}

void SkeletonBoneList::takeBonesFrom(SkeletonBoneList& other)
{
    for (int i = 0; i < other.count(); ++i) {
        SkeletonBone* moved = other.bone(i);
        moved->m_owner = this;
        // The whole subtree has to learn its new skeleton, because each bone reports to that
        // skeleton when destroyed and asks it for its local matrix.
        moved->joinSkeleton(m_skeleton);
        add(moved);
    }
    // The bones belong to this list now; clean() would free them, so the other list only lets go
    // of its items.
    other.clear();
}

void SkeletonBoneList::joinSkeleton(Skeleton* skeleton)
{
    m_skeleton = skeleton;
    for (int i = 0; i < count(); ++i)
        bone(i)->joinSkeleton(skeleton);
}

void SkeletonBoneList::afterObjectCreatedByReader(PersistentObject* object)
{
    SkeletonBone& created = createdItem<SkeletonBone>(object, "skeleton bone");
    // A default-constructed bone knows neither its parent nor its skeleton, so both are set here.
    created.m_owner = this;
    created.m_skeleton = m_skeleton;
}

void SkeletonBoneList::writeToFiler(VirtualWriter& writer) const
{
    PersistentObjectList::writeToFiler(writer);
    writer.writeInteger(0);
}

void SkeletonBoneList::readFromFiler(VirtualReader& reader)
{
    readCompleteItems(reader, "skeleton bone");
    const int version = reader.readInteger();
    if (version != 0) {
        // The bones read so far are freed before the error is raised. The call is virtual, so a
        // bone also loses its name and ID.
        clean();
        raiseUnknownArchiveVersion(reader, version);
    }
}

// --- SkeletonRootBoneList ---

const tk::ClassInfo& SkeletonRootBoneList::staticClassInfo()
{
    static const tk::ClassInfo info("TGLSkeletonRootBoneList", &SkeletonBoneList::staticClassInfo(), {},
        factoryOf<SkeletonRootBoneList>());
    return info;
}

tk::Persistent* SkeletonRootBoneList::owner() const
{
    return m_skeleton;
}

void SkeletonRootBoneList::writeToFiler(VirtualWriter& writer) const
{
    SkeletonBoneList::writeToFiler(writer);
    writer.writeInteger(0);
}

void SkeletonRootBoneList::readFromFiler(VirtualReader& reader)
{
    SkeletonBoneList::readFromFiler(reader);
    const int version = reader.readInteger();
    if (version != 0) {
        clean();
        raiseUnknownArchiveVersion(reader, version);
    }
}

// --- SkeletonBone ---

const tk::ClassInfo& SkeletonBone::staticClassInfo()
{
    static const tk::ClassInfo info("TGLSkeletonBone", &SkeletonBoneList::staticClassInfo(), {},
        factoryOf<SkeletonBone>());
    return info;
}

SkeletonBone::SkeletonBone()
    : SkeletonBoneList(nullptr)
{
}

SkeletonBone::SkeletonBone(SkeletonBoneList* owner)
    : SkeletonBoneList(owner ? owner->skeleton() : nullptr)
    , m_owner(owner)
{
    if (m_owner)
        m_owner->add(this);
}

SkeletonBone::~SkeletonBone()
{
    // The owner is null when a list is freeing its bones; a bone destroyed on its own has to leave
    // its parent's list here.
    if (m_owner)
        m_owner->remove(this);
    if (m_skeleton)
        m_skeleton->forgetBone(this);
}

void SkeletonBone::setGlobalMatrixForRagDoll(const Matrix4f& ragDollMatrix)
{
    const BaseMesh* mesh = m_skeleton ? m_skeleton->ownerMesh() : nullptr;
    // This undoes the step by which SkeletonCollider::alignCollider() carries a bone matrix into
    // world space. Without an owning mesh the matrix is kept as given.
    m_globalMatrix = mesh ? multiplyMatrices(ragDollMatrix, mesh->invAbsoluteMatrix()) : ragDollMatrix;
}

SkeletonBone* SkeletonBone::boneByID(int id) const
{
    if (m_boneID == id)
        return const_cast<SkeletonBone*>(this);
    // The qualified call searches the children; an unqualified one would enter this override again
    // without end.
    return SkeletonBoneList::boneByID(id);
}

SkeletonBone* SkeletonBone::boneByName(const std::string& name) const
{
    if (m_name == name)
        return const_cast<SkeletonBone*>(this);
    return SkeletonBoneList::boneByName(name);
}

void SkeletonBone::prepareGlobalMatrices()
{
    // Returning before the recursion leaves the whole subtree as it was set from outside.
    if (m_skeleton && m_skeleton->ragDollEnabled())
        return;
    // For a top-level bone the owner is the root list, whose matrix thus moves the entire
    // skeleton.
    const Matrix4f parent = m_owner ? m_owner->m_globalMatrix : Matrix4f::identity();
    // The local matrix applies first, then the parent's: without rotations, a local offset of (0,
    // 1, 0) under a parent at (0, 2, 0) ends at (0, 3, 0). The children follow last because they
    // read this result.
    m_globalMatrix = multiplyMatrices(m_skeleton ? m_skeleton->localMatrixOf(m_boneID) : Matrix4f::identity(), parent);
    SkeletonBoneList::prepareGlobalMatrices();
}

void SkeletonBone::clean()
{
    m_boneID = 0;
    m_name.clear();
    SkeletonBoneList::clean();
}

void SkeletonBone::writeToFiler(VirtualWriter& writer) const
{
    SkeletonBoneList::writeToFiler(writer);
    writer.writeInteger(0);
    writer.writeString(m_name);
    writer.writeInteger(m_boneID);
    // The cast keeps all 32 bits: 0xFFFFFFFF is written as -1 and becomes 0xFFFFFFFF again on
    // reading.
    writer.writeInteger(static_cast<int>(m_color));
}

void SkeletonBone::readFromFiler(VirtualReader& reader)
{
    SkeletonBoneList::readFromFiler(reader);
    const int version = reader.readInteger();
    if (version != 0)
        raiseUnknownArchiveVersion(reader, version);
    m_name = reader.readString();
    m_boneID = reader.readInteger();
    m_color = static_cast<std::uint32_t>(reader.readInteger());
}

} // namespace engine
