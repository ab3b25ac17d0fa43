/*
 * Draws the two mount drawings, one cut open and one in place. The section is put together from
 * outlined parts filled with hatching, one pattern for steel and one for rubber; the other drawing
 * uses gradients and the shared mount symbol. In both, parts are painted from back to front and
 * meet at shared coordinates, so a changed height has to be carried through to the parts that
 * touch it.
 */
#include "tools/pictures/Pictures.h"

#include "tools/pictures/PictureColors.h"
#include "tools/pictures/Shapes.h"

namespace tools {

namespace {

// Hatching depends on the picture's coordinates, not on the part, so the lines of separate steel
// parts belong to one continuous pattern.
const Paint steelSection = hatching(colors::SteelLight, colors::SteelDark, 7);
const Paint rubberSection = hatching(colors::RubberLight, colors::Ink, 4);

// The outline is centred on the edge, one pixel to each side, and has to follow the fill or its
// inner half would be covered.
void drawSectionPart(Raster& raster, std::span<const Point> outline, const Paint& section)
{
    raster.fillPolygon(outline, section);
    raster.outlinePolygon(outline, 2, solid(colors::Ink));
}

void drawSectionRect(Raster& raster, double left, double top, double right, double bottom, const Paint& section)
{
    const Point outline[] = { { left, top }, { right, top }, { right, bottom }, { left, bottom } };
    drawSectionPart(raster, outline, section);
}

// A dash-dot centre line.
void drawCentreLine(Raster& raster, double x, double top, double bottom)
{
    // One period of 16 is a dash of 9, a gap of 3, a dot of 1 and a gap of 3. Only the start of a
    // period is checked against bottom, so the last one may run past it: from 2 to 199 the last
    // dash starts at 194 and is cut off by the picture's edge at 201.
    for (double y = top; y < bottom; y += 16) {
        raster.fillRect(x - 0.5, y, x + 0.5, y + 9, solid(colors::Ink));
        raster.fillRect(x - 0.5, y + 12, x + 0.5, y + 13, solid(colors::Ink));
    }
}

// A bolt seen from the side: shank with thread lines, and a hexagon head unless headTop is
// negative (a stud).
void drawBolt(Raster& raster, double centerX, double top, double bottom, double headTop)
{
    raster.fillRect(centerX - 6, top, centerX + 6, bottom, horizontalGradient(centerX - 6, centerX + 6, colors::SteelLight, colors::SteelDark));
    // Each thread line drops 2 across the shank; stopping at bottom - 2 keeps its lower end on the
    // shank.
    for (double y = top + 3; y < bottom - 2; y += 4)
        raster.drawLine({ centerX - 6, y }, { centerX + 6, y + 2 }, 1, solid(colors::SteelDark));
    if (headTop < 0)
        return;
    raster.fillRect(centerX - 11, headTop, centerX + 11, headTop + 9, horizontalGradient(centerX - 11, centerX + 11, colors::SteelLight, colors::SteelDark));
    raster.frameRect(centerX - 11, headTop, centerX + 11, headTop + 9, 1, solid(colors::Ink));
}

} // namespace

Raster drawMountSection()
{
    Raster raster(265, 201, colors::Paper);
    // The stud goes first so that the top plate covers its lower end; it shows from 6 to 34.
    drawBolt(raster, 132, 6, 48, -1);
    drawSectionRect(raster, 62, 34, 203, 50, steelSection);
    const Point rubber[] = { { 72, 50 }, { 193, 50 }, { 222, 146 }, { 43, 146 } };
    drawSectionPart(raster, rubber, rubberSection);
    // Lies wholly inside the rubber and is drawn over it, leaving 12 pixels of rubber above and 26
    // below.
    const Point core[] = { { 112, 62 }, { 153, 62 }, { 160, 120 }, { 105, 120 } };
    drawSectionPart(raster, core, steelSection);
    drawSectionRect(raster, 24, 146, 241, 162, steelSection);
    // The head's top equals the shank's bottom, 176, so these bolts point up, with their heads
    // below the base plate.
    for (double x : { 40.0, 225.0 }) {
        raster.fillRect(x - 6, 146, x + 6, 162, solid(colors::Paper));
        drawBolt(raster, x, 131, 176, 176);
    }
    // Last, and on x = 132.5 so that its one-pixel width fills a single pixel column.
    drawCentreLine(raster, 132.5, 2, 199);
    return raster;
}

Raster drawFittedMount()
{
    Raster raster(265, 201, colors::SkyLight);
    raster.fillRect(0, 0, 265, 201, verticalGradient(0, 201, colors::SkyLight, colors::Sky));
    // The lower side, from 92 to 170 at y = 58, is centred on x = 131, the axis that the mount (86
    // + 90 / 2) and the load arrow share.
    const Point bracket[] = { { 20, 18 }, { 200, 18 }, { 200, 34 }, { 170, 58 }, { 92, 58 }, { 62, 34 }, { 20, 34 } };
    raster.fillPolygon(bracket, verticalGradient(18, 58, colors::MountLight, colors::Mount));
    raster.outlinePolygon(bracket, 1.5, solid(colors::Ink));
    drawMountSymbol(raster, 86, 58, 90, 78);
    // Three bands that meet at 152 and 176 make the frame; its top, 136, is the mount's lower
    // edge, 58 + 78.
    raster.fillRect(10, 136, 255, 152, verticalGradient(136, 152, colors::SteelLight, colors::Steel));
    raster.fillRect(10, 152, 255, 176, solid(colors::SteelDark));
    raster.fillRect(10, 176, 255, 186, verticalGradient(176, 186, colors::Steel, colors::SteelDark));
    raster.frameRect(10, 136, 255, 186, 1.5, solid(colors::Ink));
    drawLoadArrow(raster, { 131, 16 }, 16, 5, colors::Load);
    // A dimension line for the mount's height: the bar and the two cross lines run between y = 58
    // and 136, and the arrowheads touch those heights with their tips.
    raster.fillRect(221, 58, 223, 136, solid(colors::Ink));
    for (double y : { 58.0, 136.0 })
        raster.fillRect(206, y - 0.5, 236, y + 0.5, solid(colors::Ink));
    const Point upper[] = { { 222, 58 }, { 217, 70 }, { 227, 70 } };
    const Point lower[] = { { 222, 136 }, { 217, 124 }, { 227, 124 } };
    raster.fillPolygon(upper, solid(colors::Ink));
    raster.fillPolygon(lower, solid(colors::Ink));
    return raster;
}

} // namespace tools
