/*
 * Resolves system colours to RGB and translates between colours and stored identifiers; both
 * directions scan the table of names::colorNames(), so they agree.
 */
#include "toolkit/graphics/Color.h"

#include "toolkit/base/StringUtils.h"
#include "toolkit/graphics/GraphicsNames.h"

namespace tk {

Color colorToRgb(Color color)
{
    // The low byte is the index: BtnFace, 0xFF00000F, asks systemColor for 15. None and Default
    // are positive and pass through unchanged.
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
        if (sameText(entry.ident, ident))
            return entry.color;
    return std::nullopt;
}

} // namespace tk
