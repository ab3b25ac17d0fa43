/*
 * Gives persistent objects their storage: saving writes the class's signature and then the
 * object's own data, and loading checks the signature before reading that data. The file and
 * string forms only supply a stream and end in saveToStream() and loadFromStream(). Copying and
 * cloning use the same path through memory, so what a class does not store is not carried over by
 * them.
 */
#include "engine/core/objects/PersistentObject.h"

#include "engine/core/objects/BinaryReader.h"
#include "engine/core/objects/BinaryWriter.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/FilerCodePage.h"
#include "engine/core/objects/FilerExceptions.h"
#include "engine/core/objects/FileStreamHooks.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/CodePage.h"
#include "toolkit/base/MemoryStream.h"

#include <typeinfo>

namespace engine {

const tk::ClassInfo& PersistentObject::staticClassInfo()
{
    static const tk::ClassInfo info("TPersistentObject", &tk::Persistent::staticClassInfo(), {},
        factoryOf<PersistentObject>());
    return info;
}

WriterFactory PersistentObject::fileVirtualWriter() const
{
    return &BinaryWriter::create;
}

ReaderFactory PersistentObject::fileVirtualReader() const
{
    return &BinaryReader::create;
}

void PersistentObject::assign(const tk::Persistent& source)
{
    // Needs exactly the same class: a source of a derived or base class goes to the toolkit's
    // assign instead. Equal types also make the static_cast below valid.
    if (typeid(source) != typeid(*this)) {
        tk::Persistent::assign(source);
        return;
    }
    tk::MemoryStream stream;
    static_cast<const PersistentObject&>(source).saveToStream(stream);
    // Writing left the position at the end, so loading would find nothing without this.
    stream.setPosition(0);
    loadFromStream(stream);
}

std::unique_ptr<PersistentObject> PersistentObject::createClone() const
{
    auto clone = createPersistentObject(classInfo());
    // Stays null when the class cannot be created through its class information, so callers must
    // test the result.
    if (clone)
        clone->assign(*this);
    return clone;
}

// The base class has no data of its own, so its stream holds just the signature.
void PersistentObject::writeToFiler(VirtualWriter&) const
{
}

void PersistentObject::readFromFiler(VirtualReader&)
{
}

void PersistentObject::saveToStream(tk::Stream& stream, WriterFactory writerFactory) const
{
    const auto writer = (writerFactory ? writerFactory : &BinaryWriter::create)(stream);
    const std::string signature = tk::utf8ToAnsi(fileSignature(), filerCodePage());
    writer->write(signature.data(), signature.size());
    writeToFiler(*writer);
}

void PersistentObject::loadFromStream(tk::Stream& stream, ReaderFactory readerFactory)
{
    const auto reader = (readerFactory ? readerFactory : &BinaryReader::create)(stream);
    const std::string signature = tk::utf8ToAnsi(fileSignature(), filerCodePage());
    // A class with an empty signature skips the check and consumes no bytes.
    if (!signature.empty()) {
        std::string stored(signature.size(), '\0');
        // Tested before reading so that a short stream counts as a wrong signature: with 3 bytes
        // left, a 4-byte signature fails here.
        if (static_cast<std::uint64_t>(stream.remaining()) < stored.size())
            throw InvalidFileSignature();
        reader->read(stored.data(), stored.size());
        if (stored != signature)
            throw InvalidFileSignature();
    }
    readFromFiler(*reader);
}

void PersistentObject::saveToFile(const std::string& fileName, WriterFactory writerFactory) const
{
    const auto stream = openRequiredFileStream(fileName, FileOpenMode::Create);
    // Files default to the class's own writer, whereas streams and strings default to the binary
    // one. A class that returns another writer therefore needs the matching factory passed when
    // its file data is loaded from a stream or string.
    saveToStream(*stream, writerFactory ? writerFactory : fileVirtualWriter());
}

void PersistentObject::loadFromFile(const std::string& fileName, ReaderFactory readerFactory)
{
    const auto stream = openRequiredFileStream(fileName, FileOpenMode::ReadDenyWrite);
    loadFromStream(*stream, readerFactory ? readerFactory : fileVirtualReader());
}

std::string PersistentObject::saveToString(WriterFactory writerFactory) const
{
    tk::MemoryStream stream;
    saveToStream(stream, writerFactory);
    return stream.dataString();
}

void PersistentObject::loadFromString(std::string_view data, ReaderFactory readerFactory)
{
    tk::MemoryStream stream(data);
    loadFromStream(stream, readerFactory);
}

void PersistentObject::raiseUnknownArchiveVersion(const VirtualReader& reader, int version) const
{
    // The engine:: prefix is required, since the member of the same name would otherwise hide the
    // free function.
    engine::raiseUnknownArchiveVersion(className(), version, reader);
}

std::unique_ptr<PersistentObject> createPersistentObject(const tk::ClassInfo& info)
{
    if (!info.canCreate() || !info.inheritsFrom(PersistentObject::staticClassInfo()))
        return nullptr;
    std::unique_ptr<tk::Persistent> made(info.create(nullptr));
    auto* object = dynamic_cast<PersistentObject*>(made.get());
    if (!object)
        return nullptr;
    // Ownership is given up only after the cast has succeeded; on failure the first pointer still
    // deletes the object.
    made.release();
    return std::unique_ptr<PersistentObject>(object);
}

std::unique_ptr<PersistentObject> createPersistentObjectFromFiler(const tk::ClassInfo& info, VirtualReader& reader)
{
    auto object = createPersistentObject(info);
    if (!object)
        reader.error("Class " + info.name() + " is not a persistent object");
    object->readFromFiler(reader);
    return object;
}

} // namespace engine
