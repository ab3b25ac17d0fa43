/*
 * Paints the splash picture from back to front at fixed pixel positions: background, far mounts,
 * frame, gearbox, engine, near mounts, and last the marks and arrows. Nothing is sorted by depth,
 * so the order of the calls in drawSplash alone decides what hides what. The parts are fitted to
 * each other by their coordinates, so moving one means moving those that touch it.
 */
#include "tools/pictures/Pictures.h"

#include "tools/pictures/PictureColors.h"
#include "tools/pictures/Shapes.h"

namespace tools {

namespace {

// A centre of gravity: a circle of quarters in black and white.
void drawCentreOfGravity(Raster& raster, Point at, double radius)
{
    // A larger disc underneath leaves a 1.5 pixel rim around the quarters, which keeps the
    // paper-coloured ones visible on a light ground.
    raster.fillEllipse(at.x, at.y, radius + 1.5, radius + 1.5, solid(colors::Ink));
    raster.fillEllipse(at.x, at.y, radius, radius, [at](double x, double y) {
        return (x < at.x) == (y < at.y) ? colors::Ink : colors::Paper;
    });
}

// The frame: the far rail, the cross members and the near rail, in side view.
void drawFrame(Raster& raster)
{
    // The cross members overlap the far rail and are themselves covered from y = 212 down by the
    // near rail, so they seem to run between the two.
    raster.fillRect(40, 196, 476, 210, solid(mix(colors::SteelDark, colors::Sky, 0.45)));
    for (double x : { 70.0, 180.0, 300.0, 420.0 })
        raster.fillRect(x, 204, x + 14, 222, solid(colors::SteelDark));
    raster.fillRect(20, 212, 466, 232, verticalGradient(212, 232, colors::Steel, colors::SteelDark));
    raster.fillRect(20, 212, 466, 215, solid(colors::SteelLight));
}

void drawGearbox(Raster& raster)
{
    const Point housing[] = { { 92, 118 }, { 218, 96 }, { 218, 182 }, { 92, 164 } };
    raster.fillPolygon(housing, verticalGradient(96, 182, colors::EngineLight, colors::EngineDark));
    raster.outlinePolygon(housing, 1.5, solid(colors::Ink));
    // The shaft reaches 2 pixels into the housing, whose left edge is at x = 92, so no gap shows.
    raster.fillRect(62, 132, 94, 150, solid(colors::SteelDark));
    raster.fillEllipse(60, 141, 6, 14, solid(colors::Steel));
}

void drawEngine(Raster& raster)
{
    // The bell overlaps the gearbox on its left (214 to 218) and is overlapped by the block on its
    // right (244 to 246), which closes both joints.
    const Point bell[] = { { 214, 84 }, { 246, 72 }, { 246, 196 }, { 214, 188 } };
    raster.fillPolygon(bell, verticalGradient(72, 196, colors::EngineLight, colors::EngineDark));
    raster.fillRect(244, 70, 392, 178, verticalGradient(70, 178, colors::EngineLight, colors::Engine));
    raster.fillRect(254, 46, 384, 72, verticalGradient(46, 72, colors::SteelLight, colors::Steel));
    raster.fillRect(262, 34, 376, 48, solid(colors::Load));
    const Point sump[] = { { 256, 178 }, { 382, 178 }, { 372, 200 }, { 266, 200 } };
    raster.fillPolygon(sump, solid(colors::EngineDark));
    for (double x = 262; x < 380; x += 12)
        raster.fillRect(x, 84, x + 5, 164, solid(mix(colors::Engine, colors::EngineDark, 0.5)));
    raster.frameRect(244, 70, 392, 178, 1.5, solid(colors::Ink));
    raster.fillEllipse(404, 150, 16, 16, solid(colors::SteelDark));
    raster.fillEllipse(404, 150, 7, 7, solid(colors::SteelLight));
    raster.fillEllipse(404, 96, 22, 22, solid(colors::Rubber));
    raster.fillEllipse(404, 96, 9, 9, solid(colors::Steel));
    raster.drawLine({ 392, 80 }, { 412, 140 }, 3, solid(colors::Rubber));
}

// One mount: the unit's bracket, the rubber and its seat on the rail.
void drawMount(Raster& raster, double centerX, double top, tk::Color bracket)
{
    raster.fillRect(centerX - 16, top, centerX + 16, top + 6, solid(bracket));
    // The height is chosen so that the base plate ends at y = 212, the top of the near rail in
    // drawFrame: a top of 184 gives a symbol 22 high, from 190 to 212.
    drawMountSymbol(raster, centerX - 14, top + 6, 28, 212 - top - 6);
}

// The front mounts carry the engine through a bracket on its front face.
void drawFrontBracket(Raster& raster, double shift, tk::Color color)
{
    const Point bracket[] = { { 380 + shift, 146 }, { 394 + shift, 146 }, { 422 + shift, 176 }, { 422 + shift, 184 },
        { 386 + shift, 184 }, { 380 + shift, 176 } };
    raster.fillPolygon(bracket, solid(color));
}

} // namespace

Raster drawSplash()
{
    Raster raster(486, 300, colors::SkyLight);
    raster.fillRect(0, 0, 486, 300, verticalGradient(0, 300, colors::Sky, colors::SkyLight));
    raster.fillEllipse(243, 262, 230, 22, solid(mix(colors::Sky, colors::SteelDark, 0.35)));
    // Starting at x = -40 lets the slanted lines enter across the left edge too, instead of
    // leaving that corner bare.
    for (double x = -40; x < 486; x += 28)
        raster.drawLine({ x, 300 }, { x + 60, 238 }, 1, solid(mix(colors::SkyLight, colors::Steel, 0.3)));

    // Mixing in the sky colour makes the far mounts look distant; they and their bracket also
    // stand 10 pixels to the left of the near ones.
    const tk::Color farMount = mix(colors::Mount, colors::Sky, 0.4);
    drawFrontBracket(raster, -10, farMount);
    drawMount(raster, 396, 182, farMount);
    drawMount(raster, 222, 184, farMount);
    drawFrame(raster);
    drawGearbox(raster);
    drawEngine(raster);
    drawFrontBracket(raster, 0, colors::Mount);
    drawMount(raster, 406, 184, colors::Mount);
    drawMount(raster, 232, 188, colors::Mount);

    drawCentreOfGravity(raster, { 150, 138 }, 9);
    drawCentreOfGravity(raster, { 318, 124 }, 9);
    // These arrows stand under the near mounts, with their tails at y = 242, below the rail's
    // lower edge at 232.
    for (double x : { 232.0, 406.0 })
        drawLoadArrow(raster, { x, 292 }, 50, 6, colors::Load);
    // The tips stop 1.5 pixels above the rims of the marks: 138 - 10.5 = 127.5 against 126.
    drawLoadArrow(raster, { 150, 126 }, 80, 5, colors::Load);
    drawLoadArrow(raster, { 318, 112 }, 96, 5, colors::Load);
    return raster;
}

} // namespace tools
