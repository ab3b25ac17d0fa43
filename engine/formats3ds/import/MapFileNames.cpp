#include "engine/formats3ds/import/MapFileNames.h"

#include "toolkit/base/StringUtils.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

bool isNameSeparator(char c) { return c == '/' || c == '\\'; }

// Windows takes a part as a device by what comes before its first dot, trailing spaces left
// out: "nul.tar.gz" and "CON .bmp" are devices too.
bool isDeviceName(std::string_view part)
{
    std::string_view stem = part.substr(0, part.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    static constexpr std::array<std::string_view, 6> plain { "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$" };
    if (std::any_of(plain.begin(), plain.end(), [&](std::string_view device) { return tk::sameText(stem, device); }))
        return true;
    return stem.size() == 4 && (tk::sameText(stem.substr(0, 3), "COM") || tk::sameText(stem.substr(0, 3), "LPT"))
        && stem[3] >= '1' && stem[3] <= '9';
}

} // namespace

bool isRefusedMapFileName(std::string_view name)
{
    if (name.empty() || isNameSeparator(name.front()) || name.find(':') != std::string_view::npos)
        return true;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !isNameSeparator(name[end]))
            ++end;
        const std::string_view part = name.substr(start, end - start);
        if (part == ".." || isDeviceName(part))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace engine
