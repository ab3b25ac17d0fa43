/*
 * Converts pixels between red-green-blue and hue-saturation-lightness, shifts them in either
 * model, and applies such shifts, a flip and a fading reflection to whole bitmaps. The
 * whole-bitmap colour changes go through adjustColors, which runs a single-pixel step and puts the
 * pixel's own alpha back afterwards. The blur runs one helper twice: rows from the bitmap into an
 * intermediate copy, then columns from that copy back into the bitmap. The mask functions write
 * alpha first, and only then does the premultiplied form change colours.
 */
#include "skin/graphics/Filters.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/PixelRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace skin {

namespace {

// Half to even, with values far outside any channel's range held where they cannot
// overflow the conversion.
std::int64_t roundHalfEven(double value)
{
    // Infinities and NaN become 0 here, because converting them to an integer is undefined and
    // clamp would let a NaN through.
    if (!std::isfinite(value))
        return 0;
    return static_cast<std::int64_t>(std::nearbyint(std::clamp(value, -1e12, 1e12)));
}

// One channel of an HSL colour: over a full turn the value climbs from m1 to m2 in the first
// sixth, stays at m2 up to one half, falls back by two thirds and then rests at m1. With m1 = 0,
// m2 = 1 and h = 0.1 it is 0.6, which gives 153.
std::int64_t hueToChannel(double m1, double m2, double h)
{
    // Folds the hue into one turn, since callers pass it shifted by a third either way: 1.2
    // becomes 0.2 and -0.1 becomes 0.9.
    h -= std::floor(h);
    double v = m1;
    if (6 * h < 1)
        v = m1 + (m2 - m1) * 6 * h;
    else if (2 * h < 1)
        v = m2;
    else if (3 * h < 2)
        v = m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6;
    return roundHalfEven(v * 255);
}

// A value on the 0..255 scale moved by delta, wrapping once by 255.
double wrapped(double unit, int delta)
{
    // A single wrap is enough for a unit in 0..1 and a delta within -255..255. Exactly 0 and
    // exactly 255 are both left as they are.
    std::int64_t value = roundHalfEven(unit * 255) + delta;
    if (value > 255)
        value -= 255;
    if (value < 0)
        value += 255;
    return static_cast<double>(value) / 255;
}

// Runs step on each pixel whose alpha is not 0. The steps return opaque pixels, so the old alpha
// must be put back, or translucent edges would turn solid.
template <typename Step>
void adjustColors(Bitmap& bitmap, Step step)
{
    Color* pixels = bitmap.bits();
    // The pixel count is multiplied in 64 bits so that a large bitmap cannot overflow int.
    for (std::int64_t i = 0, n = std::int64_t(bitmap.width()) * bitmap.height(); i < n; ++i)
        if (alphaOf(pixels[i]) != 0)
            pixels[i] = withAlpha(step(pixels[i]), alphaOf(pixels[i]));
}

} // namespace

Hsl rgbToHsl(Color color)
{
    const double r = redOf(color) / 255.0, g = greenOf(color) / 255.0, b = blueOf(color) / 255.0;
    const double max = std::max({ r, g, b }), min = std::min({ r, g, b });
    Hsl hsl;
    hsl.lightness = (max + min) / 2;
    // A grey has no hue and would divide by a delta of 0 below, so hue and saturation keep their
    // default of 0.
    if (max == min)
        return hsl;
    const double delta = max - min;
    // The divisor is the largest spread possible at this lightness, which keeps saturation within
    // 0..1. Pure red has lightness 0.5 and delta 1, so it takes the second form: 1 / (2 - 1 - 0) =
    // 1.
    hsl.saturation = hsl.lightness < 0.5 ? delta / (max + min) : delta / (2 - max - min);
    // Counts in sixths of a turn from the strongest channel: red starts at 0, green at 2, blue at
    // 4. Magenta (255, 0, 255) counts as red with -1, which becomes -1/6 and then 5/6 after the
    // turn is added.
    double hue = max == r ? (g - b) / delta : max == g ? 2 + (b - r) / delta : 4 + (r - g) / delta;
    hue /= 6;
    if (hue < 0)
        hue += 1;
    hsl.hue = hue;
    return hsl;
}

Color hslToRgb(const Hsl& hsl)
{
    const double l = hsl.lightness, s = hsl.saturation, h = hsl.hue;
    if (s == 0) {
        const std::int64_t grey = roundHalfEven(l * 255);
        return packArgb(grey, grey, grey, 255);
    }
    // m2 is the strongest channel and m1 the weakest, with their mean equal to the lightness: l =
    // 0.5 and s = 0.5 give 0.75 and 0.25. Red, green and blue then read the same curve a third of
    // a turn apart.
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    return packArgb(hueToChannel(m1, m2, h + 1.0 / 3), hueToChannel(m1, m2, h), hueToChannel(m1, m2, h - 1.0 / 3), 255);
}

Color changePixelBrightness(Color color, int delta)
{
    // The sums are 64-bit so that an extreme delta cannot overflow before the channels are packed.
    return packArgb(std::int64_t(redOf(color)) + delta, std::int64_t(greenOf(color)) + delta,
                    std::int64_t(blueOf(color)) + delta, 255);
}

Color setPixelHue(Color color, int hue)
{
    Hsl hsl = rgbToHsl(color);
    hsl.hue = std::clamp(hue, 0, 255) / 255.0;
    return hslToRgb(hsl);
}

Color changePixelSaturation(Color color, int delta)
{
    Hsl hsl = rgbToHsl(color);
    hsl.saturation = wrapped(hsl.saturation, delta);
    return hslToRgb(hsl);
}

Color changePixelHue(Color color, int delta)
{
    Hsl hsl = rgbToHsl(color);
    hsl.hue = wrapped(hsl.hue, delta);
    return hslToRgb(hsl);
}

void Bitmap::flipVertical()
{
    if (empty())
        return;
    std::vector<Color> row(static_cast<size_t>(m_width));
    // Swaps rows from the outside in. With an odd height the middle row stays put: 5 rows swap 0
    // with 4 and 1 with 3.
    for (int i = 0; i < m_height / 2; ++i) {
        Color* upper = scanLine(i);
        Color* lower = scanLine(m_height - 1 - i);
        copyRow(upper, row.data(), m_width);
        copyRow(lower, upper, m_width);
        copyRow(row.data(), lower, m_width);
    }
}

// Turns the picture upside down and fades it out downwards, with all alphas also divided by
// divisor. Colours are left alone.
void Bitmap::reflection(int divisor)
{
    flipVertical();
    if (empty())
        return;
    divisor = std::max(divisor, 1);
    double fade = 1.0;
    // The fade loses 2 / height per row, so it is used up halfway down. With height 10 and divisor
    // 2, an alpha of 255 becomes 127 in row 0 and 102 in row 1.
    const double step = (1.0 / m_height) * 2;
    for (int y = 0; y < m_height; ++y) {
        Color* row = scanLine(y);
        for (int x = 0; x < m_width; ++x) {
            const std::uint8_t alpha = alphaOf(row[x]);
            if (alpha > 0) {
                const std::int64_t faded = roundHalfEven(fade * alpha) / divisor;
                // Below the halfway row the fade is negative; without the floor of 0 the cast
                // would wrap to a high alpha.
                row[x] = withAlpha(row[x], static_cast<std::uint8_t>(std::max<std::int64_t>(0, faded)));
            }
        }
        fade -= step;
    }
}

void Bitmap::changeBrightness(int delta)
{
    if (delta != 0)
        adjustColors(*this, [delta](Color c) { return changePixelBrightness(c, delta); });
}

void Bitmap::setHue(int hue)
{
    adjustColors(*this, [hue](Color c) { return setPixelHue(c, hue); });
}

void Bitmap::changeSaturation(int delta)
{
    if (delta != 0)
        adjustColors(*this, [delta](Color c) { return changePixelSaturation(c, delta); });
}

void Bitmap::changeHue(int delta)
{
    if (delta != 0)
        adjustColors(*this, [delta](Color c) { return changePixelHue(c, delta); });
}

namespace {

using Channels = std::array<std::uint8_t, 3>;

// The blur along one direction for `lines` lines of `count` values at once: at(line, i)
// gives value i of a line (i within 0..count-1), put(line, i, value) takes the result. The
// weighted sum of each window is kept by running totals of the values leaving (i - r .. i)
// and entering (i + 1 .. i + r + 1) as it slides; the lines advance together, so a pass
// along columns still reads memory row by row.
template <typename At, typename Put>
void blurPass(int lines, int count, int radius, const std::vector<std::uint8_t>& table, std::int64_t divisor, At at,
              Put put)
{
    // Per line and channel: sum is the weighted window total at the current position, leaving and
    // entering are the plain totals that the next slide subtracts and adds.
    struct Totals {
        std::int64_t sum[3] {}, leaving[3] {}, entering[3] {};
    };
    std::vector<Totals> totals(static_cast<size_t>(lines));
    const auto clamped = [count](std::int64_t i) { return static_cast<int>(std::clamp<std::int64_t>(i, 0, count - 1)); };
    // Fills the totals for position 0. Indexes outside the line repeat its edge value. The extra k
    // = radius + 1 has weight 0 in the sum but already belongs to entering. Radius 2 gives the
    // weights 1 2 3 2 1, whose total is 9 = (radius + 1)^2.
    for (int k = -radius; k <= radius + 1; ++k) {
        const int i = clamped(k);
        const std::int64_t weight = k <= radius ? radius + 1 - std::abs(k) : 0;
        for (int line = 0; line < lines; ++line) {
            const Channels value = at(line, i);
            Totals& t = totals[static_cast<size_t>(line)];
            for (int c = 0; c < 3; ++c) {
                t.sum[c] += weight * value[c];
                (k <= 0 ? t.leaving : t.entering)[c] += value[c];
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        const int old = clamped(std::int64_t(i) - radius), next = clamped(std::int64_t(i) + 1),
                  incoming = clamped(std::int64_t(i) + radius + 2);
        for (int line = 0; line < lines; ++line) {
            Totals& t = totals[static_cast<size_t>(line)];
            Channels out;
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(table.empty() ? t.sum[c] / divisor : table[static_cast<size_t>(t.sum[c])]);
            put(line, i, out);
            // These read positions behind i as well as ahead of it, so put must not write to the
            // storage at reads from. Both callers keep source and target apart.
            const Channels leaves = at(line, old), moves = at(line, next), enters = at(line, incoming);
            for (int c = 0; c < 3; ++c) {
                // The sum must move first, while leaving and entering still describe the step from
                // i to i + 1; the two lines after it prepare the following step.
                t.sum[c] += t.entering[c] - t.leaving[c];
                t.leaving[c] += moves[c] - leaves[c];
                t.entering[c] += enters[c] - moves[c];
            }
        }
    }
}

} // namespace

// The divisions by (radius + 1)^2 go through a table while it stays small, as the usual
// radii (3 to 6) keep it; larger radii divide directly.
void stackBlur(Bitmap& bitmap, int radius)
{
    if (radius <= 0 || bitmap.empty())
        return;
    const int width = bitmap.width(), height = bitmap.height();
    radius = std::min(radius, std::max(width, height));
    const std::int64_t divisor = std::int64_t(radius + 1) * (radius + 1);
    std::vector<std::uint8_t> table;
    // The limit admits divisors up to 4096, a radius of 63. A window sum is at most 255 * divisor,
    // so it stays inside the 256 * divisor entries.
    if (256 * divisor <= (1 << 20)) {
        table.resize(static_cast<size_t>(256 * divisor));
        for (size_t s = 0; s < table.size(); ++s)
            table[s] = static_cast<std::uint8_t>(static_cast<std::int64_t>(s) / divisor);
    }
    std::vector<Channels> planes(static_cast<size_t>(width) * height);
    const auto plane = [&](int x, int y) -> Channels& { return planes[static_cast<size_t>(y) * width + x]; };
    for (int y = 0; y < height; ++y) {
        const Color* row = bitmap.scanLine(y);
        blurPass(1, width, radius, table, divisor,
                 [row](int, int x) { return Channels { redOf(row[x]), greenOf(row[x]), blueOf(row[x]) }; },
                 [&](int, int x, const Channels& value) { plane(x, y) = value; });
    }
    // The columns count as lines here, all advancing together down the rows. Only this pass writes
    // to the bitmap, after the row pass has read all of it.
    blurPass(width, height, radius, table, divisor, [&](int x, int y) { return plane(x, y); },
             [&](int x, int y, const Channels& value) {
                 bitmap.scanLine(y)[x] = packArgb(value[0], value[1], value[2], 255);
             });
}

void setAlphaFromMask(Bitmap& bitmap, const Bitmap& mask)
{
    // Only the area common to both, from the top-left corner, is changed.
    const int width = std::min(bitmap.width(), mask.width());
    const int height = std::min(bitmap.height(), mask.height());
    for (int y = 0; y < height; ++y) {
        Color* row = bitmap.scanLine(y);
        const Color* grey = mask.scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = withAlpha(row[x], static_cast<std::uint8_t>((redOf(grey[x]) + greenOf(grey[x]) + blueOf(grey[x])) / 3));
    }
}

void setAlphaFromMaskPremultiplied(Bitmap& bitmap, const Bitmap& mask)
{
    // The alpha has to be in place before the colours are multiplied by it. Pixels outside the
    // mask are multiplied too, by the alpha they already had.
    setAlphaFromMask(bitmap, mask);
    bitmap.premultiplyAlpha();
}

} // namespace skin
