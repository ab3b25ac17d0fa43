/*
 * Holds the tracks of one object, hands a frame to them in turn, and copies or files them as a
 * mixed list. The stream tag carries each track's class: copying and reading both pass it to
 * createAnimationKeysOfTag() and then let the new track fill itself. The tracks are owned here, so
 * a copy shares none of them.
 */
#include "engine/formats3ds/import/File3DSAnimationKeyList.h"

#include "toolkit/base/ClassInfo.h"

#include <cstdint>

namespace engine {

namespace {

// A track is at least its tag byte and a key count of one byte.
constexpr std::size_t smallestTrackBytes = 2;

} // namespace

const tk::ClassInfo& File3DSAnimationKeyList::staticClassInfo()
{
    static const tk::ClassInfo info("TGLFile3DSAnimationKeyList", &PersistentObject::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new File3DSAnimationKeyList; });
    return info;
}

void File3DSAnimationKeyList::addKeys(std::unique_ptr<File3DSAnimationKeys> keys)
{
    if (keys)
        m_keys.push_back(std::move(keys));
}

// Each track changes the record the earlier ones left, so list order matters where matrices are
// multiplied.
void File3DSAnimationKeyList::applyKeys(File3DSAnimationData& data, double frame) const
{
    for (const auto& keys : m_keys)
        keys->apply(data, frame);
}

void File3DSAnimationKeyList::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const File3DSAnimationKeyList*>(&source);
    if (!other) {
        PersistentObject::assign(source);
        return;
    }
    if (other == this)
        return;
    // Copies are gathered aside, so an exception on the way leaves the present tracks as they
    // were.
    std::vector<std::unique_ptr<File3DSAnimationKeys>> copies;
    for (const auto& keys : other->m_keys) {
        std::unique_ptr<File3DSAnimationKeys> copy = createAnimationKeysOfTag(keys->streamTag());
        copy->assign(*keys);
        copies.push_back(std::move(copy));
    }
    m_keys = std::move(copies);
}

void File3DSAnimationKeyList::writeToFiler(VirtualWriter& writer) const
{
    writer.writeInteger(count());
    for (const auto& keys : m_keys) {
        const std::uint8_t tag = keys->streamTag();
        writer.write(&tag, 1);
        keys->writeToFiler(writer);
    }
}

void File3DSAnimationKeyList::readFromFiler(VirtualReader& reader)
{
    // The old tracks go first; a read that throws midway leaves the tracks completed so far.
    clearKeys();
    const int stored = reader.readInteger();
    const std::size_t count = stored > 0 ? reader.checkedCount(stored, smallestTrackBytes) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t tag = 0;
        reader.read(&tag, 1);
        // The high bit of the tag is dropped: 0x82 is read as 2, a position track.
        std::unique_ptr<File3DSAnimationKeys> keys = createAnimationKeysOfTag(tag & 0x7F);
        if (!keys)
            reader.error("Error: Unknown type!");
        keys->readFromFiler(reader);
        m_keys.push_back(std::move(keys));
    }
}

} // namespace engine
