/*
 * Draws the button pictures as a base object with, for the mount and input-set buttons, a mark on
 * top. Each drawing starts from the same blank glyph, which is filled with the transparent colour
 * and has smoothing off, so a pixel is either painted in full or left transparent. The mark is
 * drawn last because it overlaps the object.
 */
#include "tools/pictures/Pictures.h"

#include "tools/pictures/PictureColors.h"
#include "tools/pictures/Shapes.h"

namespace tools {

namespace {

// Glyphs keep hard edges: a smoothed edge would blend into the transparent colour and
// show as a coloured fringe on the button.
Raster glyph(int size)
{
    Raster raster(size, size, colors::Transparent);
    raster.setSmooth(false);
    return raster;
}

// A database drawn as a stack of discs.
void drawDatabase(Raster& raster, double left, double top, double width, double height, int discs)
{
    // The discs share the height left after one rim, half of it above the top lid's centre and
    // half below the lowest edge. For the connect glyph, 34 wide and 50 high with 3 discs, the rim
    // is 6.12 and a disc (50 - 6.12) / 3 = 14.63.
    const double rim = width * 0.18;
    const double discHeight = (height - rim) / discs;
    const double centerX = left + width / 2;
    // From the bottom up: the lower ellipse of each disc falls exactly on the lid of the disc
    // beneath and covers it. Only the top lid, i = 0, stays in view, so it alone is light.
    for (int i = discs - 1; i >= 0; --i) {
        const double discTop = top + rim / 2 + i * discHeight;
        raster.fillEllipse(centerX, discTop + discHeight, width / 2, rim / 2, solid(colors::EngineDark));
        raster.fillRect(left, discTop, left + width, discTop + discHeight, horizontalGradient(left, left + width, colors::EngineLight, colors::EngineDark));
        raster.fillEllipse(centerX, discTop, width / 2, rim / 2, solid(i == 0 ? colors::SteelLight : colors::EngineDark));
    }
}

// The mark in the top or bottom right corner that says what a button does to its object.
void drawMark(Raster& raster, GlyphMark mark, Point at)
{
    // There is no default, so a new GlyphMark draws no mark until it gets a case here.
    switch (mark) {
    case GlyphMark::Add: drawPlus(raster, at, 14, 4, colors::Plus); break;
    case GlyphMark::Delete: drawCross(raster, at, 11, 3.5, colors::Cross); break;
    case GlyphMark::Redraw: drawTurningArrow(raster, at, 6, 3, 200, -80, colors::Plus); break;
    }
}

} // namespace

Raster drawConnectGlyph()
{
    Raster raster = glyph(64);
    drawDatabase(raster, 8, 6, 34, 50, 3);
    // A rectangle turned by 45 degrees, drawn over the database's right edge. The two prongs start
    // just inside its upper right side, and the cable leaves from the middle of the opposite side,
    // (41, 45).
    const Point plug[] = { { 36, 40 }, { 48, 28 }, { 58, 38 }, { 46, 50 } };
    raster.fillPolygon(plug, solid(colors::Plus));
    raster.drawLine({ 52, 33 }, { 60, 25 }, 3, solid(colors::Steel));
    raster.drawLine({ 56, 37 }, { 63, 30 }, 3, solid(colors::Steel));
    raster.drawLine({ 41, 45 }, { 30, 56 }, 4, solid(colors::Ink));
    return raster;
}

Raster drawMountGlyph(GlyphMark mark)
{
    Raster raster = glyph(32);
    drawMountSymbol(raster, 2, 10, 22, 18);
    drawMark(raster, mark, { 24, 8 });
    return raster;
}

Raster drawInputSetGlyph(GlyphMark mark)
{
    Raster raster = glyph(32);
    drawTable(raster, 2, 4, 26, 26, 4, 3);
    drawMark(raster, mark, { 23, 22.5 });
    return raster;
}

Raster drawSaveInputSetGlyph()
{
    Raster raster = glyph(32);
    // A diskette: the body, its shutter with a slot, and a ruled label. The frame comes last, over
    // the label's bottom row.
    raster.fillRect(3, 3, 29, 29, solid(colors::Table));
    raster.fillRect(8, 3, 24, 12, solid(colors::SteelLight));
    raster.fillRect(19, 5, 22, 10, solid(colors::Table));
    raster.fillRect(7, 16, 25, 29, solid(colors::Paper));
    for (double y : { 19.0, 22.0, 25.0 })
        raster.fillRect(9, y, 23, y + 1, solid(colors::Steel));
    raster.frameRect(3, 3, 29, 29, 1, solid(colors::Ink));
    return raster;
}

Raster drawCalculateGlyph()
{
    Raster raster = glyph(32);
    raster.fillRect(6, 2, 26, 30, verticalGradient(2, 30, colors::SteelLight, colors::Steel));
    raster.frameRect(6, 2, 26, 30, 1, solid(colors::Ink));
    raster.fillRect(9, 5, 23, 11, solid(tk::rgb(170, 200, 150)));
    // Keys of 4 x 3 at steps of 5 and 4 leave one-pixel gaps. The three columns run from 9 to 23,
    // as wide as the display above, and the bottom right key is red.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            const double x = 9 + column * 5;
            const double y = 14 + row * 4;
            raster.fillRect(x, y, x + 4, y + 3, solid(row == 3 && column == 2 ? colors::Load : colors::SteelDark));
        }
    return raster;
}

} // namespace tools
