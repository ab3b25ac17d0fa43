// A deep bone chain through the skeleton's stream, in both trees: a bone is the list of its
// children, so reading a chain nests as deep as the chain, on the stack of the program that
// reads it (2 MiB in the Windows build).

#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/Skeleton.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// A skeleton whose bones form one chain, IDs 0 (the root bone) to `bones` - 1.
std::string chainImage(int bones)
{
    Skeleton chain;
    SkeletonBoneList* parent = &chain.rootBones();
    for (int id = 0; id < bones; ++id) {
        auto* bone = new SkeletonBone(parent);
        bone->setBoneID(id);
        parent = bone;
    }
    return chain.saveToString();
}

TEST(SkeletonDepthTest, AChainOfAThousandBonesReadsBackAndADeeperOneIsRefused)
{
    registerMeshesClasses();
    const std::string image = chainImage(1000);
    Skeleton loaded;
    loaded.loadFromString(image);
    EXPECT_EQ(loaded.boneCount(), 1001);
    ASSERT_NE(loaded.boneByID(999), nullptr);
    EXPECT_EQ(loaded.boneByID(999)->ownerList(), loaded.boneByID(998));
    EXPECT_EQ(loaded.saveToString(), image);

    // Hostile data nests no deeper than the guard lets it: past it the read fails.
    EXPECT_THROW(loaded.loadFromString(chainImage(1100)), tk::ReadError);
    EXPECT_EQ(loaded.boneCount(), 1001);
}

} // namespace
} // namespace engine
