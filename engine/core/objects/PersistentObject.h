#pragma once
// The base of the engine's objects that stream themselves in its versioned binary form:
// writeToFiler() writes an archive version and the data, readFromFiler() reads them back and
// rejects versions it does not know. Streams start with the class's file signature, if any.

#include "engine/core/objects/VirtualReader.h"
#include "engine/core/objects/VirtualWriter.h"
#include "toolkit/base/Persistent.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PersistentObject : public tk::Persistent {
public:
    PersistentObject() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Bytes written raw at the start of a stream (single-byte code page); empty: none.
    virtual std::string fileSignature() const { return {}; }
    virtual WriterFactory fileVirtualWriter() const;
    virtual ReaderFactory fileVirtualReader() const;

    // From an object of exactly this class: a copy through the stream form. Other
    // sources go to the inherited assign.
    void assign(const tk::Persistent& source) override;
    // A new object of the same class holding a copy of this one.
    std::unique_ptr<PersistentObject> createClone() const;

    virtual void writeToFiler(VirtualWriter& writer) const;
    virtual void readFromFiler(VirtualReader& reader);

    // A null factory means the binary form.
    void saveToStream(tk::Stream& stream, WriterFactory writerFactory = nullptr) const;
    // Throws InvalidFileSignature when the signature does not match.
    void loadFromStream(tk::Stream& stream, ReaderFactory readerFactory = nullptr);
    // Null factories mean the class's file forms; the file is opened by openFileStream().
    void saveToFile(const std::string& fileName, WriterFactory writerFactory = nullptr) const;
    void loadFromFile(const std::string& fileName, ReaderFactory readerFactory = nullptr);
    // The stream form as a string of bytes.
    std::string saveToString(WriterFactory writerFactory = nullptr) const;
    void loadFromString(std::string_view data, ReaderFactory readerFactory = nullptr);

    [[noreturn]] void raiseUnknownArchiveVersion(const VirtualReader& reader, int version) const;
};

// A new object of a class that the class registry knows as a persistent object; null when
// the class is not one (or cannot be created).
std::unique_ptr<PersistentObject> createPersistentObject(const tk::ClassInfo& info);

// A new object of the class `info` names that then reads itself from `reader`; a class that
// is not a creatable persistent object is a read error.
std::unique_ptr<PersistentObject> createPersistentObjectFromFiler(const tk::ClassInfo& info, VirtualReader& reader);

// A new T that then reads itself from `reader`.
template <class T>
std::unique_ptr<T> createFromFiler(VirtualReader& reader)
{
    auto object = std::make_unique<T>();
    object->readFromFiler(reader);
    return object;
}

} // namespace engine
