#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tk {

// A colour as layouts store it: 0x00BBGGRR for a plain RGB value; with the top byte 0xFF
// (a negative number) the low byte is a system colour index; two special values mean
// "no colour" and "the control's default colour".
using Color = std::int32_t;

namespace colors {

constexpr Color SystemFlag = static_cast<Color>(0xFF000000u);

constexpr Color Black = 0x000000;
constexpr Color Maroon = 0x000080;
constexpr Color Green = 0x008000;
constexpr Color Olive = 0x008080;
constexpr Color Navy = 0x800000;
constexpr Color Purple = 0x800080;
constexpr Color Teal = 0x808000;
constexpr Color Gray = 0x808080;
constexpr Color Silver = 0xC0C0C0;
constexpr Color Red = 0x0000FF;
constexpr Color Lime = 0x00FF00;
constexpr Color Yellow = 0x00FFFF;
constexpr Color Blue = 0xFF0000;
constexpr Color Fuchsia = 0xFF00FF;
constexpr Color Aqua = 0xFFFF00;
constexpr Color White = 0xFFFFFF;
constexpr Color MoneyGreen = 0xC0DCC0;
constexpr Color SkyBlue = 0xF0CAA6;
constexpr Color Cream = 0xF0FBFF;
constexpr Color MedGray = 0xA4A0A0;
constexpr Color None = 0x1FFFFFFF;
constexpr Color Default = 0x20000000;

constexpr Color ScrollBar = SystemFlag | 0;
constexpr Color Background = SystemFlag | 1;
constexpr Color ActiveCaption = SystemFlag | 2;
constexpr Color InactiveCaption = SystemFlag | 3;
constexpr Color Menu = SystemFlag | 4;
constexpr Color Window = SystemFlag | 5;
constexpr Color WindowFrame = SystemFlag | 6;
constexpr Color MenuText = SystemFlag | 7;
constexpr Color WindowText = SystemFlag | 8;
constexpr Color CaptionText = SystemFlag | 9;
constexpr Color ActiveBorder = SystemFlag | 10;
constexpr Color InactiveBorder = SystemFlag | 11;
constexpr Color AppWorkSpace = SystemFlag | 12;
constexpr Color Highlight = SystemFlag | 13;
constexpr Color HighlightText = SystemFlag | 14;
constexpr Color BtnFace = SystemFlag | 15;
constexpr Color BtnShadow = SystemFlag | 16;
constexpr Color GrayText = SystemFlag | 17;
constexpr Color BtnText = SystemFlag | 18;
constexpr Color InactiveCaptionText = SystemFlag | 19;
constexpr Color BtnHighlight = SystemFlag | 20;
constexpr Color DarkShadow3D = SystemFlag | 21;
constexpr Color Light3D = SystemFlag | 22;
constexpr Color InfoText = SystemFlag | 23;
constexpr Color InfoBk = SystemFlag | 24;
constexpr Color HotLight = SystemFlag | 26;
constexpr Color GradientActiveCaption = SystemFlag | 27;
constexpr Color GradientInactiveCaption = SystemFlag | 28;
constexpr Color MenuHighlight = SystemFlag | 29;
constexpr Color MenuBar = SystemFlag | 30;

} // namespace colors

constexpr Color rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return static_cast<Color>(red | (green << 8) | (blue << 16));
}

constexpr std::uint8_t redOf(Color color) { return static_cast<std::uint8_t>(color & 0xFF); }
constexpr std::uint8_t greenOf(Color color) { return static_cast<std::uint8_t>((color >> 8) & 0xFF); }
constexpr std::uint8_t blueOf(Color color) { return static_cast<std::uint8_t>((color >> 16) & 0xFF); }

constexpr bool isSystemColor(Color color) { return color < 0; }

// The RGB value of a colour: system colours are looked up (GetSysColor on Windows, the
// classic default scheme elsewhere, or the installed source of SystemColorSource.h); every
// other value is returned as it is.
Color colorToRgb(Color color);

// The RGB value of the system colour with the given index (0..30), as the installed source
// redirects it.
Color systemColor(int index);

// The stored identifier of a named colour ("clSkyBlue") and back; nullopt for a colour or
// name that has none.
std::optional<std::string_view> colorToIdent(Color color);
std::optional<Color> identToColor(std::string_view ident);

} // namespace tk
