#pragma once
// Figures that several pictures share: the load arrow, the mount, the turning arrow, the
// plus and cross marks and a small table.

#include "tools/pictures/Raster.h"

namespace tools {

// A downward arrow whose tip is at `tip`: a shaft of `width` and a head twice as wide.
void drawLoadArrow(Raster& raster, Point tip, double length, double width, tk::Color color);
// A rubber mount seen from the side: a steel plate, the rubber body narrowing upwards and
// a base plate, filling the rectangle.
void drawMountSymbol(Raster& raster, double left, double top, double width, double height);
// A thick circular arc between two angles (degrees, counter-clockwise from the right,
// y pointing down), with an arrow head at its end.
void drawTurningArrow(Raster& raster, Point center, double radius, double thickness, double fromDegrees,
    double toDegrees, tk::Color color);
void drawPlus(Raster& raster, Point center, double size, double thickness, tk::Color color);
void drawCross(Raster& raster, Point center, double size, double thickness, tk::Color color);
// A table with a coloured title row and ruled cells.
void drawTable(Raster& raster, double left, double top, double right, double bottom, int rows, int columns);

} // namespace tools
