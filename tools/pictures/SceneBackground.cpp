/*
 * Draws a sky and a ruled floor in 24-bit colour, then reduces the picture to 8-bit indices into a
 * palette made for it. The drawing and the palette's ramps use the same colour constants, so a new
 * colour in the drawing needs a ramp too, or its pixels fall to a distant entry.
 */
#include "tools/pictures/Pictures.h"

#include <unordered_map>

namespace tools {

namespace {

constexpr int Width = 1000;
constexpr int Height = 800;
constexpr double Horizon = 520;
constexpr tk::Color SkyTop = tk::rgb(30, 50, 90);
constexpr tk::Color SkyLow = tk::rgb(170, 195, 225);
constexpr tk::Color FloorNear = tk::rgb(70, 75, 85);
constexpr tk::Color FloorFar = tk::rgb(150, 160, 175);
constexpr tk::Color Rule = tk::rgb(215, 220, 228);

// The colours the picture is drawn with, in even steps, so that 256 entries hold the sky,
// the floor and the rules with their smoothed edges.
tk::Palette backgroundPalette()
{
    tk::Palette palette;
    // Both ends are included, hence the divisor steps - 1, and steps must be at least 2: with 32
    // steps, i = 31 gives exactly `to`.
    const auto add = [&](tk::Color from, tk::Color to, int steps) {
        for (int i = 0; i < steps; ++i) {
            const tk::Color c = mix(from, to, i / double(steps - 1));
            palette.push_back({ tk::blueOf(c), tk::greenOf(c), tk::redOf(c), 0 });
        }
    };
    // The ramps add up to 256 entries, the most that a one-byte index can address.
    add(SkyTop, SkyLow, 128);
    add(FloorFar, FloorNear, 64);
    add(FloorFar, Rule, 32);
    add(FloorNear, Rule, 32);
    return palette;
}

Raster drawBackdrop()
{
    Raster raster(Width, Height, SkyTop);
    raster.fillRect(0, 0, Width, Horizon, verticalGradient(0, Horizon, SkyTop, SkyLow));
    raster.fillRect(0, Horizon, Width, Height, verticalGradient(Horizon, Height, FloorFar, FloorNear));
    // Rules running to the vanishing point in the middle of the horizon, and across.
    for (double x = -1500; x <= Width + 1500; x += 125)
        raster.drawLine({ Width / 2.0, Horizon }, { x, Height }, 1.5, solid(Rule));
    // The distance below the horizon grows with the square of step, so the rules spread out
    // towards the viewer: the first lies at 522.2, the ninth and last (step 11.03) near 787.8.
    for (double step = 1; step < 12; step *= 1.35)
        raster.fillRect(0, Horizon + step * step * 2.2, Width, Horizon + step * step * 2.2 + 1 + step * 0.15, solid(Rule));
    return raster;
}

} // namespace

tk::PixelBuffer drawSceneBackground()
{
    const Raster backdrop = drawBackdrop();
    tk::PixelBuffer pixels(Width, Height, tk::PixelFormat::Bit8);
    pixels.setPalette(backgroundPalette());
    std::unordered_map<tk::Color, std::uint8_t> nearest;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const tk::Color color = backdrop.pixels().pixel(x, y);
            // Each distinct colour is searched for in the palette once; later pixels of that
            // colour reuse the index.
            auto found = nearest.find(color);
            if (found == nearest.end())
                found = nearest.emplace(color, tk::nearestPaletteIndex(pixels.palette(), color)).first;
            pixels.scanLine(y)[x] = found->second;
        }
    return pixels;
}

} // namespace tools
