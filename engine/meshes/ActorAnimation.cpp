/*
 * Keeps named frame ranges for an actor and carries them to and from text. An animation reaches
 * its actor through the collection holding it, and the range setters bound frames by that actor's
 * frame counts, except without an actor or while it loads. Saving writes a signature line, a count
 * and one comma-separated line per animation; loading fills a second collection in that order and
 * copies it over only once every expected line has been read. An animation being destroyed tells
 * the actor, which may hold it as the target of a pending smooth switch.
 */
#include "engine/meshes/ActorAnimation.h"

#include "engine/core/objects/FileStreamHooks.h"
#include "engine/core/text/TextLines.h"
#include "engine/meshes/Actor.h"
#include "engine/meshes/MeshesNames.h"
#include "toolkit/base/Conversions.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Stream.h"
#include "toolkit/base/StringList.h"
#include "toolkit/base/StringUtils.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view signature = "AAF";

// The words an animation line names its reference by, in the enumeration's order.
constexpr const char* referenceWords[] = { "morph", "skeleton", "none" };

// Wraps the text in double quotes and doubles each quote inside, so a comma or quote in a name
// does not end the item early: a"b becomes "a""b".
std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (const char c : text) {
        result += c;
        if (c == '"')
            result += '"';
    }
    return result + '"';
}

} // namespace

ActorAnimation::ActorAnimation(tk::Collection* collection) : tk::CollectionItem(collection) {}

ActorAnimation::~ActorAnimation()
{
    // The actor keeps a plain pointer to its smooth switch target, which would dangle if it were
    // not cleared here. For an animation that is not the target the call changes nothing.
    if (Actor* actor = ownerActor())
        actor->forgetAnimation(this);
}

const tk::ClassInfo& ActorAnimation::staticClassInfo()
{
    using C = ActorAnimation;
    static const tk::ClassInfo info("TGLActorAnimation", &tk::CollectionItem::staticClassInfo(),
        {
            tk::property<C>("Name", &C::name, &C::setName),
            tk::property<C>("StartFrame", &C::startFrame, &C::setStartFrame),
            tk::property<C>("EndFrame", &C::endFrame, &C::setEndFrame),
            tk::enumProperty<C>("Reference", &C::reference, &C::setReference, actorAnimationReferenceNames())
                .defaultValue(0),
        });
    return info;
}

// Null when the animation is in no collection or in one of another type, so callers test the
// result before using it.
Actor* ActorAnimation::ownerActor() const
{
    const auto* animations = dynamic_cast<const ActorAnimations*>(collection());
    return animations ? animations->actor() : nullptr;
}

void ActorAnimation::makeSkeletalTranslationStatic()
{
    // The stored range is passed on as skeleton frames whatever the animation's own reference is;
    // without an actor nothing happens.
    if (Actor* actor = ownerActor())
        actor->skeleton().makeSkeletalTranslationStatic(m_startFrame, m_endFrame);
}

void ActorAnimation::makeSkeletalRotationDelta()
{
    if (Actor* actor = ownerActor())
        actor->skeleton().makeSkeletalRotationDelta(m_startFrame, m_endFrame);
}

// Limits a frame to 0 through count - 1 of the given reference, which need not be the animation's
// current one. With 10 frames, 12 becomes 9 and -3 becomes 0; with no frames the result is -1.
int ActorAnimation::clamped(int frame, ActorAnimationReference reference) const
{
    // An actor being read from a layout has no mesh yet: the frames are kept as stored.
    const Actor* actor = ownerActor();
    if (!actor || actor->hasState(tk::ComponentState::Loading))
        return frame;
    TK_ASSERT(reference != ActorAnimationReference::None, "An animation without a reference has no frames");
    const int count = actor->referenceFrameCount(reference);
    if (frame < 0)
        frame = 0;
    if (frame >= count)
        frame = count - 1;
    return frame;
}

void ActorAnimation::setStartFrame(int frame)
{
    // The value set last wins: on a range of 2 to 4, a start of 6 gives 6 to 6, so the start never
    // passes the end.
    m_startFrame = clamped(frame, m_reference);
    if (m_endFrame < m_startFrame)
        m_endFrame = m_startFrame;
}

void ActorAnimation::setEndFrame(int frame)
{
    // Here the start gives way instead: on a range of 5 to 9, an end of 3 gives 3 to 3.
    m_endFrame = clamped(frame, m_reference);
    if (m_startFrame > m_endFrame)
        m_startFrame = m_endFrame;
}

void ActorAnimation::setReference(ActorAnimationReference reference)
{
    if (reference == m_reference)
        return;
    // A reference the actor has no frames of is refused before anything changes.
    const int start = clamped(m_startFrame, reference);
    m_reference = reference;
    // The new reference must be in place first, as both setters clamp by it. Going from 5 to 30
    // over to a reference with 10 frames, the start stays 5 and the end becomes 9.
    setStartFrame(start);
    setEndFrame(m_endFrame);
}

// Gives the line that setAsString() reads back, such as "walk",0,9,morph. The reference's numeric
// value indexes the word table, so the two orders must stay matched.
std::string ActorAnimation::asString() const
{
    return quoted(m_name) + "," + std::to_string(m_startFrame) + "," + std::to_string(m_endFrame) + ","
        + referenceWords[static_cast<int>(m_reference)];
}

void ActorAnimation::setAsString(const std::string& text)
{
    tk::StringList items;
    items.setCommaText(text);
    TK_ASSERT(items.count() >= 3, "An animation needs a name and two frames: " + text);
    // The numbers and the reference word are parsed into locals before any member is written, so a
    // parse that throws leaves the animation as it was.
    const int start = tk::strToInt(items[1]);
    const int end = tk::strToInt(items[2]);
    ActorAnimationReference reference = ActorAnimationReference::Morph;
    // The word is looked up only when there are exactly four items; with any other accepted count
    // the reference is morph.
    if (items.count() == 4) {
        const std::string word = tk::lowerCase(items[3]);
        const auto known = std::find(std::begin(referenceWords), std::end(referenceWords), word);
        TK_ASSERT(known != std::end(referenceWords), "Unknown animation reference: " + items[3]);
        reference = static_cast<ActorAnimationReference>(known - std::begin(referenceWords));
    }
    m_name = items[0];
    m_startFrame = start;
    m_endFrame = end;
    // Without a reference there are no frames to clamp to: they stay as written, as every
    // other reference's do when it is already the animation's.
    if (reference == ActorAnimationReference::None)
        m_reference = reference;
    else
        setReference(reference);
}

std::string ActorAnimation::displayName() const
{
    return std::to_string(index()) + " - " + m_name + " [" + std::to_string(m_startFrame) + " - "
        + std::to_string(m_endFrame) + "]";
}

void ActorAnimation::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const ActorAnimation*>(&source)) {
        // The members are copied directly, past the setters, so the frames are not clamped to this
        // animation's actor.
        m_name = other->m_name;
        m_startFrame = other->m_startFrame;
        m_endFrame = other->m_endFrame;
        m_reference = other->m_reference;
        return;
    }
    tk::CollectionItem::assign(source);
}

// --- The collection ---

ActorAnimations::ActorAnimations(Actor* owner) : tk::Collection(factoryOf<ActorAnimation>(), owner), m_actor(owner)
{
    setPropertyName("Animations");
}

const tk::ClassInfo& ActorAnimations::staticClassInfo()
{
    static const tk::ClassInfo info("TGLActorAnimations", &tk::Collection::staticClassInfo(), {});
    return info;
}

// With duplicate names the first in collection order is found. Null means no match, which the
// actor's switchToAnimation() ignores.
ActorAnimation* ActorAnimations::findName(const std::string& name) const
{
    for (int i = 0; i < count(); ++i)
        if (tk::sameText(animation(i)->name(), name))
            return animation(i);
    return nullptr;
}

ActorAnimation* ActorAnimations::findFrame(int frame, ActorAnimationReference reference) const
{
    for (int i = 0; i < count(); ++i) {
        ActorAnimation* candidate = animation(i);
        // Both ends count as inside. Where ranges overlap the earlier animation wins: with 0 to 9
        // before 5 to 14 on the same reference, frame 7 gives the first.
        if (candidate->reference() == reference && candidate->startFrame() <= frame && frame <= candidate->endFrame())
            return candidate;
    }
    return nullptr;
}

ActorAnimation* ActorAnimations::last() const
{
    return count() == 0 ? nullptr : animation(count() - 1);
}

// Replaces the list's contents with the names, added in collection order.
void ActorAnimations::setToStrings(tk::StringList& strings) const
{
    strings.beginUpdate();
    strings.clear();
    for (int i = 0; i < count(); ++i)
        strings.add(animation(i)->name());
    strings.endUpdate();
}

void ActorAnimations::saveToStream(tk::Stream& stream) const
{
    // The count goes before the animations because the reader uses it to know how many lines to
    // expect. Two animations make four lines in all.
    writeLineCrLf(stream, signature);
    writeLineCrLf(stream, std::to_string(count()));
    for (int i = 0; i < count(); ++i)
        writeLineCrLf(stream, animation(i)->asString());
}

void ActorAnimations::loadFromStream(tk::Stream& stream)
{
    // Builds the exception and returns it, leaving the throw to the caller; the stream's name goes
    // into the message when it has one.
    const auto fail = [&stream](const std::string& problem) {
        const std::string name = stream.name().empty() ? std::string("(unnamed stream)") : stream.name();
        return AnimationFileError("Cannot read the animation file " + name + ": " + problem);
    };
    // The last line may lack its CR LF; any other line that the stream's end cuts short is
    // missing.
    const auto nextLine = [&stream](std::string& line) { return readLineCrLf(stream, line) || !line.empty(); };

    // The temporary collection has the same actor, so its animations clamp by the same frame
    // counts. When they are destroyed they do not disturb a pending switch, as their addresses
    // differ from the target's.
    ActorAnimations loaded(m_actor);
    std::string line;
    if (!nextLine(line) || line != signature)
        throw fail("it does not begin with the line " + std::string(signature));
    if (!nextLine(line))
        throw fail("it ends before the number of animations");
    try {
        const int expected = tk::strToInt(line);
        if (expected < 0)
            throw fail("it gives a negative number of animations: " + line);
        for (int i = 0; i < expected; ++i) {
            if (!nextLine(line))
                throw fail("it ends after " + std::to_string(i) + " of its " + std::to_string(expected) + " animations");
            loaded.add()->setAsString(line);
        }
    } catch (const AnimationFileError&) {
        // Errors made by fail already name the file and pass through unchanged; the handler below
        // adds that context to the toolkit's own exceptions from parsing.
        throw;
    } catch (const tk::Exception& problem) {
        throw fail(problem.what());
    }
    assign(loaded);
}

void ActorAnimations::saveToFile(const std::string& fileName) const
{
    // The stream is owned here and released on leaving the function, also when writing throws.
    const std::unique_ptr<tk::Stream> stream = openRequiredFileStream(fileName, FileOpenMode::Create);
    saveToStream(*stream);
}

void ActorAnimations::loadFromFile(const std::string& fileName)
{
    const std::unique_ptr<tk::Stream> stream = openRequiredFileStream(fileName, FileOpenMode::ReadDenyWrite);
    loadFromStream(*stream);
}

} // namespace engine
