// The actor's pose between frames: morph targets interpolated, skeleton frames blended with
// the animation controllers' entries, and frames stored past the mesh's frames kept within
// them; and the controllers joining and leaving actors.

#include "engine/meshes/Actor.h"
#include "engine/meshes/AnimationController.h"
#include "engine/meshes/MorphableMeshObject.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace engine {
namespace {

// One triangle whose three morph targets stand at x = 0, 2 and 4.
void addMorphingTriangle(Actor& actor)
{
    auto* object = new MorphableMeshObject(&actor.meshObjects());
    object->vertices().add(Vector3f { 9, 9, 9 }, Vector3f { 9, 9, 9 }, Vector3f { 9, 9, 9 });
    for (int k = 0; k < 3; ++k) {
        auto* target = new MeshMorphTarget(&object->morphTargets());
        const float x = 2.0f * float(k);
        target->vertices().add(Vector3f { x, 0, 0 }, Vector3f { x + 1, 0, 0 }, Vector3f { x, 1, 0 });
    }
}

float firstVertexX(const Actor& actor)
{
    return actor.meshObjects().meshObject(0)->vertices().get(0).x;
}

TEST(ActorPosingTest, MorphTargetsAreTheFramesAndThePoseLiesBetweenTwo)
{
    Actor actor;
    addMorphingTriangle(actor);
    EXPECT_EQ(actor.frameCount(), 3);
    actor.setEndFrame(2);
    actor.setAnimationMode(ActorAnimationMode::Loop);
    actor.setCurrentFrameDelta(0.5f);
    actor.animateCurrentFrame();
    EXPECT_FLOAT_EQ(firstVertexX(actor), 1);

    actor.setFrameInterpolation(ActorFrameInterpolation::None);
    actor.animateCurrentFrame();
    EXPECT_FLOAT_EQ(firstVertexX(actor), 0);

    // A frame stored as given, past the frames, poses the last one.
    actor.setFrameInterpolation(ActorFrameInterpolation::Linear);
    actor.setCurrentFrameDirect(50);
    actor.setCurrentFrameDelta(0);
    actor.animateCurrentFrame();
    EXPECT_FLOAT_EQ(firstVertexX(actor), 4);

    // So does a smooth switch towards an animation read before the mesh had those frames.
    actor.setCurrentFrame(0);
    actor.animations().add()->setAsString("later,7,9");
    actor.switchToAnimation("later", true);
    actor.setCurrentFrameDelta(0.5f);
    actor.animateCurrentFrame();
    EXPECT_FLOAT_EQ(firstVertexX(actor), 2);
}

// A skeleton of one bone whose frames k stand at x = k.
void addFrames(Actor& actor, int count)
{
    new SkeletonBone(&actor.skeleton().rootBones());
    for (int k = 0; k < count; ++k) {
        auto* frame = new SkeletonFrame(&actor.skeleton().frames());
        frame->position().add(Vector3f { float(k), 0, 0 });
        frame->rotation().add(Vector3f { 0, 0, 0 });
    }
}

float poseX(Actor& actor)
{
    return actor.skeleton().currentFrame()->position().get(0).x;
}

TEST(ActorPosingTest, SkeletonFramesBlendWithTheControllersEntries)
{
    Actor actor;
    actor.setReference(ActorAnimationReference::Skeleton);
    addFrames(actor, 4);
    EXPECT_EQ(actor.frameCount(), 4);
    actor.setEndFrame(3);
    actor.setAnimationMode(ActorAnimationMode::Loop);
    actor.setCurrentFrameDelta(0.5f);
    actor.animateCurrentFrame();
    EXPECT_FLOAT_EQ(poseX(actor), 0.5f);

    actor.animations().add()->setAsString("wave,0,3,skeleton");
    AnimationController controller;
    controller.setAnimationName("WAVE");
    controller.setRatio(0.5f);
    BlendedLerpInfo entry;
    EXPECT_FALSE(controller.applyToBlend(entry)) << "no actor";
    controller.setActor(&actor);
    ASSERT_TRUE(controller.applyToBlend(entry));
    EXPECT_EQ(entry.frameIndex1, 1);
    EXPECT_EQ(entry.frameIndex2, 2);
    EXPECT_FLOAT_EQ(entry.lerpFactor, 0.5f);
    EXPECT_FLOAT_EQ(entry.weight, 1);

    // The actor's own 0.5 plus the controller's 1.5.
    actor.animateCurrentFrame();
    EXPECT_FLOAT_EQ(poseX(actor), 2);

    controller.setRatio(1.5f);
    EXPECT_FLOAT_EQ(controller.ratio(), 1);
    ASSERT_TRUE(controller.applyToBlend(entry));
    EXPECT_EQ(entry.frameIndex1, 3);
    EXPECT_EQ(entry.frameIndex2, 3);
    EXPECT_FLOAT_EQ(entry.lerpFactor, 0);

    // An animation whose frames lie past the skeleton's is kept within them.
    actor.animations().findName("wave")->setAsString("wave,2,30,skeleton");
    ASSERT_TRUE(controller.applyToBlend(entry));
    EXPECT_EQ(entry.frameIndex1, 3);
    actor.animateCurrentFrame();

    controller.setEnabled(false);
    EXPECT_FALSE(controller.applyToBlend(entry));
    actor.animateCurrentFrame();
    EXPECT_FLOAT_EQ(poseX(actor), 0.5f) << "a disabled controller adds nothing";

    // The animation's own skeleton operation works on its frames only.
    ActorAnimation& drift = *actor.animations().add();
    drift.setAsString("drift,1,3,skeleton");
    drift.makeSkeletalTranslationStatic();
    EXPECT_FLOAT_EQ(actor.skeleton().frames().frame(0)->position().get(0).x, 0);
    EXPECT_FLOAT_EQ(actor.skeleton().frames().frame(3)->position().get(0).x, 1);
}

TEST(ActorPosingTest, AControllersFramesStayWithinTheSkeletonsWhateverItsRangeOrRatio)
{
    Actor actor;
    actor.setReference(ActorAnimationReference::Skeleton);
    addFrames(actor, 4);
    // A morph animation keeps the frames its text gave, however far apart.
    actor.animations().add()->setAsString("wide,-2000000000,2000000000");
    AnimationController controller;
    controller.setActor(&actor);
    controller.setAnimationName("wide");
    for (const float ratio : { 0.25f, 0.5f, 0.999f, std::numeric_limits<float>::quiet_NaN() }) {
        controller.setRatio(ratio);
        BlendedLerpInfo entry;
        ASSERT_TRUE(controller.applyToBlend(entry)) << ratio;
        for (const int frame : { entry.frameIndex1, entry.frameIndex2 }) {
            EXPECT_GE(frame, 0) << ratio;
            EXPECT_LE(frame, 3) << ratio;
        }
        EXPECT_TRUE(entry.lerpFactor >= 0 && entry.lerpFactor < 1) << ratio;
        actor.animateCurrentFrame();
    }
    EXPECT_EQ(controller.ratio(), 0) << "a ratio that is not a number counts as 0";
}

TEST(ActorPosingTest, ControllersAndActorsLetGoOfEachOtherWhicheverGoesFirst)
{
    auto actor = std::make_unique<Actor>();
    Actor other;
    auto first = std::make_unique<AnimationController>();
    AnimationController second;
    first->setActor(actor.get());
    second.setActor(actor.get());
    EXPECT_EQ(actor->controllers().size(), 2u);

    second.setActor(&other);
    EXPECT_EQ(actor->controllers().size(), 1u);
    EXPECT_EQ(other.controllers().size(), 1u);
    first.reset();
    EXPECT_TRUE(actor->controllers().empty());

    second.setActor(actor.get());
    actor.reset();
    EXPECT_EQ(second.actor(), nullptr);
    EXPECT_TRUE(other.controllers().empty());
}

} // namespace
} // namespace engine
