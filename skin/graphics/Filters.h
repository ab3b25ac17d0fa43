#pragma once
// Colour models and filters over skin bitmaps: the HSL model with its per-pixel hue,
// saturation and brightness steps, the stack blur, and alpha taken from a grey mask.

#include "skin/graphics/Color.h"

namespace skin {

class Bitmap;

// Hue (one full turn = 1), saturation and lightness, each in 0..1.
struct Hsl {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
};

Hsl rgbToHsl(Color color);
// An opaque pixel; channels are rounded half to even and clamped.
Color hslToRgb(const Hsl& hsl);

// Per-pixel steps; each returns an opaque pixel. Saturation and hue work on 0..255 scales
// that wrap by 255: 250 + 10 gives 5, 0 - 5 gives 250. setPixelHue clamps hue to 0..255.
Color changePixelBrightness(Color color, int delta);
Color setPixelHue(Color color, int hue);
Color changePixelSaturation(Color color, int delta);
Color changePixelHue(Color color, int delta);

// Blurs with triangular weights over 2 * radius + 1 pixels, rows then columns, leaving
// every pixel opaque. Nothing for a radius of 0 or less; a radius beyond the bitmap's
// larger side acts as that side, so the work stays bounded.
void stackBlur(Bitmap& bitmap, int radius);

// Each pixel's alpha := the mean of red, green and blue of the mask's pixel at the same
// place (pixels the mask does not cover keep theirs); the premultiplied form then
// multiplies the colours by their alpha.
void setAlphaFromMask(Bitmap& bitmap, const Bitmap& mask);
void setAlphaFromMaskPremultiplied(Bitmap& bitmap, const Bitmap& mask);

} // namespace skin
