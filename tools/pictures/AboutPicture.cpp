/*
 * Paints a bus on a road from back to front. Each fill covers what lies under it, so the order of
 * the calls is the order of depth: sky and road, body and windows, the open engine bay, then the
 * wheels and the load arrows. All positions are fixed pixel coordinates, and parts that touch
 * share a number, so moving one part means moving its neighbours.
 */
#include "tools/pictures/Pictures.h"

#include "tools/pictures/PictureColors.h"
#include "tools/pictures/Shapes.h"

namespace tools {

namespace {

constexpr tk::Color Body = tk::rgb(240, 180, 40);
constexpr tk::Color BodyDark = tk::rgb(190, 125, 20);
constexpr tk::Color Glass = tk::rgb(120, 170, 210);
constexpr tk::Color Road = tk::rgb(90, 92, 96);

// Three discs, largest first, since each smaller one has to lie on the one before.
void drawWheel(Raster& raster, double centerX, double centerY)
{
    raster.fillEllipse(centerX, centerY, 21, 21, solid(colors::Ink));
    raster.fillEllipse(centerX, centerY, 11, 11, solid(colors::Steel));
    raster.fillEllipse(centerX, centerY, 4, 4, solid(colors::SteelDark));
}

} // namespace

Raster drawAboutPicture()
{
    Raster raster(289, 281, colors::SkyLight);
    raster.fillRect(0, 0, 289, 190, verticalGradient(0, 190, colors::Sky, colors::SkyLight));
    raster.fillRect(0, 190, 289, 281, verticalGradient(190, 281, Road, colors::SteelDark));
    // Dashes of 26 with gaps of 22: six of them, the last from 248 to 274.
    for (double x = 8; x < 289; x += 48)
        raster.fillRect(x, 236, x + 26, 241, solid(colors::SteelLight));

    raster.fillRect(14, 60, 276, 184, verticalGradient(60, 184, Body, BodyDark));
    raster.fillRect(14, 148, 276, 154, solid(colors::Paper));
    raster.frameRect(14, 60, 276, 184, 2, solid(colors::Ink));
    // Windows start at 52, 90, 128 and 166; the last ends at 198, short of the engine bay at 204.
    for (double x = 52; x < 200; x += 38)
        raster.fillRect(x, 72, x + 32, 112, verticalGradient(72, 112, colors::SkyLight, Glass));
    raster.fillRect(20, 72, 44, 140, verticalGradient(72, 140, colors::SkyLight, Glass));
    raster.frameRect(20, 72, 44, 140, 1, solid(colors::Ink));

    // The engine bay at the rear, opened to show the unit on its mounts.
    raster.fillRect(204, 96, 268, 176, solid(colors::SteelDark));
    raster.fillRect(216, 106, 258, 150, verticalGradient(106, 150, colors::EngineLight, colors::EngineDark));
    raster.fillRect(206, 118, 218, 142, solid(colors::Engine));
    // The symbols start at the block's lower edge, 150, and their height of 16 takes them to the
    // rail at 166. Their middles, 218 + 6 and 244 + 6, are the x of the two load arrows below.
    drawMountSymbol(raster, 218, 150, 12, 16);
    drawMountSymbol(raster, 244, 150, 12, 16);
    raster.fillRect(204, 166, 268, 170, solid(colors::Steel));
    raster.frameRect(204, 96, 268, 176, 1.5, solid(colors::Ink));

    // The centre is on the body's lower edge, so a wheel covers part of the body and reaches down
    // to 205, onto the road.
    drawWheel(raster, 62, 184);
    drawWheel(raster, 232, 184);
    drawLoadArrow(raster, { 224, 148 }, 30, 3, colors::Load);
    drawLoadArrow(raster, { 250, 148 }, 30, 3, colors::Load);
    return raster;
}

} // namespace tools
