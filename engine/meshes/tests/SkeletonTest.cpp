/*
 * Exercises skeletal animation: frames hold positions and rotations, the skeleton poses its bones
 * from the current frame, and bones and colliders turn that pose into matrices. Most tests start
 * from a form whose two-bone skeleton is rebuilt for each of them, so they may freely delete bones
 * or overwrite frames. The usual path is to pick or blend frames into the current frame, prepare
 * the global matrices from the root bone list down, then read them back. Matrices and ID lookups
 * are cached, so some edits need an explicit flush before the next read. Refused calls must leave
 * the current pose alone.
 */
#include "SkeletonFixtures.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/tests/ListValues.h"
#include "engine/meshes/MeshesClasses.h"
#include "MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::values;

// GoogleTest makes a new fixture object for each test, so changes to the skeleton never carry over
// from one test to the next.
class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs again before each test in the same process, so the registration has to tolerate
        // being repeated.
        registerMeshesClasses();
        test::buildTwoBoneSkeleton(form.skeleton());
    }
    Skeleton& skeleton() { return form.skeleton(); }

    FreeForm form;
};

// One position against three rotations must still give three matrices, and the quaternion mode
// must take its length from the quaternions instead.
TEST(SkeletonFrameTest, LocalMatricesFollowTheTransformMode)
{
    SkeletonFrame frame;
    frame.position().add(1.0f, 2.0f, 3.0f);
    frame.rotation().add(0.0f, 0.0f, 0.0f);
    frame.rotation().add(0.5f, 0.0f, 0.0f);
    frame.rotation().add(0.0f, 0.25f, 0.0f);
    const std::vector<Matrix4f>& byAngles = frame.localMatrixList();
    ASSERT_EQ(byAngles.size(), 3u);
    // The first entry has zero angles, so its matrix is the identity with the position in row w,
    // compared exactly.
    Matrix4f translated = Matrix4f::identity();
    translated.w = { 1, 2, 3, 1 };
    EXPECT_EQ(byAngles[0], translated);
    // Entries without a position are not translated.
    EXPECT_EQ(byAngles[1], createRotationMatrixX(std::sin(0.5f), std::cos(0.5f)));
    EXPECT_EQ(byAngles[2], createRotationMatrixY(std::sin(0.25f), std::cos(0.25f)));

    // The cache stays until it is flushed.
    frame.rotation().put(0, { 1, 1, 1 });
    // The rotation just written is not seen yet, because changing an entry does not drop the
    // matrices already built.
    EXPECT_EQ(frame.localMatrixList()[0], translated);
    frame.flushLocalMatrixList();
    EXPECT_NE(frame.localMatrixList()[0], translated);

    frame.setTransformMode(SkeletonFrameTransform::Quaternion);
    // Zeros with a fourth component of 2 are a quaternion of length two that turns nothing; the
    // matrix must come out as the plain translation, not scaled.
    frame.quaternion().add(0.0f, 0.0f, 0.0f, 2.0f);
    frame.flushLocalMatrixList();
    // The three rotation entries still stand in the frame, but in quaternion mode they no longer
    // set the size.
    ASSERT_EQ(frame.localMatrixList().size(), 1u);
    EXPECT_EQ(frame.localMatrixList()[0], translated);
}

TEST(SkeletonFrameTest, RotationsSurviveTheRoundTripThroughQuaternions)
{
    SkeletonFrame frame;
    // The angles all lie within a quarter turn, where one set of angles stands for one rotation;
    // larger ones could come back as a different set for the same rotation.
    const std::vector<Vector3f> angles { { 0.3f, -0.2f, 0.1f }, { 0, 0, 0 }, { -1.0f, 0.5f, 1.2f } };
    for (const Vector3f& a : angles)
        frame.rotation().add(a);
    // The flag says whether the source entries stay: false empties the rotations here, while true
    // keeps the quaternions on the way back.
    frame.convertRotationsToQuaternions(false);
    EXPECT_EQ(frame.rotation().count(), 0);
    EXPECT_EQ(frame.quaternion().count(), 3);
    frame.convertQuaternionsToRotations(true);
    ASSERT_EQ(frame.rotation().count(), 3);
    EXPECT_EQ(frame.quaternion().count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(isNear(frame.rotation().get(i), angles[std::size_t(i)], 1e-5f)) << i;
}

TEST_F(SkeletonTest, BonesAreFoundByIDAndNameAndCounted)
{
    // The two bones plus the root list, which counts itself.
    EXPECT_EQ(skeleton().boneCount(), 3);
    SkeletonBone* tip = skeleton().boneByName("tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(skeleton().boneByID(1), tip);
    EXPECT_EQ(skeleton().rootBones().boneByID(1), tip);
    // Names are matched with regard to case.
    EXPECT_EQ(skeleton().boneByName("Tip"), nullptr);
    // Unknown IDs, however large or negative, find nothing and build no table of that size.
    for (const int id : { -1, 2, 1 << 30, std::numeric_limits<int>::max() })
        EXPECT_EQ(skeleton().boneByID(id), nullptr) << id;

    // A bone freed on its own leaves the tree and the cache.
    delete tip;
    // The lookups by ID ran before the delete, so this also shows that no stale pointer to the
    // freed bone is handed out.
    EXPECT_EQ(skeleton().boneByID(1), nullptr);
    EXPECT_EQ(skeleton().boneCount(), 2);
}

TEST_F(SkeletonTest, GlobalMatricesChainFromTheRootListsMatrix)
{
    skeleton().morphTo(test::childMoved);
    skeleton().rootBones().setGlobalMatrix(createTranslationMatrix(Vector3f { 10, 0, 0 }));
    skeleton().rootBones().prepareGlobalMatrices();
    EXPECT_EQ(skeleton().boneByID(0)->globalMatrix().w, (Vector4f { 10, 0, 0, 1 }));
    // The root list's 10 along x, the root bone at its origin and the child's own (1, 1, 0) add up
    // to (11, 1, 0).
    EXPECT_EQ(skeleton().boneByID(1)->globalMatrix().w, (Vector4f { 11, 1, 0, 1 }));

    // Bone IDs past the pose's entries, and a skeleton without any frame, pose as the identity.
    skeleton().boneByID(1)->setBoneID(40);
    // The ID was changed behind the lookup cache, so the cache is flushed before the bone is
    // sought under 40.
    skeleton().flushBoneByIDCache();
    skeleton().rootBones().prepareGlobalMatrices();
    // The pose has two entries and 40 lies past them, so the child adds nothing and lands on its
    // parent.
    EXPECT_EQ(skeleton().boneByID(40)->globalMatrix().w, (Vector4f { 10, 0, 0, 1 }));
    skeleton().frames().clean();
    // Emptying the frame list is followed by dropping the current frame, so that no pose is left
    // to read from.
    skeleton().setCurrentFrame(nullptr);
    EXPECT_EQ(skeleton().currentFrame(), nullptr);
    skeleton().rootBones().prepareGlobalMatrices();
    EXPECT_EQ(skeleton().boneByID(0)->globalMatrix(), createTranslationMatrix(Vector3f { 10, 0, 0 }));
}

TEST_F(SkeletonTest, LerpInterpolatesPositionsAndAngles)
{
    skeleton().lerp(test::bindPose, test::rootTurned, 0.5f);
    const SkeletonFrame& pose = *skeleton().currentFrame();
    EXPECT_EQ(values(pose.position()), values(skeleton().frames().frame(0)->position()));
    // Half of the root's quarter turn is pi / 4.
    EXPECT_TRUE(isNear(pose.rotation().get(0), { 0, 0, std::numbers::pi_v<float> / 4 }, 1e-6f));

    skeleton().lerp(test::bindPose, test::childMoved, 0.25f);
    // The child's x runs from 0 to 1 between the two frames, so a quarter of the way is 0.25,
    // while y stays 1.
    EXPECT_TRUE(isNear(skeleton().currentFrame()->position().get(1), { 0.25f, 1, 0 }));

    skeleton().frames().convertRotationsToQuaternions(true, true);
    skeleton().lerp(test::bindPose, test::rootTurned, 0.5f);
    // The pose takes on the mode of the frames it is made from, so the matrices below are built
    // from quaternions.
    EXPECT_EQ(skeleton().currentFrame()->transformMode(), SkeletonFrameTransform::Quaternion);
    skeleton().rootBones().prepareGlobalMatrices();
    const Matrix4f expected = createRotationMatrixZ(std::numbers::pi_v<float> / 4);
    const Matrix4f& actual = skeleton().boneByID(0)->globalMatrix();
    // Compares the three rotation rows; halfway to a quarter turn is again pi / 4, now reached
    // through quaternions.
    for (std::size_t row = 0; row < 3; ++row)
        EXPECT_TRUE(isNear(actual[row], expected[row], 1e-6f)) << row;
}

TEST_F(SkeletonTest, FrameIndicesOutsideTheFramesAreRefused)
{
    skeleton().morphTo(test::childMoved);
    const SkeletonFrame* before = skeleton().currentFrame();
    for (const int index : { -1, 4, 1 << 30 }) {
        SCOPED_TRACE(index);
        EXPECT_THROW(skeleton().morphTo(index), tk::ListError);
        EXPECT_THROW(skeleton().lerp(0, index, 0.5f), tk::ListError);
        // The first entry is valid and the second is not, so checking the first entry alone would
        // not be enough.
        const BlendedLerpInfo blend[] = { { 0, 1, 0.5f, 1 }, { index, 0, 0.5f, 1 } };
        EXPECT_THROW(skeleton().blendedLerps(blend), tk::ListError);
    }
    // The fixture has frames 0 to 3, so an end of 4 is one past the last.
    EXPECT_THROW(skeleton().makeSkeletalTranslationStatic(0, 4), tk::ListError);
    EXPECT_THROW(skeleton().makeSkeletalRotationDelta(-1, 2), tk::ListError);
    EXPECT_EQ(skeleton().currentFrame(), before);
}

// Frames of different bone counts are refused, and the current pose stays what it was.
TEST_F(SkeletonTest, ARefusedInterpolationKeepsThePose)
{
    auto* oneBone = new SkeletonFrame(&skeleton().frames());
    oneBone->position().add(0.0f, 0.0f, 0.0f);
    oneBone->rotation().add(0.0f, 0.0f, 0.0f);
    // The new frame added itself to the list through its constructor, so it is the last one.
    const int frame = skeleton().frames().count() - 1;
    skeleton().morphTo(test::childMoved);
    const SkeletonFrame* before = skeleton().currentFrame();
    // A copy of the values, since comparing the pointer alone would miss a pose overwritten in
    // place.
    const std::vector<Vector3f> positions = values(before->position());
    // The index is valid here; it is the differing entry count, one against two, that is refused,
    // hence another exception type than for a bad index.
    EXPECT_THROW(skeleton().lerp(test::bindPose, frame, 0.5f), tk::AssertionFailed);
    ASSERT_EQ(skeleton().currentFrame(), before);
    EXPECT_EQ(values(skeleton().currentFrame()->position()), positions);
}

TEST_F(SkeletonTest, BlendingAddsTheFurtherEntriesToTheWeightedFirst)
{
    // One entry is plain lerp.
    const BlendedLerpInfo single[] = { { test::bindPose, test::childMoved, 0.5f, 3 } };
    // The weight of 3 has no effect on a single entry: the child's x is 0.5, not 1.5.
    skeleton().blendedLerps(single);
    EXPECT_TRUE(isNear(skeleton().currentFrame()->position().get(1), { 0.5f, 1, 0 }));

    AffineVectorList external;
    external.add(1.0f, 1.0f, 1.0f);
    external.add(2.0f, 2.0f, 2.0f);
    const BlendedLerpInfo blend[] = {
        { test::bindPose, test::childMoved, 0.5f, 2 },
        { 0, 0, 0, 0, &external },
        { test::bindPose, test::rootMoved, 1, 0.1f },
    };
    // For the child: (0.5, 1, 0) times 2 is (1, 2, 0), plus the external (2, 2, 2) is (3, 4, 2),
    // plus (0, 1, 0) from the last entry is (3, 5, 2). That entry's weight of 0.1 is not applied.
    skeleton().blendedLerps(blend);
    // Entry 0 scaled by its weight, plus the external list, plus entry 2 unweighted.
    EXPECT_EQ(values(skeleton().currentFrame()->position()),
        (std::vector<Vector3f> { { 1, 1, 3 }, { 3, 5, 2 } }));
}

TEST_F(SkeletonTest, TranslationStaticRemovesTheFirstBonesDriftLinearly)
{
    for (int k = 0; k < 4; ++k)
        skeleton().frames().frame(k)->position().put(0, { float(k) * 3, 0, float(k) });
    // A range of one frame has no drift to spread, so it must leave the frame as it is.
    skeleton().makeSkeletalTranslationStatic(2, 2);
    EXPECT_EQ(skeleton().frames().frame(2)->position().get(0), (Vector3f { 6, 0, 2 }));
    // From frame 1 to 3 the root drifts by (6, 0, 2), or (3, 0, 1) a frame. Frame 2 loses one such
    // step and frame 3 two, so all end at frame 1's position.
    skeleton().makeSkeletalTranslationStatic(1, 3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(skeleton().frames().frame(k)->position().get(0), (Vector3f { 3, 0, 1 })) << k;
    EXPECT_EQ(skeleton().frames().frame(0)->position().get(0), (Vector3f { 0, 0, 0 }));
    EXPECT_EQ(skeleton().frames().frame(1)->position().get(1), (Vector3f { 1, 1, 0 }));
}

TEST_F(SkeletonTest, RotationDeltaIsRelativeToTheFirstFrame)
{
    skeleton().frames().frame(0)->rotation().put(1, { 0.5f, 0, 0 });
    // The base is frame 0, outside the range given: its 0.5 is what turns the child's 0 into -0.5
    // in frame 3. Positions inside the range become zero.
    skeleton().makeSkeletalRotationDelta(1, 3);
    EXPECT_EQ(values(skeleton().frames().frame(3)->rotation()),
        (std::vector<Vector3f> { { 0, 0, std::numbers::pi_v<float> / 2 }, { -0.5f, 0, 0 } }));
    EXPECT_EQ(values(skeleton().frames().frame(1)->position()), (std::vector<Vector3f>(2, Vector3f {})));
    EXPECT_EQ(skeleton().frames().frame(0)->position().get(1), (Vector3f { 0, 1, 0 }));
}

TEST_F(SkeletonTest, CollidersFollowTheirBonesIntoWorldSpace)
{
    form.position().setAsVector({ 0, 0, 5, 1 });
    auto* onTip = new SkeletonCollider(&skeleton().colliders());
    onTip->setBone(skeleton().boneByID(1));
    onTip->setLocalMatrix(createTranslationMatrix(Vector3f { 0, 0.5f, 0 }));
    auto* loose = new SkeletonCollider(&skeleton().colliders());
    loose->setLocalMatrix(createTranslationMatrix(Vector3f { 7, 0, 0 }));
    loose->setAutoUpdate(false);

    new MeshObject(&form.meshObjects());
    skeleton().morphTo(test::childMoved);
    skeleton().morphMesh(false);
    // The tip's (1, 1, 0), the collider's own 0.5 along y and the form's 5 along z give (1, 1.5,
    // 5).
    EXPECT_EQ(onTip->globalMatrix().w, (Vector4f { 1, 1.5f, 5, 1 }));
    EXPECT_EQ(loose->globalMatrix(), Matrix4f::identity());
    loose->alignCollider();
    // Without a bone the collider's global matrix is its local one, and the form's position is not
    // added.
    EXPECT_EQ(loose->globalMatrix(), loose->localMatrix());

    // A bone that goes away leaves no collider pointing at it.
    skeleton().rootBones().clean();
    EXPECT_EQ(onTip->bone(), nullptr);
}

// A collider whose stored bone ID names no bone of the skeleton writes that ID back, until a
// bone (or none) is set.
TEST_F(SkeletonTest, AColliderKeepsItsStoredBoneUntilOneIsSet)
{
    Skeleton source;
    auto* seventh = new SkeletonBone(&source.rootBones());
    seventh->setBoneID(7);
    auto* placed = new SkeletonCollider(&source.colliders());
    placed->setBone(seventh);
    const std::string colliderImage = placed->saveToString();

    Skeleton holder;
    auto* unbound = new SkeletonCollider(&holder.colliders());
    // The holder has no bones at all, so ID 7 cannot be resolved and is kept as a number.
    unbound->loadFromString(colliderImage);
    EXPECT_EQ(unbound->storedBoneID(), 7);
    const std::string image = holder.saveToString();
    Skeleton loaded;
    loaded.loadFromString(image);
    SkeletonCollider& collider = *loaded.colliders().collider(0);
    EXPECT_EQ(collider.bone(), nullptr);
    // Equal images mean that loading and saving again loses nothing, the unresolved ID included.
    EXPECT_EQ(loaded.saveToString(), image);

    collider.setBone(skeleton().boneByID(1));
    EXPECT_EQ(collider.storedBoneID(), 1);
    collider.setBone(nullptr);
    EXPECT_EQ(collider.storedBoneID(), -1);
}

TEST_F(SkeletonTest, ClearEmptiesEverything)
{
    new SkeletonCollider(&skeleton().colliders());
    skeleton().morphTo(1);
    skeleton().clear();
    // The root list still counts itself, so an empty skeleton has a count of 1.
    EXPECT_EQ(skeleton().boneCount(), 1);
    EXPECT_EQ(skeleton().frames().count(), 0);
    EXPECT_EQ(skeleton().colliders().count(), 0);
    EXPECT_EQ(skeleton().currentFrame(), nullptr);
    EXPECT_EQ(skeleton().boneByID(0), nullptr);
}

} // namespace
} // namespace engine
