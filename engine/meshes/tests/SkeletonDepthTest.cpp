// A deep bone chain through the skeleton's stream, in both trees: a bone is the list of its
// children, so writing and reading a chain nest as deep as the chain, on the stack of the
// program (2 MiB in the Windows build).

#include "engine/core/objects/VirtualReader.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/Skeleton.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Gives the skeleton one chain of bones, IDs 0 (the root bone) to `bones` - 1.
void makeChain(Skeleton& skeleton, int bones)
{
    SkeletonBoneList* parent = &skeleton.rootBones();
    for (int id = 0; id < bones; ++id) {
        auto* bone = new SkeletonBone(parent);
        bone->setBoneID(id);
        parent = bone;
    }
}

// The deepest chain a stream holds (the root list takes a level of its own) reads back; a
// deeper one is refused when written, so that no file is written that does not read.
TEST(SkeletonDepthTest, TheDeepestChainAStreamHoldsReadsBackAndADeeperOneIsNotWritten)
{
    registerMeshesClasses();
    const int deepest = VirtualReader::MaxNesting - 1;
    ASSERT_GE(deepest, 1000);
    Skeleton chain;
    makeChain(chain, deepest);
    const std::string image = chain.saveToString();
    Skeleton loaded;
    loaded.loadFromString(image);
    EXPECT_EQ(loaded.boneCount(), deepest + 1);
    ASSERT_NE(loaded.boneByID(deepest - 1), nullptr);
    EXPECT_EQ(loaded.boneByID(deepest - 1)->ownerList(), loaded.boneByID(deepest - 2));
    EXPECT_EQ(loaded.saveToString(), image);

    Skeleton tooDeep;
    makeChain(tooDeep, deepest + 1);
    try {
        tooDeep.saveToString();
        ADD_FAILURE() << "written";
    } catch (const tk::WriteError& e) {
        EXPECT_NE(std::string(e.what()).find("nested 1024 deep"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace engine
