#pragma once
// A named frame range of an actor (an animation such as a walk or a run) and the collection
// of them, which can be kept in a small text file of CR LF lines: "AAF", the number of
// animations, then one line per animation as its asString() gives it.

#include "toolkit/base/Collection.h"
#include "toolkit/base/Exception.h"

#include <string>

namespace tk {
class Stream;
class StringList;
}

namespace engine {

class Actor;
class ActorAnimations;

// What an actor's frame numbers count: its mesh objects' morph targets or its skeleton's
// frames.
enum class ActorAnimationReference { Morph, Skeleton, None };

// A bad animation file: the message names the stream (its file) and the problem.
class AnimationFileError : public tk::Exception {
public:
    using tk::Exception::Exception;
};

class ActorAnimation : public tk::CollectionItem {
public:
    explicit ActorAnimation(tk::Collection* collection);
    ~ActorAnimation() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    // The frame setters keep the frame within the owner actor's frames of this reference
    // (count - 1 when above, 0 when below), then keep the range in order: a start raises the
    // end, an end lowers the start. Without an owner actor, or while it is read from a layout
    // (before it has a mesh), nothing is clamped.
    int startFrame() const { return m_startFrame; }
    void setStartFrame(int frame);
    int endFrame() const { return m_endFrame; }
    void setEndFrame(int frame);
    ActorAnimationReference reference() const { return m_reference; }
    // A different reference passes both frames through their setters again. An owner actor
    // has no frames of None: that reference fails an assertion and leaves the animation as
    // it was.
    void setReference(ActorAnimationReference reference);

    // "name",start,end,reference word ("morph", "skeleton" or "none"); quotes in the name
    // doubled.
    std::string asString() const;
    // Reads that form, split as comma text: name, start and end (stored as they are), and
    // an optional reference word (three items, or more than four, mean morph). Fewer than
    // three items or an unknown word fail an assertion; a frame that is not a whole number
    // raises a conversion error. The word "none" takes no frames to clamp, so whatever
    // asString() wrote reads back.
    void setAsString(const std::string& text);

    // "index - name [start - end]".
    std::string displayName() const override;
    void assign(const tk::Persistent& source) override;
    Actor* ownerActor() const;
    // The skeleton operations over this animation's frames of the owner actor's skeleton
    // (nothing without an owner actor).
    void makeSkeletalTranslationStatic();
    void makeSkeletalRotationDelta();

private:
    // The frame within the owner actor's frames of the reference.
    int clamped(int frame, ActorAnimationReference reference) const;

    std::string m_name;
    int m_startFrame { 0 };
    int m_endFrame { 0 };
    ActorAnimationReference m_reference { ActorAnimationReference::Morph };
};

class ActorAnimations : public tk::Collection {
public:
    explicit ActorAnimations(Actor* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    Actor* actor() const { return m_actor; }
    ActorAnimation* animation(int index) const { return itemAs<ActorAnimation>(index); }
    ActorAnimation* add() { return static_cast<ActorAnimation*>(tk::Collection::add()); }
    // The first animation of that name, ignoring case; null when none.
    ActorAnimation* findName(const std::string& name) const;
    // The first animation of the reference whose range holds the frame; null when none.
    ActorAnimation* findFrame(int frame, ActorAnimationReference reference) const;
    // Null when empty.
    ActorAnimation* last() const;
    // Replaces the list's lines by the animations' names.
    void setToStrings(tk::StringList& strings) const;

    void saveToStream(tk::Stream& stream) const;
    // Replaces the animations by the stream's. A stream that is not an animation file, that
    // ends before its last animation or holds a bad line raises an exception and leaves the
    // animations as they were.
    void loadFromStream(tk::Stream& stream);
    void saveToFile(const std::string& fileName) const;
    // As loadFromStream(); the exception names the file.
    void loadFromFile(const std::string& fileName);

private:
    Actor* m_actor { nullptr };
};

} // namespace engine
