/*
 * Animates a mesh object by copying a morph target's vertices and normals over its own, or by
 * interpolating between two targets. The object's own lists are overwritten each time, so the
 * shape before the first morph survives only if a target holds it. Targets and their list point at
 * each other: a target removes itself from its list when destroyed, and the list cuts that link
 * before it frees its targets. Reading ends with a check that the targets' vertices fit the face
 * groups.
 */
#include "engine/meshes/MorphableMeshObject.h"

#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

namespace engine {

// --- MeshMorphTarget ---

const tk::ClassInfo& MeshMorphTarget::staticClassInfo()
{
    static const tk::ClassInfo info("TGLMeshMorphTarget", &BaseMeshObject::staticClassInfo(), {},
        factoryOf<MeshMorphTarget>());
    return info;
}

MeshMorphTarget::MeshMorphTarget(MeshMorphTargetList* owner)
    : m_owner(owner)
{
    if (m_owner)
        m_owner->add(this);
}

MeshMorphTarget::~MeshMorphTarget()
{
    // A target destroyed on its own leaves its list here, so that the list keeps no dangling
    // pointer; m_owner is null when clean() is what frees it.
    if (m_owner)
        m_owner->remove(this);
}

void MeshMorphTarget::writeToFiler(VirtualWriter& writer) const
{
    BaseMeshObject::writeToFiler(writer);
    writer.writeInteger(0);
}

void MeshMorphTarget::readFromFiler(VirtualReader& reader)
{
    BaseMeshObject::readFromFiler(reader);
    const int version = reader.readInteger();
    if (version != 0)
        raiseUnknownArchiveVersion(reader, version);
}

// --- MeshMorphTargetList ---

const tk::ClassInfo& MeshMorphTargetList::staticClassInfo()
{
    static const tk::ClassInfo info("TGLMeshMorphTargetList", &PersistentObjectList::staticClassInfo(), {},
        factoryOf<MeshMorphTargetList>());
    return info;
}

MeshMorphTargetList::~MeshMorphTargetList()
{
    // A base class destructor can no longer reach this class's clean(), so the targets would not
    // be detached from the list before being freed.
    clean();
}

void MeshMorphTargetList::translate(const Vector3f& delta)
{
    for (int i = 0; i < count(); ++i)
        target(i)->translate(delta);
}

void MeshMorphTargetList::clean()
{
    // With m_owner cleared, a target's destructor does not call remove() on this list while the
    // base clean() is still working through it.
    for (int i = 0; i < count(); ++i)
        if (MeshMorphTarget* t = target(i))
            t->m_owner = nullptr;
    PersistentObjectList::clean();
}

void MeshMorphTargetList::afterObjectCreatedByReader(PersistentObject* object)
{
    // The reader creates targets without an owner, so the back link that the owner constructor
    // would have set is set here.
    createdItem<MeshMorphTarget>(object, "morph target").m_owner = this;
}

void MeshMorphTargetList::readFromFiler(VirtualReader& reader)
{
    readCompleteItems(reader, "morph target");
}

// --- MorphableMeshObject ---

const tk::ClassInfo& MorphableMeshObject::staticClassInfo()
{
    static const tk::ClassInfo info("TGLMorphableMeshObject", &MeshObject::staticClassInfo(), {},
        factoryOf<MorphableMeshObject>());
    return info;
}

void MorphableMeshObject::morphTo(int morphTargetIndex)
{
    if (morphTargetIndex == 0 && m_morphTargets.count() == 0)
        return;
    TK_ASSERT(morphTargetIndex >= 0 && morphTargetIndex < m_morphTargets.count(), "Assertion failure");
    const MeshMorphTarget& target = *m_morphTargets.target(morphTargetIndex);
    // An empty list in the target means that it has no such data: the object then keeps the
    // vertices or normals it has, and the buffers are invalidated only for what was replaced.
    if (target.vertices().count() > 0) {
        setVertices(target.vertices());
        invalidateBuffers();
    }
    if (target.normals().count() > 0) {
        setNormals(target.normals());
        invalidateBuffers();
    }
}

void MorphableMeshObject::lerp(int morphTargetIndex1, int morphTargetIndex2, float lerpFactor)
{
    TK_ASSERT(morphTargetIndex1 >= 0 && morphTargetIndex1 < m_morphTargets.count(), "Assertion failure");
    TK_ASSERT(morphTargetIndex2 >= 0 && morphTargetIndex2 < m_morphTargets.count(), "Assertion failure");
    // Only the exact values 0 and 1 take the copying path. Other factors, those outside 0 to 1
    // included, go on to the interpolation: coordinates 2 and 4 with factor 1.5 give 5.
    if (lerpFactor == 0) {
        morphTo(morphTargetIndex1);
        return;
    }
    if (lerpFactor == 1) {
        morphTo(morphTargetIndex2);
        return;
    }
    const MeshMorphTarget& first = *m_morphTargets.target(morphTargetIndex1);
    const MeshMorphTarget& second = *m_morphTargets.target(morphTargetIndex2);
    if (first.vertices().count() > 0) {
        vertices().lerp(first.vertices(), second.vertices(), lerpFactor);
        invalidateBuffers();
    }
    if (first.normals().count() > 0) {
        normals().lerp(first.normals(), second.normals(), lerpFactor);
        // Interpolating unit normals shortens them: halfway between (1, 0, 0) and (0, 1, 0) lies
        // (0.5, 0.5, 0), of length about 0.71.
        normals().normalize();
        invalidateBuffers();
    }
}

void MorphableMeshObject::assign(const tk::Persistent& source)
{
    MeshObject::assign(source);
    if (const auto* other = dynamic_cast<const MorphableMeshObject*>(&source); other && other != this)
        m_morphTargets.assign(other->m_morphTargets);
}

void MorphableMeshObject::clear()
{
    MeshObject::clear();
    m_morphTargets.clean();
}

void MorphableMeshObject::translate(const Vector3f& delta)
{
    MeshObject::translate(delta);
    // The targets move along with the object; otherwise the next morph would put it back where it
    // was before the translation.
    m_morphTargets.translate(delta);
    invalidateBuffers();
}

void MorphableMeshObject::writeToFiler(VirtualWriter& writer) const
{
    MeshObject::writeToFiler(writer);
    writer.writeInteger(0);
    m_morphTargets.writeToFiler(writer);
}

void MorphableMeshObject::readFromFiler(VirtualReader& reader)
{
    MeshObject::readFromFiler(reader);
    const int version = reader.readInteger();
    if (version != 0)
        raiseUnknownArchiveVersion(reader, version);
    m_morphTargets.readFromFiler(reader);
    // This has to wait until both the face groups and the targets are read, as it tries the one
    // against the other.
    const std::string error = morphTargetIndexError();
    if (!error.empty())
        reader.error(error);
}

std::string MorphableMeshObject::morphTargetIndexError()
{
    // The object's own vertices fit its face groups (its reading checked them), so only a
    // target with fewer is tried in their place.
    AffineVectorList own;
    for (int i = 0; i < m_morphTargets.count(); ++i) {
        const AffineVectorList& targetVertices = m_morphTargets.target(i)->vertices();
        if (targetVertices.count() == 0 || targetVertices.count() >= vertices().count())
            continue;
        // Copied at most once, and only when a target has to be tried: the object has more
        // vertices than that target here, so the copy is never empty and later rounds reuse it.
        if (own.count() == 0)
            own.assign(vertices());
        // The target's vertices stand in for the object's just for the check and are put back
        // before the result is looked at. With 8 own vertices and a target of 5, a face group
        // index of 6 is reported, while indices up to 4 pass.
        setVertices(targetVertices);
        const std::string error = faceGroupIndexError();
        setVertices(own);
        if (!error.empty())
            return "Morph target " + std::to_string(i) + " of " + (name().empty() ? "a mesh object" : name()) + ": "
                + error;
    }
    return {};
}

} // namespace engine
