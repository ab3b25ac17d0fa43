// Reads arbitrary bytes as an actor's animation file. A file that loads must save and load
// again to the same animations; one that fails must leave the animations as they were. The
// animations that load are then played on an actor with morph targets and skeleton frames:
// switched to directly and smoothly in every mode, stepped by time, posed and blended through
// a controller, whatever frames they hold.

#include "ActorTesting.h"

#include "engine/meshes/AnimationController.h"
#include "engine/meshes/MorphableMeshObject.h"
#include "toolkit/base/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Three morph targets of one triangle and three skeleton frames of one bone.
void addFrames(engine::Actor& actor)
{
    auto* object = new engine::MorphableMeshObject(&actor.meshObjects());
    object->vertices().add(engine::Vector3f { 0, 0, 0 }, engine::Vector3f { 1, 0, 0 }, engine::Vector3f { 0, 1, 0 });
    new engine::SkeletonBone(&actor.skeleton().rootBones());
    for (int k = 0; k < 3; ++k) {
        auto* target = new engine::MeshMorphTarget(&object->morphTargets());
        const float x = float(k);
        target->vertices().add(engine::Vector3f { x, 0, 0 }, engine::Vector3f { x + 1, 0, 0 },
            engine::Vector3f { x, 1, 0 });
        auto* frame = new engine::SkeletonFrame(&actor.skeleton().frames());
        frame->position().add(engine::Vector3f { x, 0, 0 });
        frame->rotation().add(engine::Vector3f { 0, 0, x });
    }
}

void play(const engine::ActorAnimations& animations, std::size_t seed)
{
    using engine::ActorAnimationMode;
    engine::Actor actor;
    addFrames(actor);
    actor.setEndFrame(2);
    actor.setAnimations(animations);
    engine::AnimationController controller;
    controller.setActor(&actor);
    const float ratios[] = { 0.0f, 0.3f, 0.5f, 1.0f };
    for (int i = 0; i < actor.animations().count(); ++i) {
        const engine::ActorAnimation& animation = *actor.animations().animation(i);
        controller.setAnimationName(animation.name());
        controller.setRatio(ratios[(seed + std::size_t(i)) % 4]);
        for (const ActorAnimationMode mode : { ActorAnimationMode::None, ActorAnimationMode::PlayOnce,
                 ActorAnimationMode::Loop, ActorAnimationMode::BounceForward, ActorAnimationMode::BounceBackward,
                 ActorAnimationMode::LoopBackward, ActorAnimationMode::External }) {
            actor.setAnimationMode(mode);
            actor.switchToAnimation(i, (seed + std::size_t(i)) % 2 == 1);
            for (const double seconds : { 0.05, 0.25, 1e6 }) {
                actor.doProgress({ seconds, 0 });
                actor.animateCurrentFrame();
            }
            actor.prevFrame(1);
            actor.currentAnimation();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::test::ActorOfFrames actor(10);
    actor.animations().add()->setAsString("kept,1,2");
    tk::MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    stream.setName("x.aaf");
    try {
        actor.animations().loadFromStream(stream);
    } catch (const engine::AnimationFileError&) {
        if (engine::test::animationLines(actor.animations()) != std::vector<std::string> { "\"kept\",1,2,morph" })
            std::abort();
        return 0;
    }
    tk::MemoryStream saved;
    actor.animations().saveToStream(saved);
    saved.setPosition(0);
    engine::test::ActorOfFrames again(10);
    again.animations().loadFromStream(saved);
    if (engine::test::animationLines(again.animations()) != engine::test::animationLines(actor.animations()))
        std::abort();
    play(actor.animations(), size);
    return 0;
}
