#pragma once
// The key-framer tracks of one loaded 3DS object, applied in list order.
//
// Stream form: the track count, then per track a byte with its class's stream tag and the
// track's own stream form.

#include "engine/formats3ds/import/File3DSAnimationKeys.h"

#include <memory>
#include <vector>

namespace engine {

class File3DSAnimationKeyList : public PersistentObject {
public:
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    int count() const { return static_cast<int>(m_keys.size()); }
    const File3DSAnimationKeys& keys(int index) const { return *m_keys.at(static_cast<std::size_t>(index)); }

    // Appends the track; null is ignored.
    void addKeys(std::unique_ptr<File3DSAnimationKeys> keys);
    void applyKeys(File3DSAnimationData& data, double frame) const;
    void clearKeys() { m_keys.clear(); }

    // From another key list: a copy of each of its tracks.
    void assign(const tk::Persistent& source) override;
    void writeToFiler(VirtualWriter& writer) const override;
    // A tag that names no track class is a read error ("Error: Unknown type!").
    void readFromFiler(VirtualReader& reader) override;

private:
    std::vector<std::unique_ptr<File3DSAnimationKeys>> m_keys;
};

} // namespace engine
