#pragma once
// A two-bone skinned mesh the skeleton tests share: a root bone (ID 0) at the origin and a
// child bone (ID 1) one unit up, and a skeletal mesh object whose three vertices follow the
// root, the child, and both by half.

#include "engine/meshes/FreeForm.h"
#include "engine/meshes/SkeletonMeshObject.h"

namespace engine::test {

// Frames of the two-bone skeleton.
enum TwoBoneFrame {
    bindPose = 0,
    // The child bone one unit further along X.
    childMoved = 1,
    // The root bone two units along Z (the child follows).
    rootMoved = 2,
    // The root bone turned a quarter about Z.
    rootTurned = 3,
};

// Root bone "root" (ID 0) with child "tip" (ID 1), and the four frames above.
void buildTwoBoneSkeleton(Skeleton& skeleton);

// Vertices (0, 0, 0) on the root, (0, 2, 0) on the tip and (0, 1, 0) half on each, all with
// normal (1, 0, 0); two bones per vertex.
SkeletonMeshObject& addTwoBoneSkin(MeshObjectList& list);

// The skeleton and the skin in `form`, posed at the bind pose with the bind copies taken.
SkeletonMeshObject& bindTwoBoneSkin(FreeForm& form);

} // namespace engine::test
