// Driver strings are whatever the installed driver reports: the version text must parse to a
// sane number or 0.0, and extension matching must agree with a plain split into names.
#include "engine/core/gl/DriverStrings.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

bool splitContains(const std::string& list, const std::string& name)
{
    std::string token;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(' ', start), list.size());
        if (list.compare(start, end - start, name) == 0 && end - start == name.size())
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::GlVersionNumber version = engine::parseGlVersion(text);
    if (version.major < 0 || version.minor < 0 || (version.major == 0 && version.minor != 0 && text.find('.') == std::string::npos))
        std::abort();

    // The first line is the name, the rest the list.
    const std::size_t newline = text.find('\n');
    if (newline == std::string::npos)
        return 0;
    const std::string name = text.substr(0, newline);
    const std::string list = text.substr(newline + 1);
    const bool expected = !name.empty() && name.find(' ') == std::string::npos && splitContains(list, name);
    if (engine::containsExtension(list, name) != expected)
        std::abort();
    return 0;
}
