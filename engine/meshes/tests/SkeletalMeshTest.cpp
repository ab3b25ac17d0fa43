/*
 * Checks skinning and morph targets against positions worked out by hand. The skinning tests give
 * vertices bone weights, move the bones and read the deformed vertex and normal lists. Deforming
 * starts from bind copies, so prepareBoneMatrixInvertedMeshes has to run after the vertices are
 * added and before the skin is deformed. Further tests drive the weight table by itself, without
 * bones. The morph tests share one object with two single-vertex targets and blend between them or
 * pick one.
 */
#include "SkeletonFixtures.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/tests/ListValues.h"
#include "engine/meshes/MeshesClasses.h"
#include "MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::values;

class SkeletalMeshTest : public ::testing::Test {
protected:
    void SetUp() override { registerMeshesClasses(); }

    // Poses the two-bone skeleton at `frame` and deforms the skin.
    void pose(int frame)
    {
        // The bones have to be moved first, since morphMesh deforms the skin by the matrices they
        // hold at that moment.
        form.skeleton().morphTo(frame);
        form.skeleton().morphMesh(false);
    }

    FreeForm form;
};

TEST_F(SkeletalMeshTest, TheTwoBoneSkinFollowsItsBones)
{
    struct Case {
        int frame;
        std::vector<Vector3f> vertices;
        std::vector<Vector3f> normals;
    };
    // The vertices follow the root, the tip, and both by half, so a tip move of (1, 0, 0) shifts
    // them by 0, 1 and 0.5. The bind pose comes again at the end to show that poses start from the
    // bind copies and do not add up.
    const std::vector<Case> cases {
        { test::bindPose, { { 0, 0, 0 }, { 0, 2, 0 }, { 0, 1, 0 } }, { { 1, 0, 0 }, { 1, 0, 0 }, { 1, 0, 0 } } },
        // Each vertex moves by its weighted share of the tip's move.
        { test::childMoved, { { 0, 0, 0 }, { 1, 2, 0 }, { 0.5f, 1, 0 } }, { { 1, 0, 0 }, { 1, 0, 0 }, { 1, 0, 0 } } },
        // The child bone goes with its parent.
        { test::rootMoved, { { 0, 0, 2 }, { 0, 2, 2 }, { 0, 1, 2 } }, { { 1, 0, 0 }, { 1, 0, 0 }, { 1, 0, 0 } } },
        // Positions and normals turn with the root.
        { test::rootTurned, { { 0, 0, 0 }, { -2, 0, 0 }, { -1, 0, 0 } }, { { 0, 1, 0 }, { 0, 1, 0 }, { 0, 1, 0 } } },
        { test::bindPose, { { 0, 0, 0 }, { 0, 2, 0 }, { 0, 1, 0 } }, { { 1, 0, 0 }, { 1, 0, 0 }, { 1, 0, 0 } } },
    };
    SkeletonMeshObject& skin = test::bindTwoBoneSkin(form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        pose(c.frame);
        for (std::size_t i = 0; i < c.vertices.size(); ++i) {
            EXPECT_TRUE(isNear(skin.vertices().get(int(i)), c.vertices[i], 1e-5f)) << i;
            EXPECT_TRUE(isNear(skin.normals().get(int(i)), c.normals[i], 1e-5f)) << i;
        }
    }
}

TEST_F(SkeletalMeshTest, TwoHalfWeightsOnTwoMovedBonesAddHalfOfEachMove)
{
    Skeleton& skeleton = form.skeleton();
    auto* left = new SkeletonBone(&skeleton.rootBones());
    left->setBoneID(0);
    auto* right = new SkeletonBone(&skeleton.rootBones());
    right->setBoneID(1);
    auto* skin = new SkeletonMeshObject(&form.meshObjects());
    // Slot 2 names a bone that does not exist, with weight 0: it contributes nothing.
    const VertexBoneWeight weights[] = { { 0, 0.5f }, { 1, 0.5f }, { 77, 0 } };
    skin->findOrAdd(weights, { 3, 3, 3 }, { 0, 0, 1 });
    // The bones' global matrices must be ready before the bind copies are made, because those
    // copies are taken relative to them. Later changes to the matrices then count as moves away
    // from the bind pose.
    skeleton.rootBones().prepareGlobalMatrices();
    skin->prepareBoneMatrixInvertedMeshes();

    left->setGlobalMatrix(createTranslationMatrix(Vector3f { 2, 0, 0 }));
    right->setGlobalMatrix(createTranslationMatrix(Vector3f { 0, 2, 0 }));
    skin->applyCurrentSkeletonFrame(true);
    // Half of (2, 0, 0) plus half of (0, 2, 0) is (1, 1, 0), which takes (3, 3, 3) to (4, 4, 3).
    // Moving bones without turning them leaves the normal alone.
    EXPECT_TRUE(isNear(skin->vertices().get(0), { 4, 4, 3 }, 1e-6f));
    EXPECT_TRUE(isNear(skin->normals().get(0), { 0, 0, 1 }, 1e-6f));
}

TEST_F(SkeletalMeshTest, ABoneIDWithoutABoneCountsAsTheIdentity)
{
    // The mesh has no skeleton at all: the object keeps its bind vertices, whatever its
    // weights name, with one bone per vertex and with several.
    auto* single = new SkeletonMeshObject(&form.meshObjects());
    single->findOrAdd(5, { 1, 2, 3 }, { 0, 1, 0 });
    single->findOrAdd(-9, { 4, 5, 6 }, { 0, 1, 0 });
    auto* several = new SkeletonMeshObject(&form.meshObjects());
    const VertexBoneWeight weights[] = { { 1000000, 0.25f }, { -1, 0.75f } };
    several->findOrAdd(weights, { 7, 8, 9 }, { 1, 0, 0 });
    for (SkeletonMeshObject* object : { single, several })
        object->prepareBoneMatrixInvertedMeshes();
    form.skeleton().morphMesh(true);
    EXPECT_EQ(values(single->vertices()), (std::vector<Vector3f> { { 1, 2, 3 }, { 4, 5, 6 } }));
    EXPECT_EQ(values(several->vertices()), (std::vector<Vector3f> { { 7, 8, 9 } }));
    EXPECT_EQ(values(several->normals()), (std::vector<Vector3f> { { 1, 0, 0 } }));
}

TEST_F(SkeletalMeshTest, SkinningWithoutBindCopiesRaisesTheListError)
{
    auto* skin = new SkeletonMeshObject(&form.meshObjects());
    skin->addWeightedBone(0, 1);
    skin->vertices().add(1.0f, 1.0f, 1.0f);
    // There is a vertex and a weight for it but no bind copy to start from, so skinning must raise
    // an error instead of reading past an empty list.
    EXPECT_THROW(skin->applyCurrentSkeletonFrame(false), tk::ListError);
    // Bind copies made before the vertex list grew never send skinning past them.
    skin->prepareBoneMatrixInvertedMeshes();
    skin->vertices().add(2.0f, 2.0f, 2.0f);
    // There are now two vertices and two weight rows but still one bind copy. Skinning has to stop
    // after the first vertex, so the second keeps the value it was added with.
    skin->setVertexBoneWeightCount(2);
    EXPECT_NO_THROW(skin->applyCurrentSkeletonFrame(true));
    EXPECT_EQ(skin->vertices().get(1), (Vector3f { 2, 2, 2 }));
}

TEST_F(SkeletalMeshTest, RagdollBindsToTheCurrentPoseAndGivesTheBindPoseBack)
{
    SkeletonMeshObject& skin = test::bindTwoBoneSkin(form);
    Skeleton& skeleton = form.skeleton();
    pose(test::childMoved);
    skeleton.startRagdoll();
    EXPECT_TRUE(skeleton.ragDollEnabled());
    // The bones keep what the physics layer sets, and the skin is bound to that pose.
    SkeletonBone& tip = *skeleton.boneByID(1);
    const Matrix4f set = createTranslationMatrix(Vector3f { 5, 5, 5 });
    tip.setGlobalMatrix(set);
    skeleton.morphTo(test::rootMoved);
    skeleton.morphMesh(false);
    EXPECT_EQ(tip.globalMatrix(), set);
    // In the pose at the start the tip is at (1, 1, 0), so setting it to (5, 5, 5) is a move of
    // (4, 4, 5). The vertex bound at (1, 2, 0) ends at (5, 6, 5), and the morph to rootMoved has
    // no effect on it.
    EXPECT_TRUE(isNear(skin.vertices().get(1), Vector3f { 1, 2, 0 } + Vector3f { 4, 4, 5 }, 1e-5f));

    // Stopping must bring back the original binding. If the skin stayed bound to the ragdoll's
    // starting pose, the bind pose would not return this vertex to (0, 2, 0).
    skeleton.stopRagdoll();
    pose(test::bindPose);
    EXPECT_TRUE(isNear(skin.vertices().get(1), { 0, 2, 0 }, 1e-5f));
}

TEST_F(SkeletalMeshTest, StoppingARagdollThatNeverStartedKeepsTheBindPose)
{
    SkeletonMeshObject& skin = test::bindTwoBoneSkin(form);
    // With no ragdoll started there is no saved binding to restore, so the existing bind copies
    // must survive the call.
    form.skeleton().stopRagdoll();
    EXPECT_FALSE(form.skeleton().ragDollEnabled());
    EXPECT_EQ(skin.boneMatrixInvertedMeshCount(), 2);
    pose(test::childMoved);
    EXPECT_TRUE(isNear(skin.vertices().get(1), { 1, 2, 0 }, 1e-5f));
}

TEST_F(SkeletalMeshTest, TheWeightTableGrowsByRowsAndKeepsEntriesWhenReshaped)
{
    SkeletonMeshObject skin;
    skin.addWeightedBone(3, 0.5f);
    EXPECT_EQ(skin.bonesPerVertex(), 1);
    EXPECT_EQ(skin.vertexBoneWeightCount(), 1);
    // The first row already reserves room for 17, so capacity and count are separate figures and
    // only the count tells how many rows are in use.
    EXPECT_EQ(skin.vertexBoneWeightCapacity(), 17);

    const VertexBoneWeight pair[] = { { 4, 0.25f }, { 5, 0.75f } };
    // A row of two entries widens the whole table. The older row keeps its entry and gets a
    // default one in the new column.
    skin.addWeightedBones(pair);
    EXPECT_EQ(skin.bonesPerVertex(), 2);
    EXPECT_EQ(skin.boneWeights(0)[0], (VertexBoneWeight { 3, 0.5f }));
    EXPECT_EQ(skin.boneWeights(0)[1], (VertexBoneWeight {}));
    EXPECT_EQ(skin.boneWeights(1)[1], (VertexBoneWeight { 5, 0.75f }));

    // Narrowing drops the last column without rescaling, so row 1 keeps its 0.25 although its
    // weights no longer add up to 1.
    skin.setBonesPerVertex(1);
    EXPECT_EQ(skin.boneWeights(1)[0], (VertexBoneWeight { 4, 0.25f }));
    // A capacity below the count cuts rows off the end, here from two to one.
    skin.setVertexBoneWeightCapacity(1);
    EXPECT_EQ(skin.vertexBoneWeightCount(), 1);

    skin.clear();
    EXPECT_EQ(skin.vertexBoneWeightCount(), 0);
    EXPECT_EQ(skin.bonesPerVertex(), 0);
}

TEST_F(SkeletalMeshTest, FindOrAddReusesOnlyAnExactMatch)
{
    SkeletonMeshObject skin;
    EXPECT_EQ(skin.findOrAdd(2, { 1, 1, 1 }, { 0, 0, 1 }), 0);
    EXPECT_EQ(skin.findOrAdd(2, { 1, 1, 1 }, { 0, 0, 1 }), 0);
    EXPECT_EQ(skin.findOrAdd(2, { 1, 1, 1 }, { 0, 1, 0 }), 1);
    // Position, normal and bone all take part in the match, so a different bone alone is enough
    // for a new vertex.
    EXPECT_EQ(skin.findOrAdd(3, { 1, 1, 1 }, { 0, 0, 1 }), 2);
    EXPECT_EQ(skin.vertexBoneWeightCount(), 3);
    EXPECT_EQ(skin.vertices().count(), 3);

    // With two bones per vertex the one-bone form looks for the row (bone, 1), (0, 0).
    const VertexBoneWeight pair[] = { { 2, 0.5f }, { 3, 0.5f } };
    EXPECT_EQ(skin.findOrAdd(pair, { 1, 1, 1 }, { 0, 0, 1 }), 3);
    EXPECT_EQ(skin.findOrAdd(2, { 1, 1, 1 }, { 0, 0, 1 }), 0);
    EXPECT_EQ(skin.findOrAdd(pair, { 1, 1, 1 }, { 0, 0, 1 }), 3);
    // Vertices, normals and weight rows must grow together, since one index addresses all three.
    EXPECT_EQ(skin.normals().count(), skin.vertexBoneWeightCount());
}

// A table of rows with no entries, as a stream may hold it: adding a weight widens the rows,
// and the one-bone search finds no bone in them.
TEST_F(SkeletalMeshTest, RowsWithoutEntriesTakeAWeight)
{
    SkeletonMeshObject written;
    for (int i = 0; i < 3; ++i) {
        written.vertices().add(1.0f, 1.0f, 1.0f);
        written.normals().add(0.0f, 0.0f, 1.0f);
    }
    // Sets the number of rows without giving them a width, which leaves three rows of zero
    // entries.
    written.setVertexBoneWeightCount(3);
    ASSERT_EQ(written.bonesPerVertex(), 0);
    const std::string image = written.saveToString();

    SkeletonMeshObject skin;
    skin.loadFromString(image);
    // Position and normal equal those of the three loaded vertices, but their rows name no bone.
    // The search therefore fails and a fourth vertex is added at index 3.
    EXPECT_EQ(skin.findOrAdd(0, { 1, 1, 1 }, { 0, 0, 1 }), 3);
    EXPECT_EQ(skin.bonesPerVertex(), 1);
    EXPECT_EQ(skin.boneWeights(0)[0], (VertexBoneWeight {}));
    EXPECT_EQ(skin.boneWeights(3)[0], (VertexBoneWeight { 0, 1 }));

    SkeletonMeshObject other;
    other.loadFromString(image);
    other.addWeightedBone(2, 0.5f);
    EXPECT_EQ(other.vertexBoneWeightCount(), 4);
    EXPECT_EQ(other.boneWeights(3)[0], (VertexBoneWeight { 2, 0.5f }));
}

// --- Morph targets ---

class MorphTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerMeshesClasses();
        // The object starts at (9, 9, 9) with normal z, a value found in neither target, so a test
        // can tell whether a morph wrote to it. Target 0 is at the origin with normal x, target 1
        // at (2, 0, 0) with normal y.
        object.vertices().add(9.0f, 9.0f, 9.0f);
        object.normals().add(0.0f, 0.0f, 1.0f);
        auto* first = new MeshMorphTarget(&object.morphTargets());
        first->vertices().add(0.0f, 0.0f, 0.0f);
        first->normals().add(1.0f, 0.0f, 0.0f);
        auto* second = new MeshMorphTarget(&object.morphTargets());
        second->vertices().add(2.0f, 0.0f, 0.0f);
        second->normals().add(0.0f, 1.0f, 0.0f);
    }
    MorphableMeshObject object;
};

TEST_F(MorphTargetTest, LerpInterpolatesVerticesAndNormalisesNormals)
{
    object.lerp(0, 1, 0.5f);
    EXPECT_TRUE(isNear(object.vertices().get(0), { 1, 0, 0 }));
    // Halfway between x and y the blended normal is (0.5, 0.5, 0), of length sqrt(0.5). Dividing
    // by that length gives sqrt(0.5), about 0.707, for both components.
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(isNear(object.normals().get(0), { h, h, 0 }));
    object.lerp(0, 1, 1);
    EXPECT_EQ(object.vertices().get(0), (Vector3f { 2, 0, 0 }));
    object.lerp(0, 1, 0);
    EXPECT_EQ(object.vertices().get(0), (Vector3f { 0, 0, 0 }));
}

TEST_F(MorphTargetTest, ATargetWithoutNormalsLeavesTheNormals)
{
    auto* bare = new MeshMorphTarget(&object.morphTargets());
    bare->vertices().add(5.0f, 5.0f, 5.0f);
    // The new target has index 2, after the two from SetUp. It has no normals, so the object's own
    // normal must stay instead of being cleared.
    object.morphTo(2);
    EXPECT_EQ(object.vertices().get(0), (Vector3f { 5, 5, 5 }));
    EXPECT_EQ(object.normals().get(0), (Vector3f { 0, 0, 1 }));
}

TEST_F(MorphTargetTest, IndicesOutsideTheTargetsAreRefused)
{
    // With two targets, 2 is the first index past the end. The large value catches a check that
    // only looks just beyond the range.
    for (const int index : { -1, 2, 1 << 30 }) {
        SCOPED_TRACE(index);
        EXPECT_THROW(object.morphTo(index), tk::AssertionFailed);
        EXPECT_THROW(object.lerp(index, 0, 0.5f), tk::AssertionFailed);
        EXPECT_THROW(object.lerp(0, index, 0.5f), tk::AssertionFailed);
    }
    EXPECT_EQ(object.vertices().get(0), (Vector3f { 9, 9, 9 }));
    // An object with no targets is the exception to the range check: morphing it to index 0 does
    // nothing and raises no error.
    MorphableMeshObject empty;
    EXPECT_NO_THROW(empty.morphTo(0));
}

TEST_F(MorphTargetTest, TheListMorphsEveryMorphableObjectAndCountsTheFewestTargets)
{
    MeshObjectList list;
    EXPECT_EQ(list.morphTargetCount(), 0);
    // A plain mesh object has no targets and is left out of the minimum; if it counted, the list
    // would report 0 below.
    new MeshObject(&list);
    auto* morphable = new MorphableMeshObject(&list);
    morphable->assign(object);
    EXPECT_EQ(list.morphTargetCount(), 2);
    list.morphTo(1);
    EXPECT_EQ(morphable->vertices().get(0), (Vector3f { 2, 0, 0 }));
    // With two targets in one object and one in the other the list reports 1, the range of indices
    // that both objects accept.
    auto* fewer = new MorphableMeshObject(&list);
    new MeshMorphTarget(&fewer->morphTargets());
    EXPECT_EQ(list.morphTargetCount(), 1);
}

TEST_F(MorphTargetTest, TranslateMovesTheTargetsToo)
{
    // Morphing overwrites the object's vertices from its targets, so a translation applied to the
    // object alone would be lost at the next morph.
    object.translate({ 1, 1, 1 });
    EXPECT_EQ(object.vertices().get(0), (Vector3f { 10, 10, 10 }));
    EXPECT_EQ(object.morphTargets().target(1)->vertices().get(0), (Vector3f { 3, 1, 1 }));
}

} // namespace
} // namespace engine
