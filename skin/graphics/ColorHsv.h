#pragma once
// Integer HSV colour arithmetic for the default looks: hue in degrees 0..359 (on a scale of
// 359, so pure blue is 239), saturation and value in percent 0..100. Colours are toolkit
// colours; system colours are resolved first.

#include "toolkit/graphics/Color.h"

#include <cstdint>

namespace skin {

struct Hsv {
    int hue = 0;
    int saturation = 0;
    int value = 0;
};

// The hue is kept as given for a grey (saturation 0).
Hsv rgbToHsv(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int hue = 0);
// Channels rounded half to even; a saturation of 0 ignores the hue.
tk::Color hsvToRgb(const Hsv& hsv);

// a * b / c rounded to the nearest integer, halves away from zero, as the system's MulDiv.
int mulDiv(int a, int b, int c);

// The value raised (capped at 100) or lowered by percent of itself.
tk::Color lighterColor(tk::Color color, int percent);
tk::Color darkerColor(tk::Color color, int percent);
// Darker by 10 % for a value of 50 or more, else lighter by 25 %.
tk::Color contrastColor(tk::Color color);
// The mean of each channel, rounded down.
tk::Color mixColors(tk::Color first, tk::Color second);

} // namespace skin
