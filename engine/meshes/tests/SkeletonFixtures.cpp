/*
 * Builds the shared skeleton, its frames and the skin from small fixed numbers, so that tests can
 * work out posed positions by hand. bindTwoBoneSkin runs the other two builders and then takes the
 * bind copies. A test that calls one of those two alone gets neither a pose nor bind copies from
 * it.
 */
#include "SkeletonFixtures.h"

#include <numbers>

namespace engine::test {

void buildTwoBoneSkeleton(Skeleton& skeleton)
{
    auto* root = new SkeletonBone(&skeleton.rootBones());
    root->setName("root");
    root->setBoneID(0);
    auto* tip = new SkeletonBone(root);
    tip->setName("tip");
    tip->setBoneID(1);
    tip->setColor(0xFF00FF00u);
    skeleton.flushBoneByIDCache();

    // Entry 0 of each list belongs to the root and entry 1 to the tip. Positions are relative to
    // the parent: the tip keeps (0, 1, 0) while the root moves to (0, 0, 2).
    const auto addFrame = [&](const char* name, Vector3f rootPosition, Vector3f tipPosition, float rootTurn) {
        auto* frame = new SkeletonFrame(&skeleton.frames());
        frame->setName(name);
        frame->position().add(rootPosition);
        frame->position().add(tipPosition);
        frame->rotation().add(0.0f, 0.0f, rootTurn);
        frame->rotation().add(0.0f, 0.0f, 0.0f);
    };
    addFrame("bind", { 0, 0, 0 }, { 0, 1, 0 }, 0);
    addFrame("child moved", { 0, 0, 0 }, { 1, 1, 0 }, 0);
    addFrame("root moved", { 0, 0, 2 }, { 0, 1, 0 }, 0);
    addFrame("root turned", { 0, 0, 0 }, { 0, 1, 0 }, std::numbers::pi_v<float> / 2);
}

SkeletonMeshObject& addTwoBoneSkin(MeshObjectList& list)
{
    auto* skin = new SkeletonMeshObject(&list);
    skin->setName("skin");
    const VertexBoneWeight onRoot[] = { { 0, 1 }, { 1, 0 } };
    const VertexBoneWeight onTip[] = { { 1, 1 }, { 0, 0 } };
    const VertexBoneWeight halfEach[] = { { 0, 0.5f }, { 1, 0.5f } };
    skin->findOrAdd(onRoot, { 0, 0, 0 }, { 1, 0, 0 });
    skin->findOrAdd(onTip, { 0, 2, 0 }, { 1, 0, 0 });
    skin->findOrAdd(halfEach, { 0, 1, 0 }, { 1, 0, 0 });
    return *skin;
}

SkeletonMeshObject& bindTwoBoneSkin(FreeForm& form)
{
    buildTwoBoneSkeleton(form.skeleton());
    SkeletonMeshObject& skin = addTwoBoneSkin(form.meshObjects());
    // The order matters: the bind copies are taken against the global matrices, which in turn
    // follow the pose.
    form.skeleton().morphTo(bindPose);
    form.skeleton().rootBones().prepareGlobalMatrices();
    skin.prepareBoneMatrixInvertedMeshes();
    return skin;
}

} // namespace engine::test
