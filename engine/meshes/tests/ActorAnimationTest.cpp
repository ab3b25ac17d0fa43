// An actor's animations: their text form, the clamping of their frames, and the animation
// file's round trip and bad files.

#include "ActorTesting.h"

#include "engine/core/objects/FileStreamHooks.h"
#include "engine/meshes/MeshesClasses.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/base/StringList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::ActorOfFrames;
using test::animationLines;


// Reads and writes one animation in its text form. A table of texts is then parsed, written out
// and parsed again, so that the quoting of names and the clamping of frames are checked from both
// sides.
TEST(ActorAnimationTest, TheTextFormNamesTheRangeAndTheReference)
{
    ActorOfFrames actor(20);
    ActorAnimation& walk = *actor.animations().add();
    walk.setName("walk");
    walk.setReference(ActorAnimationReference::Skeleton);
    walk.setEndFrame(10);
    EXPECT_EQ(walk.asString(), "\"walk\",0,10,skeleton");
    EXPECT_EQ(walk.displayName(), "0 - walk [0 - 10]");

    struct Case {
        const char* text;
        const char* read;
    };
    // A missing fourth field reads as morph, the reference word is matched whatever its case, and
    // fields after the fourth are dropped. A quoted name may hold commas, and doubled quotes in it
    // stand for one. In the third row the change from morph to skeleton clamps 30 to 19, the last
    // of the actor's 20 frames.
    const Case cases[] = {
        { "run,3,7", "\"run\",3,7,morph" },
        // Frames are stored as written; a changed reference clamps them to its frames.
        { "run,-4,70", "\"run\",-4,70,morph" },
        { "\"a, \"\"b\"\"\",2,30,Skeleton", "\"a, \"\"b\"\"\",2,19,skeleton" },
        { "jump,1,2,morph,more", "\"jump\",1,2,morph" },
        // The actor has no frames without a reference: nothing to clamp to.
        { "still,-1,70,None", "\"still\",-1,70,none" },
    };
    for (const Case& c : cases) {
        // Each row gets a fresh animation, because clamping happens when the reference changes: a
        // reused one could already be at skeleton and keep the 30 as written.
        ActorAnimation& animation = *actor.animations().add();
        animation.setAsString(c.text);
        EXPECT_EQ(animation.asString(), c.read) << c.text;
        ActorAnimation& again = *actor.animations().add();
        again.setAsString(animation.asString());
        EXPECT_EQ(again.asString(), animation.asString()) << "read back";
    }
    // The lookup takes the bare name, without the outer quotes and with its inner quotes single,
    // and ignores case. Two animations now bear this name, but both end at 19, so it does not
    // matter which one is found.
    EXPECT_EQ(actor.animations().findName("A, \"B\"")->endFrame(), 19);

    ActorAnimation& bad = *actor.animations().add();
    // Too few fields and an unknown reference word fail as assertions, while a frame that is not a
    // number fails as a conversion error, so callers have to expect both kinds.
    EXPECT_THROW(bad.setAsString("walk,1"), tk::AssertionFailed);
    EXPECT_THROW(bad.setAsString("walk,1,2,bones"), tk::AssertionFailed);
    EXPECT_THROW(bad.setAsString("walk,one,2"), tk::ConvertError);
}

// The setters, unlike the text form, clamp to the actor's frames and keep the start no later than
// the end, by moving the other bound and not by refusing the new value.
TEST(ActorAnimationTest, FramesAreKeptWithinTheActorsFramesAndInOrder)
{
    // Ten frames are numbered 0 to 9, so an end of 12 becomes 9 and a start of -5 becomes 0.
    ActorOfFrames actor(10);
    ActorAnimation& animation = *actor.animations().add();
    animation.setEndFrame(12);
    EXPECT_EQ(animation.endFrame(), 9);
    animation.setStartFrame(-5);
    EXPECT_EQ(animation.startFrame(), 0);
    // From 7..9, an end of 4 pulls the start down and gives 4..4; a start of 6 then pushes the end
    // up and gives 6..6.
    animation.setStartFrame(7);
    animation.setEndFrame(4);
    EXPECT_EQ(animation.startFrame(), 4) << "the end lowers the start";
    animation.setStartFrame(6);
    EXPECT_EQ(animation.endFrame(), 6) << "the start raises the end";

    ActorAnimations animations;
    ActorAnimation& free = *animations.add();
    free.setEndFrame(120);
    EXPECT_EQ(free.endFrame(), 120) << "without an actor nothing clamps";

    // A refused reference leaves the animation as it was.
    ActorAnimation& none = *actor.animations().add();
    none.setReference(ActorAnimationReference::Skeleton);
    none.setStartFrame(3);
    none.setEndFrame(5);
    // The setter refuses None for an animation that belongs to an actor, although its text form
    // accepts the word. The frames 3 and 5 checked next show that the refusal comes before
    // anything is changed.
    EXPECT_THROW(none.setReference(ActorAnimationReference::None), tk::AssertionFailed);
    EXPECT_EQ(none.asString(), "\"\",3,5,skeleton");
}

// Walk and wave both cover frames 1 to 4, so for frame 3 only the reference passed to findFrame
// decides between them. Frame 5 lies past both, and past idle at 0, which gives null.
TEST(ActorAnimationTest, TheCollectionFindsByNameAndFrame)
{
    ActorOfFrames actor(10);
    for (const char* text : { "idle,0,0", "walk,1,4,skeleton", "wave,1,4" })
        actor.animations().add()->setAsString(text);
    EXPECT_EQ(actor.animations().findName("WALK")->startFrame(), 1);
    EXPECT_EQ(actor.animations().findName("swim"), nullptr);
    EXPECT_EQ(actor.animations().findFrame(3, ActorAnimationReference::Morph)->name(), "wave");
    EXPECT_EQ(actor.animations().findFrame(3, ActorAnimationReference::Skeleton)->name(), "walk");
    EXPECT_EQ(actor.animations().findFrame(5, ActorAnimationReference::Morph), nullptr);
    EXPECT_EQ(actor.animations().last()->name(), "wave");
    tk::StringList names;
    // An entry put in beforehand shows that setToStrings replaces the list's contents and does not
    // append to them.
    names.add("old");
    actor.animations().setToStrings(names);
    EXPECT_EQ(names.text(), "idle\r\nwalk\r\nwave\r\n");
}

// Sends the animations through a memory stream and a real file, and compares the lines of the two
// collections after each trip.
TEST(ActorAnimationTest, TheAnimationFileReadsBackWhatWasWritten)
{
    ActorOfFrames actor(10);
    for (const char* text : { "walk,0,3", "\"run fast\",4,9,skeleton", "\"say \"\"hi\"\"\",-2,40" })
        actor.animations().add()->setAsString(text);
    tk::MemoryStream stream;
    actor.animations().saveToStream(stream);
    // The file is the line AAF, the number of animations, then one text form per line, each line
    // ended by CR LF. The frames -2 and 40 lie outside the actor's ten and are still written as
    // they stand.
    EXPECT_EQ(stream.dataString(),
        "AAF\r\n3\r\n\"walk\",0,3,morph\r\n\"run fast\",4,9,skeleton\r\n\"say \"\"hi\"\"\",-2,40,morph\r\n");

    ActorOfFrames other(10);
    // Loading replaces what the collection held, so this entry has to be gone from the comparison
    // below.
    other.animations().add()->setAsString("old,0,1");
    // Writing leaves the position at the end of the stream, and loading starts from the current
    // position.
    stream.setPosition(0);
    other.animations().loadFromStream(stream);
    EXPECT_EQ(animationLines(other.animations()), animationLines(actor.animations()));

    const std::string path = (std::filesystem::temp_directory_path() / "actor-animations-test.aaf").string();
    actor.animations().saveToFile(path);
    // Without this, the comparison would pass on the animations loaded from the memory stream,
    // even if loadFromFile did nothing.
    other.animations().clear();
    other.animations().loadFromFile(path);
    EXPECT_EQ(animationLines(other.animations()), animationLines(actor.animations()));
    std::filesystem::remove(path);

    // An animation without a reference, which only an actor-less collection or a layout
    // gives, is written and read back as well.
    ActorAnimations free;
    ActorAnimation& still = *free.add();
    still.setName("still");
    still.setReference(ActorAnimationReference::None);
    still.setEndFrame(40);
    // The animation had to be made in a collection without an actor, where setReference accepts
    // None; assign then puts it in place of the actor's three.
    actor.animations().assign(free);
    tk::MemoryStream withNone;
    actor.animations().saveToStream(withNone);
    withNone.setPosition(0);
    other.animations().loadFromStream(withNone);
    // The end stays at 40 although this actor has ten frames, since without a reference there is
    // no frame count to clamp to.
    EXPECT_EQ(animationLines(other.animations()), (std::vector<std::string> { "\"still\",0,40,none" }));
    EXPECT_EQ(other.animations().animation(0)->reference(), ActorAnimationReference::None);

    // A last line without its CR LF is read too.
    tk::MemoryStream unfinished(std::string_view("AAF\r\n1\r\nidle,2,2"));
    other.animations().loadFromStream(unfinished);
    EXPECT_EQ(animationLines(other.animations()), (std::vector<std::string> { "\"idle\",2,2,morph" }));
}

// Loads broken files into a collection that already holds an animation, and checks the error's
// type, its message and that the collection is untouched.
TEST(ActorAnimationTest, ABadAnimationFileNamesItselfAndTheProblemAndChangesNothing)
{
    struct Case {
        const char* content;
        const char* problem;
    };
    const Case cases[] = {
        { "", "does not begin with the line AAF" },
        { "AAX\r\n0\r\n", "does not begin with the line AAF" },
        { "AAF", "ends before the number of animations" },
        { "AAF\r\n3\r\n\"walk\",0,3\r\n", "ends after 1 of its 3 animations" },
        { "AAF\r\n2\r\nwalk,0,3\r\n\r\n", "needs a name and two frames" },
        { "AAF\r\nmany\r\n", "many" },
        { "AAF\r\n-2\r\n", "a negative number of animations: -2" },
        { "AAF\r\n1\r\nwalk,0\r\n", "walk,0" },
        { "AAF\r\n1\r\nwalk,0,1,bones\r\n", "bones" },
        { "AAF\r\n1\r\nwalk,0,x1\r\n", "x1" },
    };
    for (const Case& c : cases) {
        // Some rows fail only after a good first line, such as the one that promises 3 animations
        // and holds 1. The kept animation shows that nothing reaches the collection before the
        // whole file has been read.
        ActorOfFrames actor(10);
        actor.animations().add()->setAsString("kept,1,2");
        tk::MemoryStream stream { std::string_view(c.content) };
        // The error message takes the file's name from the stream, so a memory stream needs one
        // here.
        stream.setName("walker.aaf");
        // Assertion and conversion errors raised by a line's text have to arrive as
        // AnimationFileError; another type would escape this handler and fail the test.
        try {
            actor.animations().loadFromStream(stream);
            ADD_FAILURE() << "accepted: " << c.content;
        } catch (const AnimationFileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("walker.aaf"), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
        EXPECT_EQ(animationLines(actor.animations()), (std::vector<std::string> { "\"kept\",1,2,morph" })) << c.content;
    }

    ActorOfFrames actor(10);
    EXPECT_THROW(actor.animations().loadFromFile("no-such-folder/missing.aaf"), tk::Exception);
}

TEST(ActorAnimationTest, AnActorsLayoutKeepsItsPlayingSettingsAndAnimations)
{
    // Comes before any text is read, so that componentFromText can create the actor from its class
    // name.
    registerMeshesClasses();
    Actor actor;
    actor.setName("Walker");
    actor.setInterval(40);
    actor.setAnimationMode(ActorAnimationMode::BounceForward);
    actor.setOptions({});
    const std::string plain = tk::componentToText(actor);
    EXPECT_EQ(plain.find("Animations"), std::string::npos) << "stored only when there are any\n" << plain;

    actor.animations().add()->setAsString("\"walk slowly\",0,3,skeleton");
    actor.animations().add()->setAsString("run,4,9");
    const std::string text = tk::componentToText(actor);
    std::unique_ptr<tk::Component> read(tk::componentFromText(text, nullptr));
    auto* copy = dynamic_cast<Actor*>(read.get());
    // Stops the test here when the text gave no actor, because the checks below go through the
    // pointer.
    ASSERT_NE(copy, nullptr) << text;
    EXPECT_EQ(copy->interval(), 40);
    EXPECT_EQ(copy->animationMode(), ActorAnimationMode::BounceForward);
    EXPECT_EQ(copy->options(), ActorOptions {});
    EXPECT_EQ(copy->animations().count(), 2);
    EXPECT_EQ(copy->animations().animation(0)->name(), "walk slowly");
    EXPECT_EQ(copy->animations().animation(0)->reference(), ActorAnimationReference::Skeleton);
    // Comparing the whole text again also covers what the checks above leave out, such as the
    // frames of both animations.
    EXPECT_EQ(tk::componentToText(*copy), text);
}

} // namespace
} // namespace engine
