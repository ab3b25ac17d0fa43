#pragma once
// The skeleton of a mesh: a tree of bones named by bone IDs, the key frames that give every
// bone a local position and rotation, the current pose (a frame of its own that
// interpolation writes into), the bones' global matrices for that pose, colliders placed on
// bones, and a ragdoll mode in which an outside physics layer sets the bones' global
// matrices. Every base mesh owns one; its skeletal mesh objects deform their vertices from
// the bones' global matrices.
//
// Stream form: archive version 1 when there is a collider, else 0; the root bones, the
// frames, and with version 1 the colliders. The current pose, the global matrices and the
// ragdoll flag are not stored.

#include "engine/meshes/SkeletonBone.h"
#include "engine/meshes/SkeletonCollider.h"
#include "engine/meshes/SkeletonFrame.h"

#include <memory>
#include <span>
#include <unordered_map>

namespace engine {

class BaseMesh;

// One entry of a blend: the frames to interpolate and by how much, its weight (used on the
// first entry only), and lists that, when given, replace the interpolation of the entry's
// positions, rotations or quaternions. The lists are borrowed.
struct BlendedLerpInfo {
    int frameIndex1 { 0 };
    int frameIndex2 { 0 };
    float lerpFactor { 0 };
    float weight { 0 };
    const AffineVectorList* externalPositions { nullptr };
    const AffineVectorList* externalRotations { nullptr };
    const QuaternionList* externalQuaternions { nullptr };
};

class Skeleton : public PersistentObject {
public:
    explicit Skeleton(BaseMesh* owner = nullptr);
    ~Skeleton() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    tk::Persistent* owner() const override;
    BaseMesh* ownerMesh() const { return m_owner; }

    SkeletonRootBoneList& rootBones() { return m_rootBones; }
    const SkeletonRootBoneList& rootBones() const { return m_rootBones; }
    void setRootBones(const SkeletonRootBoneList& bones);
    SkeletonFrameList& frames() { return m_frames; }
    const SkeletonFrameList& frames() const { return m_frames; }
    void setFrames(const SkeletonFrameList& frames) { m_frames.assign(frames); }
    SkeletonColliderList& colliders() { return m_colliders; }
    const SkeletonColliderList& colliders() const { return m_colliders; }
    void setColliders(const SkeletonColliderList& colliders);

    // The current pose, made on first request as a copy of the first frame; null while there
    // is neither a pose nor a frame.
    SkeletonFrame* currentFrame();
    // Stores a copy of `frame` (null: no pose).
    void setCurrentFrame(const SkeletonFrame* frame);
    // The current pose's local matrix of bone `boneID`; the identity when there is no pose
    // or the pose has no entry for that ID.
    Matrix4f localMatrixOf(int boneID);

    // Through a cache of the bone tree by ID (the later of two bones with one ID wins); null
    // for an ID that no bone carries.
    SkeletonBone* boneByID(int id);
    // To be called whenever bones are added, removed or renumbered.
    void flushBoneByIDCache() { m_bonesByID.reset(); }
    SkeletonBone* boneByName(const std::string& name) const { return m_rootBones.boneByName(name); }
    // The root list's count: the number of bones plus 1.
    int boneCount() const { return m_rootBones.boneCount(); }

    // The current pose becomes a copy of a frame (frame indices outside the list raise the
    // list's index error).
    void morphTo(int frameIndex);
    void morphTo(const SkeletonFrame& frame) { setCurrentFrame(&frame); }
    // The current pose becomes the interpolation of two frames: positions linearly,
    // rotations through quaternions, by a factor that is not clamped. The frames must have
    // equal entry counts.
    void lerp(int frameIndex1, int frameIndex2, float lerpFactor);
    // The first entry's interpolation scaled by its weight, plus every further entry's own
    // interpolation or external lists; one entry is plain lerp().
    void blendedLerps(std::span<const BlendedLerpInfo> lerpInfos);
    // Removes the first bone's drift between two frames linearly.
    void makeSkeletalTranslationStatic(int startFrame, int endFrame);
    // Makes the frames' rotations relative to frame 0 and their positions zero.
    void makeSkeletalRotationDelta(int startFrame, int endFrame);

    // Prepares the bones' global matrices, aligns the colliders, then deforms every skeletal
    // mesh object of the owning mesh (the visible ones unless morphInvisibleParts is set).
    void morphMesh(bool normalize);
    // Takes a copy of the reference's current pose, then morphMesh(true).
    void synchronize(Skeleton& reference);
    // No bones, frames, pose or colliders.
    void clear();
    // Clears, then takes the bones, frames, pose and colliders of `other` (left empty) as
    // they are; this skeleton's own settings stay.
    void takeContentsFrom(Skeleton& other);

    bool ragDollEnabled() const { return m_ragDollEnabled; }
    // The skeletal mesh objects keep their bind copies aside and bind to the current pose;
    // while it is on the bones' global matrices are left to the caller.
    void startRagdoll();
    // Gives the skeletal mesh objects their bind copies back; nothing while ragdoll mode is off.
    void stopRagdoll();

    bool morphInvisibleParts() const { return m_morphInvisibleParts; }
    void setMorphInvisibleParts(bool morph) { m_morphInvisibleParts = morph; }

    // Called by a bone that is going away: the ID cache and the colliders forget it.
    void forgetBone(const SkeletonBone* bone);

    void writeToFiler(VirtualWriter& writer) const override;
    // Takes the bones, frames and colliders read (and no pose) once the whole stream has
    // been read; a stream that fails changes nothing.
    void readFromFiler(VirtualReader& reader) override;

private:
    // The skeletal mesh objects of the owning mesh, each handed to `apply`.
    template <typename Apply>
    void forEachSkeletalMeshObject(Apply apply);

    BaseMesh* m_owner { nullptr };
    SkeletonRootBoneList m_rootBones { this };
    SkeletonFrameList m_frames { this };
    SkeletonColliderList m_colliders { this };
    std::unique_ptr<SkeletonFrame> m_currentFrame;
    std::unique_ptr<std::unordered_map<int, SkeletonBone*>> m_bonesByID;
    bool m_ragDollEnabled { false };
    bool m_morphInvisibleParts { false };
};

} // namespace engine
