// The actor's frame stepping: the animation modes, time turned into frames, the range and
// current-frame rules, switching between animations directly and smoothly.

#include "ActorTesting.h"

#include "toolkit/base/ComponentWatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace engine {
namespace {

using test::ActorOfFrames;

// Ten frames, playing 2..5.
struct Playing : ActorOfFrames {
    // The frame is set after the range, because raising the start or lowering the end can move the
    // current frame and would undo the caller's choice.
    explicit Playing(ActorAnimationMode mode, int from) : ActorOfFrames(10)
    {
        setEndFrame(5);
        setStartFrame(2);
        setCurrentFrame(from);
        setAnimationMode(mode);
    }
    // Steps one frame at a time and notes where each step lands, so that turns and wraps inside
    // the range show up, not just the final frame.
    std::vector<int> steps(int count)
    {
        std::vector<int> frames;
        for (int i = 0; i < count; ++i) {
            nextFrame();
            frames.push_back(currentFrame());
        }
        return frames;
    }
};

// Runs each mode over the range 2..5 and compares the frames it passes, then the mode it is left
// in.
TEST(ActorTest, EachModeStepsThroughTheRangeInItsOwnWay)
{
    struct Case {
        ActorAnimationMode mode;
        int from;
        std::vector<int> frames;
        ActorAnimationMode modeAfter;
    };
    // Looping goes from 5 straight to 2, while a bounce turns round without repeating the end
    // frame. After seven steps the bounce is on its way up again, so its mode reads BounceForward.
    // Playing once stays at 5 and falls back to None. None still moves when stepped by hand, up to
    // the end; External ignores the step.
    const Case cases[] = {
        { ActorAnimationMode::Loop, 2, { 3, 4, 5, 2, 3, 4 }, ActorAnimationMode::Loop },
        { ActorAnimationMode::BounceForward, 2, { 3, 4, 5, 4, 3, 2, 3 }, ActorAnimationMode::BounceForward },
        { ActorAnimationMode::LoopBackward, 5, { 4, 3, 2, 5, 4 }, ActorAnimationMode::LoopBackward },
        { ActorAnimationMode::PlayOnce, 2, { 3, 4, 5, 5 }, ActorAnimationMode::None },
        { ActorAnimationMode::None, 4, { 5, 5 }, ActorAnimationMode::None },
        { ActorAnimationMode::External, 3, { 3, 3 }, ActorAnimationMode::External },
    };
    for (const Case& c : cases) {
        Playing actor(c.mode, c.from);
        EXPECT_EQ(actor.steps(int(c.frames.size())), c.frames) << int(c.mode);
        // Checked after the steps, because stepping is what changes the mode.
        EXPECT_EQ(actor.animationMode(), c.modeAfter) << int(c.mode);
    }
}

TEST(ActorTest, TheEndsOfTheRangeAreReported)
{
    Playing actor(ActorAnimationMode::PlayOnce, 3);
    int ends = 0, starts = 0;
    actor.onEndFrameReached = [&ends](tk::Persistent*) { ++ends; };
    actor.onStartFrameReached = [&starts](tk::Persistent*) { ++starts; };
    actor.setInterval(100);
    // Each call is worth 0.15 s at 100 ms a frame, that is 1.5 frames and 7.5 in all, but only two
    // frames lie between 3 and the end. The surplus must neither move the actor nor report the end
    // again.
    for (int i = 0; i < 5; ++i)
        actor.doProgress({ 0.15, 0 });
    EXPECT_EQ(actor.currentFrame(), 5);
    EXPECT_EQ(ends, 1) << "playing once stops at the end";
    EXPECT_EQ(starts, 0);

    Playing looping(ActorAnimationMode::Loop, 4);
    looping.onStartFrameReached = [&starts](tk::Persistent*) { ++starts; };
    // The first step reaches 5 and the second wraps to 2, which counts as reaching the start.
    looping.nextFrame(2);
    EXPECT_EQ(starts, 1);
}

// Stepping several frames at once, a handler of a frame event deletes the actor: the steps end
// there (looping 2..5 from 4, the end is reached at the first step and the start at the second).
TEST(ActorTest, AHandlerThatDeletesTheActorEndsItsSteps)
{
    // One handler is installed per run, so that the three points where a step calls out are each
    // tried alone as the place where the actor disappears.
    const std::pair<const char*, void (*)(Playing&)> deletions[] {
        { "frame changed", [](Playing& actor) { actor.onFrameChanged = [&actor](tk::Persistent*) { delete &actor; }; } },
        { "end reached", [](Playing& actor) { actor.onEndFrameReached = [&actor](tk::Persistent*) { delete &actor; }; } },
        { "start reached", [](Playing& actor) { actor.onStartFrameReached = [&actor](tk::Persistent*) { delete &actor; }; } },
    };
    for (const auto& [name, deleteOnEvent] : deletions) {
        auto* actor = new Playing(ActorAnimationMode::Loop, 4);
        // The watch turns false once the actor is destroyed, so the checks below can ask about it
        // without touching freed memory.
        const tk::ComponentWatch<Actor> watched(actor);
        deleteOnEvent(*actor);
        // The deletion comes at the second step at the latest, which leaves at least four of the
        // six steps due on an actor that no longer exists.
        actor->nextFrame(6);
        EXPECT_FALSE(watched) << name << ": the event never came";
        // The actor is still alive only if the event failed to come; deleting it without asking
        // would destroy it twice in the normal case.
        if (watched)
            delete actor;
    }
}

TEST(ActorTest, TimeAdvancesTheDeltaAndWholeFramesStep)
{
    Playing actor(ActorAnimationMode::Loop, 2);
    // The interval is in milliseconds and progress in seconds, so here one second is one frame and
    // the times below read directly as frames.
    actor.setInterval(1000);
    actor.doProgress({ 0.5, 0 });
    EXPECT_FLOAT_EQ(actor.currentFrameDelta(), 0.5f);
    actor.doProgress({ 0.5, 0 });
    EXPECT_FLOAT_EQ(actor.currentFrameDelta(), 1.0f) << "exactly one is not yet past the frame";
    EXPECT_EQ(actor.currentFrame(), 2);
    actor.doProgress({ 0.5, 0 });
    EXPECT_EQ(actor.currentFrame(), 3);
    EXPECT_FLOAT_EQ(actor.currentFrameDelta(), 0.5f);
    // The delta of 0.5 plus 2.75 gives 3.25: three steps take frame 3 through 4 and 5 to 2, and
    // 0.25 remains.
    actor.doProgress({ 2.75, 0 });
    EXPECT_EQ(actor.currentFrame(), 2) << "three frames on, round the loop";
    EXPECT_FLOAT_EQ(actor.currentFrameDelta(), 0.25f);

    // A clock set back takes the pose back to the current frame at most, never before it,
    // and the next time forward plays on from there.
    actor.doProgress({ -0.125, 0 });
    EXPECT_FLOAT_EQ(actor.currentFrameDelta(), 0.125f);
    actor.doProgress({ -3600, 0 });
    EXPECT_EQ(actor.currentFrameDelta(), 0);
    actor.doProgress({ 1.5, 0 });
    EXPECT_EQ(actor.currentFrame(), 3);
    EXPECT_FLOAT_EQ(actor.currentFrameDelta(), 0.5f);

    // Time does not move an actor that has nothing to play: no mode, one frame, or a range
    // of one frame.
    Playing stopped(ActorAnimationMode::None, 2);
    // The second actor has ten frames, but its range is still the initial 0..0, so looping has
    // nowhere to go.
    ActorOfFrames single(1), narrow(10);
    single.setAnimationMode(ActorAnimationMode::Loop);
    narrow.setAnimationMode(ActorAnimationMode::Loop);
    for (ActorOfFrames* still : { static_cast<ActorOfFrames*>(&stopped), &single, &narrow }) {
        const int before = still->currentFrame();
        // The delta has to stay at 0 as well; time stored up while standing still would make the
        // actor jump once it starts to play.
        still->doProgress({ 5, 0 });
        EXPECT_EQ(still->currentFrame(), before);
        EXPECT_EQ(still->currentFrameDelta(), 0);
    }
}

// Compares one huge time step with an equivalent small number of single steps, in the modes that
// play.
TEST(ActorTest, ALongPauseEndsWhereAShortOneOfTheSameFramesWould)
{
    for (const ActorAnimationMode mode : { ActorAnimationMode::Loop, ActorAnimationMode::BounceForward,
             ActorAnimationMode::LoopBackward, ActorAnimationMode::PlayOnce }) {
        Playing paused(mode, 3), stepped(mode, 3);
        paused.setInterval(1);
        // About 1e12 frames: far more than an int counts, and than can be stepped one by one.
        paused.doProgress({ 1e9, 0 });
        // The range 2..5 repeats after 4 steps when looping and after 6 when bouncing; 120 is a
        // multiple of both, so dropping multiples of it changes nothing. The count is taken from
        // the float 1e12f, since the delta has float precision: it is 999999995904, which leaves
        // 24. Adding 120 gives 144 steps, enough for playing once to reach its end.
        stepped.nextFrame(int(std::fmod(double(1e12f), 120)) + 120);
        EXPECT_EQ(paused.currentFrame(), stepped.currentFrame()) << int(mode);
        EXPECT_EQ(paused.animationMode(), stepped.animationMode()) << int(mode);
    }
    Playing actor(ActorAnimationMode::Loop, 3);
    actor.doProgress({ std::numeric_limits<double>::infinity(), 0 });
    // This time is finite as a double, but no float can hold it, so it has to be ignored just like
    // infinity and the value that is not a number.
    actor.doProgress({ 1e300, 0 });
    actor.doProgress({ std::numeric_limits<double>::quiet_NaN(), 0 });
    EXPECT_EQ(actor.currentFrameDelta(), 0) << "a time that is not a number is no time";
    EXPECT_EQ(actor.currentFrame(), 3);
}

// Works out the final frame by arithmetic and counts the frame events, to show that a long pause
// is shortened and not stepped through.
TEST(ActorTest, ALongPauseOverALongAnimationTakesNoMoreStepsThanTheAnimationHasFrames)
{
    // A motion capture of tens of thousands of frames, played a frame a millisecond, after a
    // pause of months: as if it had stepped every frame, without doing so.
    constexpr int frames = 60000;
    for (const ActorAnimationMode mode : { ActorAnimationMode::Loop, ActorAnimationMode::BounceForward,
             ActorAnimationMode::LoopBackward, ActorAnimationMode::PlayOnce }) {
        ActorOfFrames actor(frames);
        actor.setEndFrame(frames - 1);
        actor.setCurrentFrame(1);
        actor.setAnimationMode(mode);
        actor.setInterval(1);
        int changes = 0;
        actor.onFrameChanged = [&changes](tk::Persistent*) { ++changes; };
        const double pause = 1e7;
        actor.doProgress({ pause, 0 });
        // The pause is worth 1e10 frames, so stepping them singly would go far past this limit of
        // 360000 events.
        EXPECT_LE(changes, 6 * frames) << int(mode);
        // Goes through float as the actor's delta does, and into a long long because 1e10 does not
        // fit an int.
        const long long steps = static_cast<long long>(float(pause * 1000));
        const long long span = frames - 1;
        long long expected = 0;
        switch (mode) {
        case ActorAnimationMode::Loop:
            // The wrap from the last frame to the first is itself a step, so the cycle is 60000
            // long. The 1 is the starting frame: 1e10 leaves 40000, which gives frame 40001.
            expected = (1 + steps) % frames;
            break;
        case ActorAnimationMode::LoopBackward:
            // The remainder of a negative number is negative in C++, so the cycle is added before
            // the second remainder: 1 - 1e10 leaves -39999, which becomes 20001.
            expected = ((1 - steps) % frames + frames) % frames;
            break;
        case ActorAnimationMode::BounceForward: {
            // A bounce shows its end frames once per turn, so its cycle is twice the span, 119998.
            // The phase is 86669 here; being past the span of 59999, it counts back down to 119998
            // - 86669 = 33329.
            const long long phase = (1 + steps) % (2 * span);
            expected = phase <= span ? phase : 2 * span - phase;
            break;
        }
        default:
            expected = span;
        }
        EXPECT_EQ(actor.currentFrame(), expected) << int(mode);
    }
}

// The current frame is clamped to the frames, whereas a range bound outside them is ignored and
// the old one stays. Moving a bound past the current frame takes the frame along.
TEST(ActorTest, TheCurrentFrameAndTheRangeStayWithinTheFrames)
{
    ActorOfFrames actor(10);
    actor.setCurrentFrame(99);
    EXPECT_EQ(actor.currentFrame(), 9);
    actor.setCurrentFrame(-3);
    EXPECT_EQ(actor.currentFrame(), 0);

    // Ten is one past the last frame, so the end keeps its initial 0.
    actor.setEndFrame(10);
    EXPECT_EQ(actor.endFrame(), 0) << "outside the frames: ignored";
    actor.setEndFrame(9);
    actor.setStartFrame(4);
    EXPECT_EQ(actor.currentFrame(), 4) << "moved up to the start";
    actor.setStartFrame(-1);
    EXPECT_EQ(actor.startFrame(), 4);
    actor.setEndFrame(6);
    actor.setCurrentFrame(6);
    actor.setEndFrame(5);
    EXPECT_EQ(actor.currentFrame(), 5) << "moved down to the end";

    ActorOfFrames whole(10);
    whole.setEndFrame(9);
    whole.prevFrame();
    EXPECT_EQ(whole.currentFrame(), 8) << "back from the start wraps round";
    whole.setCurrentFrame(5);
    whole.prevFrame(2);
    EXPECT_EQ(whole.currentFrame(), 3);
}

struct WithAnimations : ActorOfFrames {
    WithAnimations() : ActorOfFrames(10)
    {
        animations().add()->setAsString("walk,0,3");
        animations().add()->setAsString("run,6,8");
        // Frames are stored as written, so this one lies past the frames.
        animations().add()->setAsString("fly,40,50");
        // Comes after the animations are added, since the name is looked up at once. It sets the
        // range 0..3 and puts the actor on frame 0.
        switchToAnimation("walk");
        setAnimationMode(ActorAnimationMode::Loop);
        setInterval(100);
    }
};

TEST(ActorTest, ADirectSwitchPlaysTheAnimationsRangeFromItsStart)
{
    WithAnimations actor;
    EXPECT_EQ(actor.currentAnimation(), "walk");
    actor.setCurrentFrame(2);
    // The name matches whatever its case, and currentAnimation then reports it as the animation
    // spells it.
    actor.switchToAnimation("RUN");
    EXPECT_EQ(actor.startFrame(), 6);
    EXPECT_EQ(actor.endFrame(), 8);
    EXPECT_EQ(actor.currentFrame(), 6);
    EXPECT_EQ(actor.currentAnimation(), "run");

    // The index 7 is past the three animations. An unknown index, an unknown name and null all
    // leave the range, the frame and the current animation alone.
    actor.switchToAnimation(7);
    actor.switchToAnimation("nothing");
    actor.switchToAnimation(nullptr);
    EXPECT_EQ(actor.currentAnimation(), "run") << "unknown animations are ignored";
    actor.switchToAnimation(0);
    EXPECT_EQ(actor.currentFrame(), 0);
    EXPECT_EQ(actor.endFrame(), 3);
}

TEST(ActorTest, ASmoothSwitchBlendsTowardsTheTargetAndSwitchesAtTheNextStep)
{
    WithAnimations actor;
    actor.setCurrentFrame(1);
    // A smooth switch only notes its target: the range and the current frame stay those of walk
    // until a step takes the switch, and the next frame becomes run's first.
    actor.switchToAnimation("run", true);
    EXPECT_TRUE(actor.isSwitchingAnimation());
    EXPECT_EQ(actor.nextFrameIndex(), 6);
    actor.doProgress({ 0.05, 0 });
    EXPECT_EQ(actor.currentFrame(), 1) << "half way to the target's first frame";
    // At 100 ms a frame, 0.05 s and 0.06 s add up to 1.1 frames, which passes one and takes the
    // switch. The remaining 0.1 is dropped.
    actor.doProgress({ 0.06, 0 });
    EXPECT_FALSE(actor.isSwitchingAnimation());
    EXPECT_EQ(actor.currentFrame(), 6) << "the switch resets the delta: no further step";
    EXPECT_EQ(actor.startFrame(), 6);
    EXPECT_EQ(actor.endFrame(), 8);

    // A target whose frames lie outside the frames is blended towards the last frame.
    actor.switchToAnimation("fly", true);
    EXPECT_EQ(actor.nextFrameIndex(), 9);
    // Deleting an animation that is the pending target has to clear the target, or the next step
    // would follow a dangling pointer.
    delete actor.animations().findName("fly");
    EXPECT_FALSE(actor.isSwitchingAnimation()) << "the target went away";
}

TEST(ActorTest, ADirectSwitchKeepsTheRangeItWasAskedForWhenAFrameHandlerDeletesTheAnimation)
{
    WithAnimations actor;
    // Frame 2 lies before run's start, so the switch has to move it and the handler fires in the
    // middle of the switch.
    actor.setCurrentFrame(2);
    // The animation is gone before the switch is over, so both bounds have to be read from it
    // first. A later frame event finds no such animation, and deleting null does nothing.
    actor.onFrameChanged = [&actor](tk::Persistent*) { delete actor.animations().findName("run"); };
    actor.switchToAnimation("run");
    EXPECT_EQ(actor.animations().findName("run"), nullptr);
    EXPECT_EQ(actor.startFrame(), 6);
    EXPECT_EQ(actor.endFrame(), 8);
    EXPECT_EQ(actor.currentFrame(), 6);
}

// A frame handler may delete the actor as a switch moves its frame: the switch, and the step that
// takes a smooth switch, end there.
TEST(ActorTest, AFrameHandlerMayDeleteTheActorAsASwitchMovesItsFrame)
{
    // Prepare runs before the handler is installed, so a frame moved by the setup does not delete
    // the actor; only take does.
    struct Switch {
        const char* name;
        std::function<void(Actor&)> prepare;
        std::function<void(Actor&)> take;
    };
    const Switch switches[] {
        // From the run's frames, only the walk's end moves the frame.
        { "direct", [](Actor& actor) { actor.switchToAnimation("run"); },
            [](Actor& actor) { actor.switchToAnimation("walk"); } },
        { "smooth", [](Actor& actor) { actor.switchToAnimation("run", true); },
            [](Actor& actor) { actor.doProgress({ 0.2, 0 }); } },
    };
    for (const auto& [name, prepare, take] : switches) {
        auto* actor = new WithAnimations;
        prepare(*actor);
        const tk::ComponentWatch<Actor> watched(actor);
        actor->onFrameChanged = [actor](tk::Persistent*) { delete actor; };
        // In the direct case the actor stands at 6, and walk's end of 3 pulls it down. In the
        // smooth case 0.2 s is two frames, enough to take the pending switch from 0 to 6.
        take(*actor);
        EXPECT_FALSE(watched) << name << ": the frame never moved";
        if (watched)
            delete actor;
    }
}

TEST(ActorTest, SynchronizingCopiesWhatFitsAndFindsThePendingTargetByName)
{
    WithAnimations leader;
    leader.switchToAnimation("run");
    leader.setCurrentFrame(7);
    leader.setAnimationMode(ActorAnimationMode::BounceForward);
    leader.switchToAnimation("walk", true);
    leader.setCurrentFrameDelta(0.25f);

    // Eight frames are numbered 0 to 7, so the leader's start 6 and frame 7 fit, while its end 8
    // is ignored and the follower keeps 0.
    ActorOfFrames follower(8);
    follower.animations().add()->setAsString("WALK,0,3");
    int changes = 0;
    follower.onFrameChanged = [&changes](tk::Persistent*) { ++changes; };
    follower.synchronize(&leader);
    EXPECT_EQ(follower.startFrame(), 6);
    EXPECT_EQ(follower.endFrame(), 0) << "8 is past this actor's frames";
    EXPECT_EQ(follower.currentFrame(), 7);
    EXPECT_FLOAT_EQ(follower.currentFrameDelta(), 0.25f);
    EXPECT_EQ(follower.animationMode(), ActorAnimationMode::BounceForward);
    // The target has to be the follower's own animation of that name, not the leader's object,
    // whose lifetime the follower does not share.
    EXPECT_EQ(follower.targetSmoothAnimation(), follower.animations().animation(0));
    // Synchronizing sets the frame without raising the frame event, although the frame went from 0
    // to 7.
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace engine
