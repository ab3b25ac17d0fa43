/*
 * Keeps a bone tree, key frames, colliders and one current pose in step, and drives the
 * deformation of the owning mesh from them. Posing calls build or copy a frame into the current
 * pose; morphMesh() then turns that pose into global bone matrices, places the colliders and
 * deforms the skeletal mesh objects. The ID cache and the colliders point at bones without owning
 * them, so each method here that replaces or moves bones first flushes the cache it affects.
 */
#include "engine/meshes/Skeleton.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/meshes/BaseMesh.h"
#include "engine/meshes/SkeletonMeshObject.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

namespace engine {

namespace {

std::unique_ptr<SkeletonFrame> copyOf(const SkeletonFrame& frame)
{
    auto copy = std::make_unique<SkeletonFrame>();
    copy->setName(frame.name());
    copy->setPosition(frame.position());
    copy->setRotation(frame.rotation());
    copy->setQuaternion(frame.quaternion());
    copy->setTransformMode(frame.transformMode());
    return copy;
}

void addBonesByID(const SkeletonBoneList& list, std::unordered_map<int, SkeletonBone*>& map)
{
    for (int i = 0; i < list.count(); ++i) {
        SkeletonBone* bone = list.bone(i);
        // A bone is entered before its children, so when a child repeats its parent's ID the child
        // ends up in the map, whereas SkeletonBoneList::boneByID() would return the parent.
        map[bone->boneID()] = bone;
        addBonesByID(*bone, map);
    }
}

// Adds to `sum`, for every entry, its external list when it has one (`external` names the
// member), else the interpolation of its own two frames.
template <typename List, typename Interpolate>
void addFurtherEntries(List& sum, std::span<const BlendedLerpInfo> entries, const SkeletonFrameList& frames,
    const List* BlendedLerpInfo::*external, Interpolate interpolate)
{
    // One scratch list serves every entry, so `interpolate` has to replace its contents, not
    // append to them.
    List own;
    for (const BlendedLerpInfo& info : entries) {
        if (const List* given = info.*external) {
            sum.combine(*given, 1);
            continue;
        }
        // Frame indices are checked only on this path: an entry whose external list is given does
        // not have its indices looked at for that list.
        interpolate(own, frames.checkedFrame(info.frameIndex1), frames.checkedFrame(info.frameIndex2), info.lerpFactor);
        sum.combine(own, 1);
    }
}

// The pose between two frames, in the first's transform mode. Built aside from the current
// pose, so that frames of different bone counts (refused) leave that pose as it was.
std::unique_ptr<SkeletonFrame> interpolatedFrame(const SkeletonFrame& first, const SkeletonFrame& second, float factor)
{
    auto pose = std::make_unique<SkeletonFrame>();
    pose->setTransformMode(first.transformMode());
    pose->position().lerp(first.position(), second.position(), factor);
    if (pose->transformMode() == SkeletonFrameTransform::Rotation)
        pose->rotation().angleLerp(first.rotation(), second.rotation(), factor);
    else
        pose->quaternion().lerp(first.quaternion(), second.quaternion(), factor);
    return pose;
}

} // namespace

const tk::ClassInfo& Skeleton::staticClassInfo()
{
    static const tk::ClassInfo info("TGLSkeleton", &PersistentObject::staticClassInfo(), {}, factoryOf<Skeleton>());
    return info;
}

Skeleton::Skeleton(BaseMesh* owner)
    : m_owner(owner)
{
}

Skeleton::~Skeleton()
{
    // A bone's destructor calls forgetBone(), which uses the cache and the colliders. Members are
    // destroyed in reverse order of declaration, which would take both away before the root bones,
    // so the bones are freed here while everything still exists.
    clear();
}

tk::Persistent* Skeleton::owner() const
{
    return m_owner;
}

void Skeleton::setRootBones(const SkeletonRootBoneList& bones)
{
    // The cache and the colliders hold plain pointers to the bones that are about to be replaced,
    // so both let go of them first.
    flushBoneByIDCache();
    m_colliders.unbindBones();
    m_rootBones.assign(bones);
}

void Skeleton::setColliders(const SkeletonColliderList& colliders)
{
    m_colliders.assign(colliders);
}

SkeletonFrame* Skeleton::currentFrame()
{
    if (!m_currentFrame && m_frames.count() > 0 && m_frames.frame(0))
        m_currentFrame = copyOf(*m_frames.frame(0));
    return m_currentFrame.get();
}

void Skeleton::setCurrentFrame(const SkeletonFrame* frame)
{
    m_currentFrame = frame ? copyOf(*frame) : nullptr;
}

Matrix4f Skeleton::localMatrixOf(int boneID)
{
    const SkeletonFrame* frame = currentFrame();
    if (!frame)
        return Matrix4f::identity();
    const std::vector<Matrix4f>& matrices = frame->localMatrixList();
    if (boneID < 0 || static_cast<std::size_t>(boneID) >= matrices.size())
        return Matrix4f::identity();
    return matrices[static_cast<std::size_t>(boneID)];
}

SkeletonBone* Skeleton::boneByID(int id)
{
    if (!m_bonesByID) {
        // The map is filled once and then trusted as it is, even when empty: a bone added after
        // the first lookup stays unknown until flushBoneByIDCache() is called.
        m_bonesByID = std::make_unique<std::unordered_map<int, SkeletonBone*>>();
        addBonesByID(m_rootBones, *m_bonesByID);
    }
    const auto found = m_bonesByID->find(id);
    return found == m_bonesByID->end() ? nullptr : found->second;
}

void Skeleton::morphTo(int frameIndex)
{
    setCurrentFrame(&m_frames.checkedFrame(frameIndex));
}

void Skeleton::lerp(int frameIndex1, int frameIndex2, float lerpFactor)
{
    m_currentFrame =
        interpolatedFrame(m_frames.checkedFrame(frameIndex1), m_frames.checkedFrame(frameIndex2), lerpFactor);
}

void Skeleton::blendedLerps(std::span<const BlendedLerpInfo> lerpInfos)
{
    if (lerpInfos.empty())
        return;
    const BlendedLerpInfo& head = lerpInfos[0];
    // A single entry takes the short way, where its weight has no effect.
    if (lerpInfos.size() == 1) {
        lerp(head.frameIndex1, head.frameIndex2, head.lerpFactor);
        return;
    }
    // The first entry is interpolated from its own two frames even when it carries external lists.
    // Its first frame also sets the transform mode, which decides below whether rotations or
    // quaternions are blended for all further entries.
    auto pose = interpolatedFrame(m_frames.checkedFrame(head.frameIndex1), m_frames.checkedFrame(head.frameIndex2),
        head.lerpFactor);
    const auto further = lerpInfos.subspan(1);
    // The weight scales positions only; the first entry's rotations or quaternions stay as
    // interpolated. With weight 0.5 a position of (4, 0, 0) becomes (2, 0, 0), and the further
    // entries are then added in full.
    if (head.weight != 1)
        pose->position().scale(head.weight);
    addFurtherEntries(pose->position(), further, m_frames, &BlendedLerpInfo::externalPositions,
        [](AffineVectorList& out, const SkeletonFrame& a, const SkeletonFrame& b, float f) {
            out.lerp(a.position(), b.position(), f);
        });
    if (pose->transformMode() == SkeletonFrameTransform::Rotation) {
        addFurtherEntries(pose->rotation(), further, m_frames, &BlendedLerpInfo::externalRotations,
            [](AffineVectorList& out, const SkeletonFrame& a, const SkeletonFrame& b, float f) {
                out.angleLerp(a.rotation(), b.rotation(), f);
            });
    } else {
        addFurtherEntries(pose->quaternion(), further, m_frames, &BlendedLerpInfo::externalQuaternions,
            [](QuaternionList& out, const SkeletonFrame& a, const SkeletonFrame& b, float f) {
                out.lerp(a.quaternion(), b.quaternion(), f);
            });
    }
    // The pose is replaced only now, so a bad frame index in a later entry raises while the old
    // pose is still in place.
    m_currentFrame = std::move(pose);
}

void Skeleton::makeSkeletalTranslationStatic(int startFrame, int endFrame)
{
    if (startFrame >= endFrame)
        return;
    const SkeletonFrame& start = m_frames.checkedFrame(startFrame);
    const SkeletonFrame& end = m_frames.checkedFrame(endFrame);
    if (start.position().count() == 0 || end.position().count() == 0)
        return;
    // The drift is taken by value before the loop, because the loop rewrites the end frame it was
    // measured from.
    const Vector3f drift = end.position().get(0) - start.position().get(0);
    const float span = static_cast<float>(endFrame - startFrame);
    // Each frame loses the share of the drift built up by its place in the range. For frames 2 to
    // 6 and a drift of (8, 0, 0), frame 2 loses nothing, frame 4 loses 8 * 2/4 = 4 and frame 6
    // loses 8, which puts it back on the start position. Entries after the first are left alone.
    for (int k = startFrame; k <= endFrame; ++k) {
        AffineVectorList& position = m_frames.checkedFrame(k).position();
        if (position.count() > 0)
            position.put(0, position.get(0) - drift * (static_cast<float>(k - startFrame) / span));
    }
}

void Skeleton::makeSkeletalRotationDelta(int startFrame, int endFrame)
{
    if (startFrame >= endFrame)
        return;
    // Both ends are checked before anything is written, so an index outside the list raises with
    // all frames unchanged.
    m_frames.checkedFrame(startFrame);
    m_frames.checkedFrame(endFrame);
    const AffineVectorList& reference = m_frames.checkedFrame(0).rotation();
    for (int k = startFrame; k <= endFrame; ++k) {
        SkeletonFrame& frame = m_frames.checkedFrame(k);
        for (int a = 0; a < frame.position().count(); ++a)
            frame.position().put(a, Vector3f::null());
        AffineVectorList& rotation = frame.rotation();
        for (int a = 0; a < rotation.count(); ++a) {
            const Vector3f base = a < reference.count() ? reference.get(a) : Vector3f::null();
            const Vector3f d = rotation.get(a) - base;
            // Differences shorter than about 0.001 become exact zeros: (0.0005, 0, 0) has a
            // squared length of 2.5e-7, below the limit of 1e-6.
            rotation.put(a, dotProduct(d, d) >= 1e-6f ? d : Vector3f::null());
        }
    }
}

template <typename Apply>
void Skeleton::forEachSkeletalMeshObject(Apply apply)
{
    if (!m_owner)
        return;
    // Mesh objects of other classes fail the cast and are passed over; a skeleton without an
    // owning mesh has nothing to visit.
    MeshObjectList& objects = m_owner->meshObjects();
    for (int i = 0; i < objects.count(); ++i)
        if (auto* skeletal = dynamic_cast<SkeletonMeshObject*>(objects.meshObject(i)))
            apply(*skeletal);
}

void Skeleton::morphMesh(bool normalize)
{
    if (!m_owner || m_owner->meshObjects().count() == 0)
        return;
    // The order counts: colliders and vertices both read the bones' global matrices, so these come
    // first. In ragdoll mode this call leaves the matrices as they were set from outside, and the
    // steps below use those.
    m_rootBones.prepareGlobalMatrices();
    if (m_colliders.count() > 0)
        m_colliders.alignColliders();
    forEachSkeletalMeshObject([&](SkeletonMeshObject& object) {
        if (m_morphInvisibleParts || object.isVisible())
            object.applyCurrentSkeletonFrame(normalize);
    });
}

void Skeleton::synchronize(Skeleton& reference)
{
    // If the reference has neither a pose nor a frame, this skeleton's pose is dropped, and the
    // next currentFrame() starts again from its own first frame.
    setCurrentFrame(reference.currentFrame());
    morphMesh(true);
}

void Skeleton::clear()
{
    flushBoneByIDCache();
    m_colliders.unbindBones();
    m_rootBones.clean();
    m_frames.clean();
    m_currentFrame.reset();
    m_colliders.clean();
}

void Skeleton::takeContentsFrom(Skeleton& other)
{
    // Without this check, clear() would free the very contents that are to be taken.
    if (&other == this)
        return;
    clear();
    // The other skeleton's cache points at bones that are leaving it. The bones move as objects,
    // not as copies, so the colliders taken over below keep valid bone pointers.
    other.flushBoneByIDCache();
    m_rootBones.takeBonesFrom(other.m_rootBones);
    m_frames.takeFramesFrom(other.m_frames);
    m_colliders.takeCollidersFrom(other.m_colliders);
    m_currentFrame = std::move(other.m_currentFrame);
}

void Skeleton::startRagdoll()
{
    if (m_ragDollEnabled)
        return;
    m_ragDollEnabled = true;
    forEachSkeletalMeshObject([](SkeletonMeshObject& object) {
        // The bind copies have to be set aside before the meshes bind to the current pose, or
        // stopRagdoll() would have nothing original to give back.
        object.stashInvertedMeshes();
        object.prepareBoneMatrixInvertedMeshes();
    });
}

void Skeleton::stopRagdoll()
{
    // Without a ragdoll there is nothing set aside: taking it back would drop the bind copies.
    if (!m_ragDollEnabled)
        return;
    m_ragDollEnabled = false;
    forEachSkeletalMeshObject([](SkeletonMeshObject& object) { object.recoverInvertedMeshes(); });
}

void Skeleton::forgetBone(const SkeletonBone* bone)
{
    // The bone is in the middle of its destruction, so it is only compared by address.
    // setBone(nullptr) also resets the collider's stored ID to -1, unlike unbindBones(), which
    // keeps it.
    flushBoneByIDCache();
    for (int i = 0; i < m_colliders.count(); ++i)
        if (m_colliders.collider(i)->bone() == bone)
            m_colliders.collider(i)->setBone(nullptr);
}

void Skeleton::writeToFiler(VirtualWriter& writer) const
{
    PersistentObject::writeToFiler(writer);
    const bool withColliders = m_colliders.count() > 0;
    writer.writeInteger(withColliders ? 1 : 0);
    m_rootBones.writeToFiler(writer);
    m_frames.writeToFiler(writer);
    if (withColliders)
        m_colliders.writeToFiler(writer);
}

void Skeleton::readFromFiler(VirtualReader& reader)
{
    PersistentObject::readFromFiler(reader);
    const int version = reader.readInteger();
    if (version != 0 && version != 1)
        raiseUnknownArchiveVersion(reader, version);
    // Read aside, so that a stream that fails half-way leaves this skeleton as it was.
    Skeleton read;
    read.m_rootBones.readFromFiler(reader);
    read.m_frames.readFromFiler(reader);
    // Colliders are stored by bone ID, and their list looks the IDs up in the skeleton it belongs
    // to, here the temporary one. The bones must therefore have been read already.
    if (version == 1)
        read.m_colliders.readFromFiler(reader);
    takeContentsFrom(read);
}

} // namespace engine
