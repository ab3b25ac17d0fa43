/*
 * Packs channels into 0xAARRGGBB pixels and converts toolkit colours by resolving them before the
 * alpha is replaced.
 */
#include "skin/graphics/Color.h"

#include <algorithm>

namespace skin {

Color packArgb(std::int64_t red, std::int64_t green, std::int64_t blue, std::uint8_t alpha)
{
    // Clamping first keeps 300 at 255 instead of spilling into the next channel.
    const auto channel = [](std::int64_t value) { return static_cast<Color>(std::clamp<std::int64_t>(value, 0, 255)); };
    return (Color(alpha) << 24) | (channel(red) << 16) | (channel(green) << 8) | channel(blue);
}

Color toolkitColorToColor(tk::Color color, std::uint8_t alpha)
{
    return withAlpha(colorRefToColor(static_cast<std::uint32_t>(tk::colorToRgb(color))), alpha);
}

} // namespace skin
