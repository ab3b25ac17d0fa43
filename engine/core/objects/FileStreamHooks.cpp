/*
 * Holds the two replaceable file functions and the plain disk access used when they are empty. An
 * open request goes to the stream hook if there is one; otherwise the mode word is split into an
 * access and a sharing value for a file stream. The existence test chooses between hook and disk
 * in the same way, but separately, so one hook can be set without the other.
 */
#include "engine/core/objects/FileStreamHooks.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/FileStream.h"

namespace engine {

namespace {

CreateFileStreamHook& createHook()
{
    static CreateFileStreamHook hook;
    return hook;
}

FileStreamExistsHook& existsHook()
{
    static FileStreamExistsHook hook;
    return hook;
}

bool isCreate(std::uint16_t mode)
{
    // All eight high bits must be set: 0xFF00 passes, 0x0020 does not.
    return (mode & 0xFF00) == 0xFF00;
}

tk::FileMode accessOf(std::uint16_t mode)
{
    // Tested first because the low bits of 0xFF00 are 0 and would otherwise select OpenRead.
    if (isCreate(mode))
        return tk::FileMode::Create;
    switch (mode & 0x03) {
    case 1:
        return tk::FileMode::OpenWrite;
    case 2:
        return tk::FileMode::OpenReadWrite;
    default:
        return tk::FileMode::OpenRead;
    }
}

tk::FileShare sharingOf(std::uint16_t mode)
{
    switch (mode & 0xF0) {
    case 0x10:
        return tk::FileShare::Exclusive;
    case 0x20:
        return tk::FileShare::DenyWrite;
    case 0x30:
        return tk::FileShare::DenyRead;
    // Both 0x00 and 0x40 end here.
    default:
        return tk::FileShare::DenyNone;
    }
}

} // namespace

void setCreateFileStreamHook(CreateFileStreamHook hook)
{
    createHook() = std::move(hook);
}

void setFileStreamExistsHook(FileStreamExistsHook hook)
{
    existsHook() = std::move(hook);
}

bool areFileHooksInstalled()
{
    return createHook() && existsHook();
}

std::unique_ptr<tk::Stream> openFileStream(const std::string& fileName, FileOpenMode mode)
{
    // The hook takes over completely: the missing-file test below is not made for it.
    if (createHook())
        return createHook()(fileName, mode);
    const auto word = static_cast<std::uint16_t>(mode);
    if (!isCreate(word) && !tk::fileExists(fileName))
        throw tk::Exception("File not found: \"" + fileName + "\"");
    return std::make_unique<tk::FileStream>(fileName, accessOf(word), sharingOf(word));
}

std::unique_ptr<tk::Stream> openRequiredFileStream(const std::string& fileName, FileOpenMode mode)
{
    auto stream = openFileStream(fileName, mode);
    if (!stream)
        throw tk::StreamError("No stream for \"" + fileName + "\"");
    return stream;
}

bool checkFileExists(const std::string& fileName)
{
    if (existsHook())
        return existsHook()(fileName);
    return tk::fileExists(fileName);
}

} // namespace engine
