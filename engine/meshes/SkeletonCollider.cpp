/*
 * Places colliders in world space from the bones they are attached to, and stores them with a bone
 * ID in place of a pointer. A collider refers to its bone without owning it, and reaches the
 * skeleton and its mesh through the list that holds it. Alignment reads the bones' global
 * matrices, so those must be prepared beforehand.
 */
#include "engine/meshes/SkeletonCollider.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/meshes/BaseMesh.h"
#include "engine/meshes/Skeleton.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

namespace engine {

const tk::ClassInfo& SkeletonCollider::staticClassInfo()
{
    static const tk::ClassInfo info("TGLSkeletonCollider", &PersistentObject::staticClassInfo(), {},
        factoryOf<SkeletonCollider>());
    return info;
}

SkeletonCollider::SkeletonCollider(SkeletonColliderList* owner)
    : m_owner(owner)
{
    if (m_owner)
        m_owner->add(this);
}

SkeletonCollider::~SkeletonCollider()
{
    if (m_owner)
        m_owner->remove(this);
}

void SkeletonCollider::setBone(SkeletonBone* bone)
{
    m_bone = bone;
    m_boneID = bone ? bone->boneID() : -1;
}

void SkeletonCollider::alignCollider()
{
    const Skeleton* skeleton = m_owner ? m_owner->skeleton() : nullptr;
    // With no bone, or outside a skeleton's list, the local matrix serves as the global one.
    if (!m_bone || !skeleton) {
        m_globalMatrix = m_localMatrix;
        return;
    }
    Matrix4f boneMatrix = m_bone->globalMatrix();
    if (const BaseMesh* mesh = skeleton->ownerMesh())
        boneMatrix = multiplyMatrices(boneMatrix, mesh->absoluteMatrix());
    // The local offset applies first, then the bone, then the mesh: without rotations, offsets of
    // (1, 0, 0), (0, 2, 0) and (0, 0, 5) add up to (1, 2, 5).
    m_globalMatrix = multiplyMatrices(m_localMatrix, boneMatrix);
}

void SkeletonCollider::writeToFiler(VirtualWriter& writer) const
{
    PersistentObject::writeToFiler(writer);
    writer.writeInteger(0);
    // A bound bone is asked for its present ID, which may have changed since setBone(); otherwise
    // the remembered ID is written.
    writer.writeInteger(m_bone ? m_bone->boneID() : m_boneID);
    writer.write(&m_localMatrix, sizeof m_localMatrix);
}

void SkeletonCollider::readFromFiler(VirtualReader& reader)
{
    PersistentObject::readFromFiler(reader);
    const int version = reader.readInteger();
    if (version != 0)
        raiseUnknownArchiveVersion(reader, version);
    // Only the ID is set here; the list finds the bone once all its colliders are read.
    m_boneID = reader.readInteger();
    reader.read(&m_localMatrix, sizeof m_localMatrix);
}

// --- SkeletonColliderList ---

const tk::ClassInfo& SkeletonColliderList::staticClassInfo()
{
    static const tk::ClassInfo info("TGLSkeletonColliderList", &PersistentObjectList::staticClassInfo(), {},
        factoryOf<SkeletonColliderList>());
    return info;
}

SkeletonColliderList::~SkeletonColliderList()
{
    clean();
}

tk::Persistent* SkeletonColliderList::owner() const
{
    return m_skeleton;
}

void SkeletonColliderList::alignColliders()
{
    for (int i = 0; i < count(); ++i)
        if (collider(i)->autoUpdate())
            collider(i)->alignCollider();
}

void SkeletonColliderList::unbindBones()
{
    // The stored ID stays, so an unbound collider still writes the bone it belonged to.
    for (int i = 0; i < count(); ++i)
        collider(i)->m_bone = nullptr;
}

void SkeletonColliderList::clean()
{
    // As in the bone list, an item that kept its owner would call remove() on the list during the
    // cleaning.
    for (int i = 0; i < count(); ++i)
        if (SkeletonCollider* c = collider(i))
            c->m_owner = nullptr;
    PersistentObjectList::clean();
}

void SkeletonColliderList::takeCollidersFrom(SkeletonColliderList& other)
{
    for (int i = 0; i < other.count(); ++i) {
        other.collider(i)->m_owner = this;
        add(other.collider(i));
    }
    // Lets go of the items without freeing them, as this list now owns them.
    other.clear();
}

void SkeletonColliderList::afterObjectCreatedByReader(PersistentObject* object)
{
    createdItem<SkeletonCollider>(object, "skeleton collider").m_owner = this;
}

void SkeletonColliderList::readFromFiler(VirtualReader& reader)
{
    readCompleteItems(reader, "skeleton collider");
    if (!m_skeleton)
        return;
    for (int i = 0; i < count(); ++i) {
        SkeletonCollider* c = collider(i);
        // An ID that no bone carries leaves the pointer null but keeps the ID.
        if (c->m_boneID != -1)
            c->m_bone = m_skeleton->boneByID(c->m_boneID);
    }
}

} // namespace engine
