#pragma once
// The engine's one doorway to files: every file it reads or writes is opened through
// openFileStream() and every existence test goes through checkFileExists(), so that a host
// can redirect both (to an archive, to memory) by installing the two hooks.

#include "toolkit/base/Stream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// File-mode words: the low byte holds the access (0 read, 1 write, 2 both) and sharing
// (0x00 compatible, 0x10 exclusive, 0x20 deny write, 0x30 deny read, 0x40 deny none);
// a high byte of 0xFF creates (or truncates) the file for reading and writing.
enum class FileOpenMode : std::uint16_t {
    Read = 0x0000,
    ReadDenyWrite = 0x0020,
    ReadDenyNone = 0x0040,
    Create = 0xFF00,
};

using CreateFileStreamHook = std::function<std::unique_ptr<tk::Stream>(const std::string& fileName, FileOpenMode mode)>;
using FileStreamExistsHook = std::function<bool(const std::string& fileName)>;

// Both hooks are empty at start; the engine never sets them itself.
void setCreateFileStreamHook(CreateFileStreamHook hook);
void setFileStreamExistsHook(FileStreamExistsHook hook);
bool areFileHooksInstalled();

// With a stream hook installed, returns whatever it returns (even null). Otherwise a mode
// other than Create on a missing file throws tk::Exception `File not found: "name"`
// (the name exactly as given); open errors come from the file stream itself.
std::unique_ptr<tk::Stream> openFileStream(const std::string& fileName, FileOpenMode mode);
// openFileStream() for callers that need a stream: a hook's null result throws
// tk::StreamError naming the file.
std::unique_ptr<tk::Stream> openRequiredFileStream(const std::string& fileName, FileOpenMode mode);
bool checkFileExists(const std::string& fileName);

} // namespace engine
