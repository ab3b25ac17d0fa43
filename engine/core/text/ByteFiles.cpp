/*
 * Each function handles a whole file with one stream call; the reading ones test existence first,
 * so a missing file never reaches the required open.
 */
#include "engine/core/text/ByteFiles.h"

#include "engine/core/objects/FileStreamHooks.h"

#include <algorithm>

namespace engine {

void storeBytesToFile(const std::string& fileName, std::string_view data)
{
    const auto stream = openRequiredFileStream(fileName, FileOpenMode::Create);
    // With no data the file is still created, just left empty.
    if (!data.empty())
        stream->writeBuffer(data.data(), data.size());
}

std::string loadBytesFromFile(const std::string& fileName)
{
    if (!checkFileExists(fileName))
        return {};
    const auto stream = openRequiredFileStream(fileName, FileOpenMode::ReadDenyNone);
    // A negative size counts as 0, because converted to size_t it would become huge.
    std::string data(static_cast<std::size_t>(std::max<std::int64_t>(stream->size(), 0)), '\0');
    if (!data.empty())
        stream->readBuffer(data.data(), data.size());
    return data;
}

std::int64_t fileByteSize(const std::string& fileName)
{
    if (!checkFileExists(fileName))
        return 0;
    return openRequiredFileStream(fileName, FileOpenMode::ReadDenyNone)->size();
}

} // namespace engine
