/*
 * Shifts and mixes colours for the default looks. Lightening and darkening resolve the toolkit
 * colour, convert it to integer HSV, change the value by a share of itself and convert back; the
 * contrast colour picks one of the two by brightness. Mixing skips HSV and averages the channels.
 */
#include "skin/graphics/ColorHsv.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace skin {

namespace {

std::uint8_t roundedChannel(double value)
{
    return static_cast<std::uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

// The HSL hue of a colour in 0..1 (0 for a grey).
double hslHue(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    const double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
    const double high = std::max({ r, g, b });
    const double low = std::min({ r, g, b });
    // A grey leaves here, so d below is never zero.
    if (high == low)
        return 0;
    const double d = high - low;
    double h;
    if (r == high)
        h = (g - b) / d;
    else if (g == high)
        h = 2 + (b - r) / d;
    else
        h = 4 + (r - g) / d;
    h /= 6;
    // Red highest with more blue than green gives a negative hue: (255, 0, 128) yields about
    // -0.084, which wraps to 0.916.
    return h < 0 ? h + 1 : h;
}

tk::Color withValueChange(tk::Color color, int percent, int sign)
{
    const tk::Color rgb = tk::colorToRgb(color);
    Hsv hsv = rgbToHsv(tk::redOf(rgb), tk::greenOf(rgb), tk::blueOf(rgb));
    // The step is relative: a value of 50 with 10 percent moves by 5, while black stays black at
    // any percent.
    hsv.value = std::clamp(hsv.value + sign * mulDiv(hsv.value, percent, 100), 0, 100);
    return hsvToRgb(hsv);
}

} // namespace

Hsv rgbToHsv(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int hue)
{
    const int high = std::max({ red, green, blue });
    const int low = std::min({ red, green, blue });
    Hsv hsv { hue, 0, static_cast<int>(std::nearbyint(high * 100.0 / 255)) };
    // This also covers black, where high is 0 and the division below would fail.
    if (high == low)
        return hsv;
    hsv.saturation = static_cast<int>(std::nearbyint(double(high - low) / high * 100));
    hsv.hue = static_cast<int>(std::nearbyint(hslHue(red, green, blue) * 359));
    return hsv;
}

tk::Color hsvToRgb(const Hsv& hsv)
{
    const double v = hsv.value * 255.0 / 100;
    const double s = hsv.saturation / 100.0;
    if (s == 0) {
        const std::uint8_t grey = roundedChannel(v);
        return tk::rgb(grey, grey, grey);
    }
    const double h = hsv.hue / 60.0;
    const double i = std::floor(h);
    const double f = h - i;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r, g, b;
    // i is the 60-degree sector and f the position within it. Integer hues make round trips
    // approximate: pure blue has hue 239, so i is 3, f about 0.983, and green comes back as 4.
    switch (static_cast<int>(i)) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
    }
    return tk::rgb(roundedChannel(r), roundedChannel(g), roundedChannel(b));
}

int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Adding half the divisor to the magnitudes before dividing rounds halves outwards: -5 * 1 / 2
    // gives (5 + 1) / 2 = 3, then -3. The product is 64-bit, so two large ints don't overflow it.
    const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

tk::Color lighterColor(tk::Color color, int percent) { return withValueChange(color, percent, 1); }

tk::Color darkerColor(tk::Color color, int percent) { return withValueChange(color, percent, -1); }

tk::Color contrastColor(tk::Color color)
{
    const tk::Color rgb = tk::colorToRgb(color);
    return rgbToHsv(tk::redOf(rgb), tk::greenOf(rgb), tk::blueOf(rgb)).value >= 50 ? darkerColor(color, 10)
                                                                                   : lighterColor(color, 25);
}

tk::Color mixColors(tk::Color first, tk::Color second)
{
    const tk::Color a = tk::colorToRgb(first), b = tk::colorToRgb(second);
    return tk::rgb(static_cast<std::uint8_t>((tk::redOf(a) + tk::redOf(b)) >> 1),
                   static_cast<std::uint8_t>((tk::greenOf(a) + tk::greenOf(b)) >> 1),
                   static_cast<std::uint8_t>((tk::blueOf(a) + tk::blueOf(b)) >> 1));
}

} // namespace skin
