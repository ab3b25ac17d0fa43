#pragma once
// File-backed data (images, mesh files): loads and saves itself through streams; the file
// forms open the file with openFileStream() and remember its bare name as resourceName().
// The base supports no stream: readers and writers override the one they handle and say so
// in capabilities().

#include "engine/core/persistence/UpdatableObject.h"

#include <memory>
#include <string>

namespace tk {
class Stream;
}

namespace engine {

struct DataFileCapabilities {
    bool read { false };
    bool write { false };
};

class DataFile : public UpdatableObject {
public:
    using UpdatableObject::UpdatableObject;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    virtual DataFileCapabilities capabilities() const { return { true, false }; }
    // A new, empty object of the same class owned by `owner`; descendants copy their data.
    virtual std::unique_ptr<DataFile> createCopy(tk::Persistent* owner) const;

    const std::string& resourceName() const { return m_resourceName; }
    void setResourceName(const std::string& name) { m_resourceName = name; }

    // Sets resourceName() to the file-name part first, so it holds even when loading fails.
    virtual void loadFromFile(const std::string& fileName);
    virtual void saveToFile(const std::string& fileName);
    // The base throws AssertionFailed "Import for <class> to <stream> not available."
    // ("Export for ..." when saving).
    virtual void loadFromStream(tk::Stream& stream);
    virtual void saveToStream(tk::Stream& stream);
    virtual void initialize() {}

private:
    std::string m_resourceName;
};

} // namespace engine
