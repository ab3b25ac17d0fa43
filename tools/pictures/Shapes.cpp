/*
 * Builds small figures out of the raster's rectangles, polygons and strokes, with the proportions
 * derived from the sizes passed in. Later fills cover earlier ones, so the order of calls within a
 * figure decides what stays visible.
 */
#include "tools/pictures/Shapes.h"

#include "tools/pictures/PictureColors.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace tools {

// The length runs from the tail to the tip and includes the head, so it must exceed 2.5 times the
// width for a shaft to remain. A width of 6 and a length of 50 give a head 15 high and 15.6 wide
// on a shaft 35 long.
void drawLoadArrow(Raster& raster, Point tip, double length, double width, tk::Color color)
{
    const double headLength = width * 2.5;
    // The extra 0.5 runs the shaft into the head, so that their smoothed edges leave no pale seam
    // between them.
    raster.fillRect(tip.x - width / 2, tip.y - length, tip.x + width / 2, tip.y - headLength + 0.5, solid(color));
    const Point head[] = { { tip.x - width * 1.3, tip.y - headLength }, { tip.x + width * 1.3, tip.y - headLength }, tip };
    raster.fillPolygon(head, solid(color));
}

void drawMountSymbol(Raster& raster, double left, double top, double width, double height)
{
    // A plate is 16% of the height but at least one pixel, so it stays visible in small symbols.
    const double plate = std::max(1.0, height * 0.16);
    const double right = left + width;
    const double bottom = top + height;
    const double inset = width * 0.18;
    raster.fillRect(left + inset, top, right - inset, top + plate, solid(colors::Steel));
    const Point rubber[] = {
        { left + inset, top + plate }, { right - inset, top + plate }, { right, bottom - plate }, { left, bottom - plate }
    };
    raster.fillPolygon(rubber, verticalGradient(top, bottom, colors::RubberLight, colors::Rubber));
    raster.fillRect(left, bottom - plate, right, bottom, solid(colors::Mount));
}

void drawTurningArrow(Raster& raster, Point center, double radius, double thickness, double fromDegrees,
    double toDegrees, tk::Color color)
{
    constexpr double degree = std::numbers::pi / 180;
    // The sine is subtracted because y grows downwards; this makes growing angles turn
    // counter-clockwise on the screen.
    const auto at = [&](double angle, double r) {
        return Point { center.x + r * std::cos(angle * degree), center.y - r * std::sin(angle * degree) };
    };
    std::vector<Point> band;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i)
        band.push_back(at(fromDegrees + (toDegrees - fromDegrees) * i / steps, radius + thickness / 2));
    // The inner edge is walked backwards, so that the 50 points enclose a band; walked forwards,
    // the outline would cross itself.
    for (int i = steps; i >= 0; --i)
        band.push_back(at(fromDegrees + (toDegrees - fromDegrees) * i / steps, radius - thickness / 2));
    raster.fillPolygon(band, solid(color));
    // The head points the way the arc runs, and its tip lies beyond toDegrees. Arc length divided
    // by radius gives radians, and dividing by `degree` turns them into degrees: thickness 10 and
    // radius 32 give 0.5 radians, about 28.6 degrees.
    const double direction = toDegrees > fromDegrees ? 1 : -1;
    const Point head[] = { at(toDegrees, radius + thickness * 1.4), at(toDegrees, radius - thickness * 1.4),
        at(toDegrees + direction * thickness * 1.6 / radius / degree, radius) };
    raster.fillPolygon(head, solid(color));
}

void drawPlus(Raster& raster, Point center, double size, double thickness, tk::Color color)
{
    raster.fillRect(center.x - size / 2, center.y - thickness / 2, center.x + size / 2, center.y + thickness / 2, solid(color));
    raster.fillRect(center.x - thickness / 2, center.y - size / 2, center.x + thickness / 2, center.y + size / 2, solid(color));
}

void drawCross(Raster& raster, Point center, double size, double thickness, tk::Color color)
{
    // The size is the side of the square whose diagonals are drawn, so each stroke is about 1.41
    // times as long.
    const double half = size / 2;
    raster.drawLine({ center.x - half, center.y - half }, { center.x + half, center.y + half }, thickness, solid(color));
    raster.drawLine({ center.x - half, center.y + half }, { center.x + half, center.y - half }, thickness, solid(color));
}

// Rows and columns must be at least 1, as both are divisors. The frame comes last, so it covers
// the ends of the rules.
void drawTable(Raster& raster, double left, double top, double right, double bottom, int rows, int columns)
{
    raster.fillRect(left, top, right, bottom, solid(colors::Paper));
    const double rowHeight = (bottom - top) / rows;
    raster.fillRect(left, top, right, top + rowHeight, solid(colors::Table));
    for (int row = 1; row < rows; ++row)
        raster.fillRect(left, top + row * rowHeight, right, top + row * rowHeight + 1, solid(colors::Steel));
    const double columnWidth = (right - left) / columns;
    for (int column = 1; column < columns; ++column)
        raster.fillRect(left + column * columnWidth, top, left + column * columnWidth + 1, bottom, solid(colors::Steel));
    raster.frameRect(left, top, right, bottom, 1, solid(colors::Ink));
}

} // namespace tools
