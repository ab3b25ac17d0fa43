/*
 * Picks version numbers and extension names out of driver text, answering unusable input with 0.0
 * or false instead of raising an error.
 */
#include "engine/core/gl/DriverStrings.h"

#include <charconv>

namespace engine {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool readNumber(std::string_view digits, int& value)
{
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits too large for an int fail here, which parseGlVersion turns into 0.0.
    return error == std::errc() && end == digits.data() + digits.size();
}

} // namespace

GlVersionNumber parseGlVersion(std::string_view text)
{
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= text.size() || !isDigit(text[dot - 1])
        || !isDigit(text[dot + 1]))
        return {};
    size_t first = dot;
    while (first > 0 && isDigit(text[first - 1]))
        --first;
    // For "4.6.0 Mesa" the dot is at 1, first ends at 0 and last at 3, giving 4 and 6.
    size_t last = dot + 1;
    while (last < text.size() && isDigit(text[last]))
        ++last;
    GlVersionNumber version;
    if (!readNumber(text.substr(first, dot - first), version.major)
        || !readNumber(text.substr(dot + 1, last - dot - 1), version.minor))
        return {};
    return version;
}

bool containsExtension(std::string_view list, std::string_view name)
{
    // No extension name is empty or holds a space; such a name would match the separators.
    if (name.empty() || name.find(' ') != std::string_view::npos)
        return false;
    // Searches on after a partial hit: looking for GL_EXT_texture in "GL_EXT_texture3D
    // GL_EXT_texture" rejects offset 0, as a 3 follows, and accepts offset 17.
    for (size_t at = list.find(name); at != std::string_view::npos; at = list.find(name, at + 1)) {
        const size_t end = at + name.size();
        const bool startsToken = at == 0 || list[at - 1] == ' ';
        const bool endsToken = end == list.size() || list[end] == ' ';
        if (startsToken && endsToken)
            return true;
    }
    return false;
}

} // namespace engine
