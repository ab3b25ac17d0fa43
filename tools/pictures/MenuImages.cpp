/*
 * Draws the small images in two kinds that need different grounds. Strip images lie on the
 * transparent colour with hard edges and are joined side by side into one bitmap; popup menu
 * images lie on an opaque tile. The shapes are placed by hand for a 16-pixel square.
 */
#include "tools/pictures/Pictures.h"

#include "tools/pictures/PictureColors.h"
#include "tools/pictures/Shapes.h"

namespace tools {

namespace {

// Sets the size of the tiles and strip cells only. The shapes' coordinates are literals, so
// changing this does not scale them.
constexpr int Size = 16;

// An opaque rounded tile: menus show item bitmaps as they are, with no transparent colour.
Raster menuTile()
{
    Raster raster(Size, Size, colors::SteelLight);
    raster.fillRect(0, 0, Size, Size, verticalGradient(0, Size, colors::Paper, colors::SteelLight));
    raster.frameRect(0, 0, Size, Size, 1, solid(colors::Steel));
    return raster;
}

// With smoothing off no edge is mixed with the transparent colour, which would leave pixels that
// no longer match it.
Raster stripImage()
{
    Raster raster(Size, Size, colors::Transparent);
    raster.setSmooth(false);
    return raster;
}

// The frame is drawn last, over the sky's outer pixels; the hill ends at y = 13, where the frame's
// lower side begins.
void drawPicture(Raster& raster)
{
    raster.fillRect(1, 2, 15, 14, solid(colors::Sky));
    const Point hill[] = { { 2, 13 }, { 7, 7 }, { 11, 11 }, { 14, 8 }, { 14, 13 } };
    raster.fillPolygon(hill, solid(colors::Plus));
    raster.fillEllipse(5, 5, 2, 2, solid(tk::rgb(250, 200, 0)));
    raster.frameRect(1, 2, 15, 14, 1, solid(colors::Ink));
}

// The cut from (10, 1) to (13, 4) is the page's missing corner. The text lines start at y = 6,
// below it, one pixel high with one pixel between.
void drawDocument(Raster& raster)
{
    const Point page[] = { { 3, 1 }, { 10, 1 }, { 13, 4 }, { 13, 15 }, { 3, 15 } };
    raster.fillPolygon(page, solid(colors::Paper));
    raster.outlinePolygon(page, 1, solid(colors::Ink));
    for (double y : { 6.0, 8.0, 10.0, 12.0 })
        raster.fillRect(5, y, 12, y + 1, solid(colors::Table));
}

// The letter i: a dot on rows 3 and 4, row 5 left blue, and a stem on rows 6 to 12.
void drawInformation(Raster& raster)
{
    raster.fillEllipse(8, 8, 7, 7, solid(colors::Table));
    raster.fillRect(7, 3, 9, 5, solid(colors::Paper));
    raster.fillRect(7, 6, 9, 13, solid(colors::Paper));
}

void drawCalculator(Raster& raster)
{
    raster.fillRect(3, 1, 13, 15, solid(colors::Steel));
    raster.frameRect(3, 1, 13, 15, 1, solid(colors::Ink));
    raster.fillRect(5, 3, 11, 6, solid(tk::rgb(170, 200, 150)));
    // The keys span x = 5 to 11, the width of the display above them.
    for (double y : { 8.0, 11.0 })
        for (double x : { 5.0, 9.0 })
            raster.fillRect(x, y, x + 2, y + 2, solid(colors::SteelDark));
}

} // namespace

Raster drawImageStrip()
{
    // The 5 must match the number of images in the loop below: place() drops pixels outside the
    // strip, so a sixth image would vanish without an error.
    Raster strip(Size * 5, Size, colors::Transparent);
    // Each image gets a raster of its own, so a shape that runs past its 16 pixels is cut off
    // there and cannot reach its neighbour.
    Raster mount = stripImage();
    drawMountSymbol(mount, 1, 3, 14, 11);
    Raster calculator = stripImage();
    drawCalculator(calculator);
    Raster information = stripImage();
    drawInformation(information);
    Raster picture = stripImage();
    drawPicture(picture);
    Raster document = stripImage();
    drawDocument(document);
    int left = 0;
    // The order here fixes each image's position, at x = 0, 16, 32, 48 and 64; swapping two
    // changes what users of the strip see at those positions.
    for (const Raster* image : { &mount, &calculator, &information, &picture, &document }) {
        strip.place(*image, left, 0);
        left += Size;
    }
    return strip;
}

Raster drawMenuImage(MenuImage image)
{
    Raster raster = menuTile();
    // A value without a case would give the bare tile.
    switch (image) {
    case MenuImage::Animation: drawTurningArrow(raster, { 8, 8 }, 4.5, 2, 210, -60, colors::Table); break;
    case MenuImage::AnimationOn: {
        const Point play[] = { { 5, 3 }, { 13, 8 }, { 5, 13 } };
        raster.fillPolygon(play, solid(colors::Plus));
        break;
    }
    case MenuImage::AnimationOff: raster.fillRect(4, 4, 12, 12, solid(colors::Cross)); break;
    case MenuImage::Colors:
        // The centres are less than two radii apart, so the circles overlap and the later ones lie
        // on top.
        raster.fillEllipse(6, 6, 3, 3, solid(tk::rgb(230, 30, 30)));
        raster.fillEllipse(10.5, 6.5, 3, 3, solid(tk::rgb(30, 170, 30)));
        raster.fillEllipse(8, 10.5, 3, 3, solid(tk::rgb(30, 60, 220)));
        break;
    case MenuImage::InputTable: drawTable(raster, 2, 3, 14, 13, 3, 3); break;
    case MenuImage::Results:
        drawLoadArrow(raster, { 5, 13 }, 10, 2, colors::Load);
        drawLoadArrow(raster, { 11, 13 }, 10, 2, colors::Load);
        break;
    case MenuImage::Inputs: drawMountSymbol(raster, 3, 4, 10, 9); break;
    }
    return raster;
}

} // namespace tools
