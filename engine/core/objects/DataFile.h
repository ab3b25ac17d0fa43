#pragma once
// File-backed data (images, mesh files): loads and saves itself through streams; the file
// forms open the file with openFileStream() and remember its bare name as resourceName().
// The base supports no stream: readers and writers override the one they handle and say so
// in classCapabilities(), which a registry can ask without an instance.

#include "engine/core/objects/UpdatableObject.h"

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

    // What the class reads and writes. Each reader or writer class declares its own
    // classCapabilities() and returns it from capabilities().
    static DataFileCapabilities classCapabilities() { return { true, false }; }
    virtual DataFileCapabilities capabilities() const { return classCapabilities(); }
    // A new object of this object's own class (made through its ClassInfo), owned by `owner`,
    // with resourceName() copied; descendants that hold data of their own copy it too.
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
