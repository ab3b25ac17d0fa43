#include "toolkit/graphics/Color.h"

#include "toolkit/graphics/GraphicsNames.h"

namespace tk {

namespace {

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

} // namespace

Color colorToRgb(Color color)
{
    return isSystemColor(color) ? systemColor(color & 0xFF) : color;
}

std::optional<std::string_view> colorToIdent(Color color)
{
    for (const auto& entry : names::colorNames())
        if (entry.color == color)
            return entry.ident;
    return std::nullopt;
}

std::optional<Color> identToColor(std::string_view ident)
{
    for (const auto& entry : names::colorNames())
        if (sameIgnoringAsciiCase(entry.ident, ident))
            return entry.color;
    return std::nullopt;
}

} // namespace tk
