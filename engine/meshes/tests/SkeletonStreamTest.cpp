/*
 * Checks the binary streams of skeletons, frames, colliders, weighted skins and morph targets, and
 * whole mesh files loaded through FreeForm. The usual path is to build an object, save it to an
 * image, load that into another object and compare a second save with the first, which also covers
 * fields that no test names. Other tests write an image by hand or cut one short, and then check
 * which exception comes out. After a failed load into an object already in use, its former
 * contents have to be there still, down to the same bone pointers.
 */
#include "SkeletonFixtures.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/objects/BinaryWriter.h"
#include "engine/core/objects/FilerExceptions.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/VertexIndexFaceGroup.h"
#include "toolkit/base/MemoryStream.h"
#include "MathExpectations.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace engine {
namespace {

class SkeletonStreamTest : public ::testing::Test {
protected:
    void SetUp() override { registerMeshesClasses(); }
};

TEST_F(SkeletonStreamTest, ASkeletonReadsBackBitForBit)
{
    Skeleton original;
    test::buildTwoBoneSkeleton(original);
    original.frames().frame(1)->convertRotationsToQuaternions(true);
    // Gives one frame a list of quaternions and a mode of its own, so that the image has frames of
    // both kinds and the mode can be checked after loading.
    original.frames().frame(1)->setTransformMode(SkeletonFrameTransform::Quaternion);
    auto* collider = new SkeletonCollider(&original.colliders());
    collider->setBone(original.boneByID(1));
    // 0.1 and -0.2 have no exact binary form and 1e-30 is tiny, so rounding on the way through the
    // stream would show in the exact matrix comparison below.
    collider->setLocalMatrix(createTranslationMatrix(Vector3f { 0.1f, -0.2f, 1e-30f }));
    // A collider without a bone has to survive as well: it reads back with a null bone and the
    // stored ID -1.
    new SkeletonCollider(&original.colliders());
    const std::string image = original.saveToString();

    Skeleton loaded;
    loaded.loadFromString(image);
    EXPECT_EQ(loaded.saveToString(), image);
    // The count takes in the root list itself, so two bones give 3 and an empty skeleton gives 1.
    EXPECT_EQ(loaded.boneCount(), 3);
    const SkeletonBone* tip = loaded.boneByName("tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->ownerList(), loaded.boneByID(0));
    EXPECT_EQ(tip->color(), 0xFF00FF00u);
    EXPECT_EQ(tip->skeleton(), &loaded);
    ASSERT_EQ(loaded.frames().count(), 4);
    EXPECT_EQ(loaded.frames().frame(1)->ownerList(), &loaded.frames());
    EXPECT_EQ(loaded.frames().frame(1)->transformMode(), SkeletonFrameTransform::Quaternion);
    ASSERT_EQ(loaded.colliders().count(), 2);
    // The collider must point at the bone of the loaded skeleton, found again by its ID, and not
    // at the bone of the original.
    EXPECT_EQ(loaded.colliders().collider(0)->bone(), tip);
    EXPECT_EQ(loaded.colliders().collider(0)->localMatrix(), collider->localMatrix());
    EXPECT_EQ(loaded.colliders().collider(1)->bone(), nullptr);
    EXPECT_EQ(loaded.colliders().collider(1)->storedBoneID(), -1);

    // Without colliders the skeleton writes version 0 and no collider list; reading that
    // leaves none.
    Skeleton bare;
    test::buildTwoBoneSkeleton(bare);
    const std::string bareImage = bare.saveToString();
    EXPECT_LT(bareImage.size(), image.size());
    loaded.loadFromString(bareImage);
    EXPECT_EQ(loaded.colliders().count(), 0);
    EXPECT_EQ(loaded.saveToString(), bareImage);
}

TEST_F(SkeletonStreamTest, ASkeletonStreamCutShortChangesNothing)
{
    FreeForm form;
    test::buildTwoBoneSkeleton(form.skeleton());
    // Kept to tell bones left untouched from equal ones built anew: a failed load must leave this
    // very object in place, which comparing the saved bytes alone would not show.
    SkeletonBone* tip = form.skeleton().boneByID(1);
    const std::string before = form.skeleton().saveToString();

    Skeleton other;
    auto* bone = new SkeletonBone(&other.rootBones());
    // ID 5 occurs nowhere in the form's skeleton, so any part of this image that got through would
    // change the saved bytes.
    bone->setBoneID(5);
    new SkeletonFrame(&other.frames());
    new SkeletonCollider(&other.colliders());
    const std::string image = other.saveToString();
    // Cut in the frames, and in the colliders after the bones and frames.
    for (const std::size_t cut : { image.size() / 2, image.size() - 2 }) {
        EXPECT_THROW(form.skeleton().loadFromString(image.substr(0, cut)), tk::ReadError) << cut;
        EXPECT_EQ(form.skeleton().saveToString(), before) << cut;
        EXPECT_EQ(form.skeleton().boneByID(1), tip) << cut;
    }
    // The same skeleton still takes the whole image after two failed reads, so the failures came
    // from the cuts and left nothing behind that blocks a load.
    form.skeleton().loadFromString(image);
    EXPECT_EQ(form.skeleton().saveToString(), image);
}

TEST_F(SkeletonStreamTest, AVersionZeroFrameHasNoQuaternionsAndRotates)
{
    tk::MemoryStream stream;
    {
        const auto writer = BinaryWriter::create(stream);
        // A version 0 frame is the version, the name and two vector lists, with no quaternion list
        // after them. One list is written twice, to serve for the positions and the rotations.
        writer->writeInteger(0);
        writer->writeString("old");
        AffineVectorList list;
        list.add(1.0f, 2.0f, 3.0f);
        list.writeToFiler(*writer);
        list.writeToFiler(*writer);
    }
    SkeletonFrame frame;
    frame.setTransformMode(SkeletonFrameTransform::Quaternion);
    frame.loadFromString(stream.dataString());
    EXPECT_EQ(frame.name(), "old");
    EXPECT_EQ(frame.quaternion().count(), 0);
    EXPECT_EQ(frame.rotation().get(0), (Vector3f { 1, 2, 3 }));
}

TEST_F(SkeletonStreamTest, UnknownVersionsNameTheClass)
{
    struct Case {
        const char* className;
        std::function<std::unique_ptr<PersistentObject>()> make;
    };
    const Case cases[] = {
        { "TGLSkeleton", [] { return std::make_unique<Skeleton>(); } },
        { "TGLSkeletonFrame", [] { return std::make_unique<SkeletonFrame>(); } },
        { "TGLSkeletonCollider", [] { return std::make_unique<SkeletonCollider>(); } },
    };
    for (const Case& c : cases) {
        tk::MemoryStream stream;
        // The image holds the version number and nothing else, so the refusal has to come before
        // any further field is read.
        BinaryWriter::create(stream)->writeInteger(7);
        try {
            c.make()->loadFromString(stream.dataString());
            ADD_FAILURE() << c.className;
        } catch (const FilerException& e) {
            // The message is the class name with the text joined straight on, without a space
            // between them.
            EXPECT_EQ(std::string(e.what()), std::string(c.className) + "Unknown archive version: 7");
        }
    }
}

TEST_F(SkeletonStreamTest, SkeletalAndMorphableObjectsReadBackBitForBit)
{
    MeshObjectList original;
    SkeletonMeshObject& skin = test::addTwoBoneSkin(original);
    // Weights whose bits a float conversion would change: a negative zero, a denormal, a NaN.
    const VertexBoneWeight odd[] = { { -5, -0.0f }, { 1 << 30, 1e-45f }, { 2, std::numeric_limits<float>::quiet_NaN() } };
    // A row of three in a table two wide widens the whole table, so the fixture's three rows grow
    // to three entries each and the count becomes 4.
    skin.addWeightedBones(odd);
    // The fourth vertex and normal keep these lists as long as the weight table, which now has
    // four rows.
    skin.vertices().add(0.0f, 0.0f, 0.0f);
    skin.normals().add(0.0f, 0.0f, 0.0f);
    auto* target = new MeshMorphTarget(&skin.morphTargets());
    target->setName("bent");
    target->vertices().add(1.0f, 2.0f, 3.0f);
    auto* morphable = new MorphableMeshObject(&original);
    new MeshMorphTarget(&morphable->morphTargets());
    const std::string image = original.saveToString();

    MeshObjectList loaded;
    loaded.loadFromString(image);
    EXPECT_EQ(loaded.saveToString(), image);
    auto* read = dynamic_cast<SkeletonMeshObject*>(loaded.meshObject(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->bonesPerVertex(), 3);
    EXPECT_EQ(read->vertexBoneWeightCount(), 4);
    EXPECT_EQ(read->vertexBoneWeightCapacity(), skin.vertexBoneWeightCapacity());
    // Compared as bytes because float comparison would mislead here: a NaN differs from itself,
    // and -0.0 equals 0.0.
    EXPECT_EQ(std::memcmp(read->boneWeights(0), skin.boneWeights(0), 4 * 3 * sizeof(VertexBoneWeight)), 0);
    EXPECT_EQ(read->morphTargets().target(0)->name(), "bent");
    EXPECT_EQ(read->morphTargets().target(0)->ownerList(), &read->morphTargets());
    // The list gives every skeletal object its bind copies as it reads it.
    EXPECT_EQ(read->boneMatrixInvertedMeshCount(), 3);
    EXPECT_EQ(dynamic_cast<MorphableMeshObject&>(*loaded.meshObject(1)).morphTargets().count(), 1);
}

TEST_F(SkeletonStreamTest, AMorphTargetTooShortForTheFaceGroupsIsRefused)
{
    // Morphing puts a target's vertices in place of the object's, which the face groups index.
    for (const int lastCorner : { 2, 3 }) {
        MeshObjectList original;
        auto* object = new MorphableMeshObject(&original);
        object->setName("pane");
        object->setMode(MeshObjectMode::FaceGroups);
        object->vertices().add(Vector3f { 0, 0, 0 }, Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 });
        // The fourth vertex makes index 3 valid for the object itself, so in that case only the
        // target, with its three vertices, is too short.
        object->vertices().add(1.0f, 1.0f, 0.0f);
        auto* group = new VertexIndexFaceGroup;
        group->setOwnerList(&object->faceGroups());
        for (const int index : { 0, 1, lastCorner })
            group->add(index);
        auto* target = new MeshMorphTarget(&object->morphTargets());
        target->vertices().add(Vector3f { 0, 0, 1 }, Vector3f { 1, 0, 1 }, Vector3f { 0, 1, 1 });
        const std::string image = original.saveToString();

        MeshObjectList loaded;
        if (lastCorner == 3) {
            try {
                loaded.loadFromString(image);
                ADD_FAILURE() << "a target of three vertices for a face on the fourth was read";
            } catch (const tk::ReadError& error) {
                // The error has to name both the target's index and the object, so that the faulty
                // part of a large file can be found.
                EXPECT_NE(std::string(error.what()).find("Morph target 0 of pane"), std::string::npos) << error.what();
            }
            continue;
        }
        // Fewer vertices than the object has, but all that its faces use.
        loaded.loadFromString(image);
        EXPECT_EQ(loaded.saveToString(), image);
        // The object now has the target's three vertices in place of its four, and the face 0, 1,
        // 2 must still fit them.
        loaded.morphTo(0);
        EXPECT_EQ(loaded.meshObject(0)->faceGroupIndexError(), "");
    }
}

// A skeletal mesh object's image with the weight table's header and rows as given.
std::string weightTableImage(int count, int bonesPerVertex, int capacity, std::size_t rowBytes)
{
    tk::MemoryStream stream;
    const auto writer = BinaryWriter::create(stream);
    // A skeletal object's image begins with the data of its base class. A default object supplies
    // that part, and the 0 after it is the version of the skeletal part.
    MorphableMeshObject().writeToFiler(*writer);
    writer->writeInteger(0);
    writer->writeInteger(count);
    writer->writeInteger(bonesPerVertex);
    writer->writeInteger(capacity);
    // Every row byte is 1, so a bone ID read from any place in the table is 0x01010101.
    const std::vector<char> rows(rowBytes, '\x01');
    if (!rows.empty())
        writer->write(rows.data(), rows.size());
    return stream.dataString();
}

TEST_F(SkeletonStreamTest, ImpossibleWeightTablesAreRefused)
{
    struct Case {
        int count;
        int bonesPerVertex;
        int capacity;
        std::size_t rowBytes;
    };
    // One entry takes 8 bytes, so a full table needs count x bonesPerVertex x 8 bytes of rows. For
    // 3 rows of 2 that is 48, and the 40 given here end one entry early. The fourth case
    // multiplies 65536 by 65536, which is 2^32 and does not fit in 32 bits.
    const Case bad[] = {
        { 2, 1, 1, 16 }, // capacity below the count
        { -1, 1, 0, 0 },
        { 1, -1, 16, 0 },
        { 1, 1 << 16, 1 << 16, 0 }, // capacity x width past any table
        { 1000, 1000, 1000, 64 }, // rows that the stream does not hold
        { 3, 2, 19, 40 }, // one entry short
        { 0, 1 << 20, 0, 0 }, // a bind copy of the vertices per slot, a million of them
        { 1, 257, 1, 257 * 8 }, // more bones on one vertex than any skeleton gives it
    };
    for (const Case& c : bad) {
        SkeletonMeshObject object;
        EXPECT_THROW(object.loadFromString(weightTableImage(c.count, c.bonesPerVertex, c.capacity, c.rowBytes)),
            tk::ReadError)
            << c.count << " " << c.bonesPerVertex << " " << c.capacity;
    }
    SkeletonMeshObject wide;
    // 256 bones per vertex is the widest table accepted; the last refused case is wider by just
    // one.
    wide.loadFromString(weightTableImage(1, 256, 1, 256 * 8));
    EXPECT_EQ(wide.bonesPerVertex(), 256);
    SkeletonMeshObject good;
    // A huge capacity is no error by itself, as long as the stream holds the rows that the count
    // promises: 3 x 2 x 8 = 48 bytes.
    good.loadFromString(weightTableImage(3, 2, INT_MAX / 2, 48));
    EXPECT_EQ(good.vertexBoneWeightCount(), 3);
    // This is the last of the six entries, so the read reached the end of the rows.
    EXPECT_EQ(good.boneWeights(2)[1].boneID, 0x01010101);
}

TEST_F(SkeletonStreamTest, ANativeMeshFileWithWeightedObjectsLoadsWithoutItsSkeleton)
{
    FreeForm source;
    SkeletonMeshObject& skin = test::bindTwoBoneSkin(source);
    // The source is saved in a turned pose, so its vertices differ from the bind pose, and a load
    // that moved them would show.
    source.skeleton().morphTo(test::rootTurned);
    source.skeleton().morphMesh(true);
    tk::MemoryStream file;
    source.saveToStream("posed.s3dm", file);

    FreeForm target;
    // Gives the target bones and frames before the load, so that the count of 1 afterwards shows
    // they were dropped.
    test::buildTwoBoneSkeleton(target.skeleton());
    // Saving leaves the stream at its end, so it has to be rewound before it is read.
    file.setPosition(0);
    target.loadFromStream("posed.s3dm", file);
    // The file holds no skeleton: the load leaves an empty one, and every bone ID of the
    // weights counts as the identity.
    EXPECT_EQ(target.skeleton().boneCount(), 1);
    auto& loaded = dynamic_cast<SkeletonMeshObject&>(*target.meshObjects().meshObject(0));
    target.skeleton().morphMesh(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(isNear(loaded.vertices().get(i), skin.vertices().get(i), 1e-6f)) << i;

    // A load that fails keeps the skeleton and the objects the mesh had.
    test::buildTwoBoneSkeleton(target.skeleton());
    // Lacks the last three bytes, so the read fails only near the end, when most of the file has
    // already been taken in.
    tk::MemoryStream damaged(file.dataString().substr(0, file.size() - 3));
    EXPECT_THROW(target.loadFromStream("posed.s3dm", damaged), tk::ReadError);
    EXPECT_EQ(target.skeleton().boneCount(), 3);
    EXPECT_EQ(target.skeleton().frames().count(), 4);
    EXPECT_EQ(target.meshObjects().count(), 1);
}

TEST_F(SkeletonStreamTest, TheMeshKeepsItsOneSkeletonThroughLoadsThatPassOrFail)
{
    FreeForm source;
    test::bindTwoBoneSkin(source);
    tk::MemoryStream file;
    source.saveToStream("skin.s3dm", file);

    // A caller (a physics layer, say) keeps the skeleton and its settings.
    FreeForm target;
    Skeleton& kept = target.skeleton();
    kept.setMorphInvisibleParts(true);
    const Matrix4f placed = createTranslationMatrix(Vector3f { 0, 0, 7 });
    // The root list's own matrix counts as a setting of the skeleton and not as part of the bones,
    // so it has to outlast both the failed load and the one that replaces the bones.
    kept.rootBones().setGlobalMatrix(placed);
    test::buildTwoBoneSkeleton(kept);
    SkeletonBone* tip = kept.boneByID(1);
    // Ragdoll mode is on during the failed load, which must neither end it nor take away the bones
    // it drives.
    kept.startRagdoll();

    tk::MemoryStream damaged(file.dataString().substr(0, file.size() - 3));
    EXPECT_THROW(target.loadFromStream("skin.s3dm", damaged), tk::ReadError);
    ASSERT_EQ(&target.skeleton(), &kept);
    EXPECT_EQ(kept.boneByID(1), tip) << "a failed load keeps the very bones";
    EXPECT_EQ(tip->skeleton(), &kept);
    EXPECT_TRUE(kept.ragDollEnabled());
    kept.stopRagdoll();
    kept.morphTo(test::childMoved);
    kept.rootBones().prepareGlobalMatrices();
    // The tip's place in this frame, (1, 1, 0), plus the root list's shift of 7 along Z.
    EXPECT_TRUE(isNear(tip->globalMatrix().w.xyz(), { 1, 1, 7 }, 1e-6f));

    // The bones a ragdoll drove go with a load, and the ragdoll with them.
    kept.startRagdoll();
    file.setPosition(0);
    target.loadFromStream("skin.s3dm", file);
    ASSERT_EQ(&target.skeleton(), &kept);
    EXPECT_FALSE(kept.ragDollEnabled());
    // The load has already ended the ragdoll, so a caller's late stop must be accepted even though
    // the bones it drove are gone.
    kept.stopRagdoll();
    // One bind copy for each of the two weight slots of a vertex, present although the file
    // brought no bones.
    EXPECT_EQ(dynamic_cast<SkeletonMeshObject&>(*target.meshObjects().meshObject(0)).boneMatrixInvertedMeshCount(), 2);
    EXPECT_EQ(kept.boneCount(), 1) << "the file holds no skeleton";
    EXPECT_TRUE(kept.morphInvisibleParts());
    EXPECT_EQ(kept.rootBones().globalMatrix(), placed);
}

TEST_F(SkeletonStreamTest, AssigningAMeshCopiesItsSkeletonAndSkin)
{
    FreeForm source;
    test::bindTwoBoneSkin(source);
    FreeForm copy;
    copy.assign(source);
    EXPECT_EQ(copy.skeleton().saveToString(), source.skeleton().saveToString());
    EXPECT_EQ(copy.meshObjects().saveToString(), source.meshObjects().saveToString());
    copy.skeleton().morphTo(test::childMoved);
    copy.skeleton().morphMesh(false);
    // Vertex 1 lies at (0, 2, 0) wholly on the tip, which this frame moves by one along X, giving
    // (1, 2, 0). The test takes no bind copies for the copied mesh, so assign has to leave it
    // ready for skinning.
    EXPECT_TRUE(isNear(copy.meshObjects().meshObject(0)->vertices().get(1), { 1, 2, 0 }, 1e-5f));
}

} // namespace
} // namespace engine
