// Line reading ends on any stream, and the lines with their CR LF and the unfinished rest
// give back exactly the bytes of the stream.
#include "engine/core/text/TextLines.h"

#include "toolkit/base/MemoryStream.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    tk::MemoryStream stream(bytes);
    std::string joined;
    std::string line;
    std::size_t lines = 0;
    while (engine::readLineCrLf(stream, line)) {
        joined += line + "\r\n";
        if (++lines > size)
            std::abort();
    }
    joined += line;
    if (joined != bytes)
        std::abort();
    return 0;
}
