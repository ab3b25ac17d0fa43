#pragma once
// Errors of the engine's object streams.

#include "toolkit/base/Exception.h"

#include <string>

namespace engine {

// The signature bytes at the start of a stream are not the class's.
class InvalidFileSignature : public tk::Exception {
public:
    InvalidFileSignature() : tk::Exception("Invalid file signature") {}
};

// Stored data a class cannot read, such as an archive version it does not know.
class FilerException : public tk::Exception {
    using tk::Exception::Exception;
};

class VirtualReader;

// FilerException "<class>Unknown archive version: <version>", followed by the stream's
// name when it has one.
[[noreturn]] void raiseUnknownArchiveVersion(const std::string& className, int version, const VirtualReader& reader);

} // namespace engine
