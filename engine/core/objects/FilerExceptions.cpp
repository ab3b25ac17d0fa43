/*
 * Builds the unknown-version error; the class name runs straight into the text, and the stream's
 * suffix ends it.
 */
#include "engine/core/objects/FilerExceptions.h"

#include "engine/core/objects/VirtualReader.h"
#include "toolkit/base/Stream.h"

namespace engine {

void raiseUnknownArchiveVersion(const std::string& className, int version, const VirtualReader& reader)
{
    throw FilerException(className + "Unknown archive version: " + std::to_string(version)
        + reader.stream().nameSuffix());
}

} // namespace engine
