#pragma once
// Drawing into a 24-bit pixel buffer without a device: filled rectangles, ellipses,
// polygons and thick lines, with solid colours or a paint that chooses the colour per
// point (gradients, hatching). Edges are smoothed by 4 x 4 samples per pixel unless
// smoothing is off, which glyphs need so that their transparent colour stays exact.
// The results depend on nothing but the calls, so a picture is the same on every run.

#include "toolkit/graphics/PixelBuffer.h"

#include <functional>
#include <span>

namespace tools {

struct Point {
    double x { 0 };
    double y { 0 };
};

// The colour at a point of the picture.
using Paint = std::function<tk::Color(double x, double y)>;

class Raster {
public:
    Raster(int width, int height, tk::Color background);

    int width() const { return m_pixels.width(); }
    int height() const { return m_pixels.height(); }
    const tk::PixelBuffer& pixels() const { return m_pixels; }

    bool smooth() const { return m_smooth; }
    void setSmooth(bool smooth) { m_smooth = smooth; }

    void fillRect(double left, double top, double right, double bottom, const Paint& paint);
    void fillEllipse(double centerX, double centerY, double radiusX, double radiusY, const Paint& paint);
    // Even-odd rule, so a polygon may cross itself.
    void fillPolygon(std::span<const Point> points, const Paint& paint);
    // A straight stroke of the given width with square ends.
    void drawLine(Point from, Point to, double width, const Paint& paint);
    // The edges of a closed polygon as strokes of the given width.
    void outlinePolygon(std::span<const Point> points, double width, const Paint& paint);
    // The outline of a rectangle, the stroke lying inside it.
    void frameRect(double left, double top, double right, double bottom, double width, const Paint& paint);
    // Takes another picture's pixels with their top left at (left, top).
    void place(const Raster& other, int left, int top);

private:
    // Paints where `inside` holds, within the bounds, covering edge pixels partly.
    void fill(double left, double top, double right, double bottom, const std::function<bool(double, double)>& inside,
        const Paint& paint);
    void blend(int x, int y, tk::Color color, int coverage);

    tk::PixelBuffer m_pixels;
    bool m_smooth { true };
};

// A paint of one colour.
Paint solid(tk::Color color);
// A colour that changes evenly from `from` at y = top to `to` at y = bottom.
Paint verticalGradient(double top, double bottom, tk::Color from, tk::Color to);
Paint horizontalGradient(double left, double right, tk::Color from, tk::Color to);
// Diagonal lines of `line` on `ground`, `spacing` pixels apart, as sections are drawn.
Paint hatching(tk::Color ground, tk::Color line, double spacing);
// The colour between `from` (at 0) and `to` (at 1).
tk::Color mix(tk::Color from, tk::Color to, double amount);

} // namespace tools
