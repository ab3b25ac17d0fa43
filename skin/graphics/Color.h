#pragma once

#include "toolkit/graphics/Color.h"

#include <cstdint>

namespace skin {

// A pixel of the control library's bitmaps, read as an integer 0xAARRGGBB: blue in byte 0,
// then green, red and alpha. Alpha 0 is fully transparent, 255 opaque; colours are straight
// (not premultiplied) unless a bitmap premultiplied them.
using Color = std::uint32_t;

// Pixels whose lower 24 bits hold this colour are skipped by transparent drawing.
inline constexpr Color KeyColor = 0x007F007F;

constexpr bool isKeyColor(Color color) { return (color & 0xFFFFFF) == (KeyColor & 0xFFFFFF); }
constexpr std::uint8_t alphaOf(Color color) { return static_cast<std::uint8_t>(color >> 24); }
constexpr std::uint8_t redOf(Color color) { return static_cast<std::uint8_t>(color >> 16); }
constexpr std::uint8_t greenOf(Color color) { return static_cast<std::uint8_t>(color >> 8); }
constexpr std::uint8_t blueOf(Color color) { return static_cast<std::uint8_t>(color); }
constexpr Color withAlpha(Color color, std::uint8_t alpha) { return (color & 0xFFFFFF) | (Color(alpha) << 24); }

// Builds a pixel from channels; red, green and blue are clamped to 0..255.
Color packArgb(std::int64_t red, std::int64_t green, std::int64_t blue, std::uint8_t alpha);

// A Windows colour reference (0x00BBGGRR) as an opaque pixel.
constexpr Color colorRefToColor(std::uint32_t colorRef)
{
    return 0xFF000000u | ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}

// A toolkit colour (system colours resolved) with the given alpha.
Color toolkitColorToColor(tk::Color color, std::uint8_t alpha);

} // namespace skin
