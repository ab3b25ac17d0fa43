/*
 * Gives file-backed data its common frame: the file forms record the bare name, open the file and
 * pass the stream to the virtual loadFromStream() or saveToStream(), which a descendant overrides
 * for the direction it handles. Copying goes through the class description, so it yields an object
 * of the same class.
 */
#include "engine/core/objects/DataFile.h"

#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/FileStreamHooks.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

namespace engine {

const tk::ClassInfo& DataFile::staticClassInfo()
{
    static const tk::ClassInfo info("TGLDataFile", &UpdatableObject::staticClassInfo(), {}, ownedFactoryOf<DataFile>());
    return info;
}

namespace {

std::string fileNamePart(const std::string& path)
{
    // The colon also ends a drive prefix, so "C:a.png" gives "a.png". A path that ends in a
    // separator gives an empty name.
    const auto slash = path.find_last_of("/\\:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string streamDescription(const tk::Stream& stream)
{
    return stream.name().empty() ? std::string("an unnamed stream") : stream.name();
}

} // namespace

std::unique_ptr<DataFile> DataFile::createCopy(tk::Persistent* owner) const
{
    const tk::ClassInfo& info = classInfo();
    std::unique_ptr<tk::Persistent> made(info.canCreate() ? info.create(nullptr) : nullptr);
    auto* file = dynamic_cast<DataFile*>(made.get());
    if (!file)
        throw tk::AssertionFailed("Class " + info.name() + " cannot make a copy of itself", __FILE__, __LINE__);
    // Ownership moves only after the cast has succeeded; until then made still deletes an object
    // of the wrong class.
    made.release();
    std::unique_ptr<DataFile> copy(file);
    copy->setOwner(owner);
    copy->m_resourceName = m_resourceName;
    return copy;
}

void DataFile::loadFromFile(const std::string& fileName)
{
    m_resourceName = fileNamePart(fileName);
    const auto stream = openRequiredFileStream(fileName, FileOpenMode::ReadDenyNone);
    loadFromStream(*stream);
}

void DataFile::saveToFile(const std::string& fileName)
{
    m_resourceName = fileNamePart(fileName);
    const auto stream = openRequiredFileStream(fileName, FileOpenMode::Create);
    saveToStream(*stream);
}

// Runs when the object's class does not override it, and reads nothing from the stream before
// throwing.
void DataFile::loadFromStream(tk::Stream& stream)
{
    throw tk::AssertionFailed("Import for " + className() + " to " + streamDescription(stream) + " not available.",
        __FILE__, __LINE__);
}

void DataFile::saveToStream(tk::Stream& stream)
{
    throw tk::AssertionFailed("Export for " + className() + " to " + streamDescription(stream) + " not available.",
        __FILE__, __LINE__);
}

} // namespace engine
