/*
 * Draws filled shapes into a 24-bit pixel buffer. Rectangles, ellipses and polygons each hand
 * fill() a bounding box and an inside test; lines become four-sided polygons, and outlines and
 * frames are made of lines and rectangles. fill() measures how much of each pixel the shape
 * covers, asks the paint for one colour at the pixel's centre and lets blend() mix it in. Blending
 * works on what is already there, so later shapes lie over earlier ones.
 */
#include "tools/pictures/Raster.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

// Sixteen samples a pixel when smoothing is on, so an edge has 16 steps of coverage above zero.
constexpr int SamplesPerAxis = 4;

int channel(double from, double to, double amount)
{
    return static_cast<int>(std::lround(from + (to - from) * amount));
}

} // namespace

tk::Color mix(tk::Color from, tk::Color to, double amount)
{
    // The clamp lets gradients hold their end colours outside their range, and keeps each channel
    // between its two ends so that the casts to a byte fit.
    amount = std::clamp(amount, 0.0, 1.0);
    return tk::rgb(static_cast<std::uint8_t>(channel(tk::redOf(from), tk::redOf(to), amount)),
        static_cast<std::uint8_t>(channel(tk::greenOf(from), tk::greenOf(to), amount)),
        static_cast<std::uint8_t>(channel(tk::blueOf(from), tk::blueOf(to), amount)));
}

Paint solid(tk::Color color)
{
    return [color](double, double) { return color; };
}

// The two ends must differ, as their distance is the divisor. From 0 to 190, y = 95 gives the even
// mix, and any y past 190 gives `to`.
Paint verticalGradient(double top, double bottom, tk::Color from, tk::Color to)
{
    return [=](double, double y) { return mix(from, to, (y - top) / (bottom - top)); };
}

Paint horizontalGradient(double left, double right, tk::Color from, tk::Color to)
{
    return [=](double x, double) { return mix(from, to, (x - left) / (right - left)); };
}

Paint hatching(tk::Color ground, tk::Color line, double spacing)
{
    return [=](double x, double y) {
        // Points with the same x + y lie on one diagonal. fmod keeps the sign of the sum, so a
        // negative phase is moved up by one spacing. fill() asks at pixel centres, where x + y is
        // whole: with a spacing of 7, phases 0 and 1 are line and 2 to 6 are ground.
        const double phase = std::fmod(x + y, spacing);
        return (phase < 0 ? phase + spacing : phase) < 1.2 ? line : ground;
    };
}

Raster::Raster(int width, int height, tk::Color background)
    : m_pixels(width, height, tk::PixelFormat::Bit24)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            m_pixels.setPixel(x, y, background);
}

void Raster::fill(double left, double top, double right, double bottom,
    const std::function<bool(double, double)>& inside, const Paint& paint)
{
    // Rounding outwards takes in pixels the shape only touches. Clamping to the picture lets
    // shapes run over its edges, and one wholly outside leaves the loops empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(width(), static_cast<int>(std::ceil(right)));
    const int y1 = std::min(height(), static_cast<int>(std::ceil(bottom)));
    const int samples = m_smooth ? SamplesPerAxis : 1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int covered = 0;
            // Samples sit in the middle of equal cells: at 0.125, 0.375, 0.625 and 0.875 with four
            // to an axis, or at the pixel's centre with one.
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    covered += inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples) ? 1 : 0;
            // Untouched pixels are not written at all. Coverage is scaled to 255: 8 of 16 samples
            // give 127, and all 16 give exactly 255.
            if (covered > 0)
                blend(x, y, paint(x + 0.5, y + 0.5), covered * 255 / (samples * samples));
        }
}

void Raster::blend(int x, int y, tk::Color color, int coverage)
{
    // Full coverage stores the colour itself, which keeps solid areas exact.
    m_pixels.setPixel(x, y, coverage >= 255 ? color : mix(m_pixels.pixel(x, y), color, coverage / 255.0));
}

void Raster::fillRect(double left, double top, double right, double bottom, const Paint& paint)
{
    // Left and top belong to the rectangle, right and bottom do not, so two rectangles that share
    // an edge never both claim a sample.
    fill(left, top, right, bottom,
        [=](double x, double y) { return x >= left && x < right && y >= top && y < bottom; }, paint);
}

void Raster::fillEllipse(double centerX, double centerY, double radiusX, double radiusY, const Paint& paint)
{
    fill(centerX - radiusX, centerY - radiusY, centerX + radiusX, centerY + radiusY,
        [=](double x, double y) {
            const double dx = (x - centerX) / radiusX;
            const double dy = (y - centerY) / radiusY;
            return dx * dx + dy * dy <= 1.0;
        },
        paint);
}

void Raster::fillPolygon(std::span<const Point> points, const Paint& paint)
{
    if (points.size() < 3)
        return;
    double left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (const Point& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // The lambda's span only points at the caller's array, which is enough because fill() is done
    // with it before returning.
    fill(left, top, right, bottom,
        [points](double x, double y) {
            bool inside = false;
            // Even-odd rule: each edge crossed to the right of the sample flips the answer. j
            // trails i and starts at the last point, which closes the outline. An edge counts only
            // when its ends lie on different sides of y, so level edges are skipped and b.y - a.y
            // is not zero in the division.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside;
        },
        paint);
}

void Raster::drawLine(Point from, Point to, double width, const Paint& paint)
{
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // Without a length there is no direction, and the divisions below would be by zero.
    if (length == 0)
        return;
    // Half the width, at right angles to the line: from (0, 0) to (10, 0) with width 2 this is (0,
    // 1), and the quad runs from y = -1 to 1. The ends are cut square at the two points.
    const double nx = -(to.y - from.y) / length * width / 2;
    const double ny = (to.x - from.x) / length * width / 2;
    const Point quad[] = {
        { from.x + nx, from.y + ny }, { to.x + nx, to.y + ny }, { to.x - nx, to.y - ny }, { from.x - nx, from.y - ny }
    };
    fillPolygon(quad, paint);
}

void Raster::outlinePolygon(std::span<const Point> points, double width, const Paint& paint)
{
    // Starts with the closing edge, from the last point to the first. With no points, j wraps
    // round but the loop does not run.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        drawLine(points[j], points[i], width, paint);
}

void Raster::frameRect(double left, double top, double right, double bottom, double width, const Paint& paint)
{
    // The upper and lower bars take the corners and the sides fit between them. Overlapping bars
    // would blend a partly covered corner pixel twice when the width is 1.5.
    fillRect(left, top, right, top + width, paint);
    fillRect(left, bottom - width, right, bottom, paint);
    fillRect(left, top + width, left + width, bottom - width, paint);
    fillRect(right - width, top + width, right, bottom - width, paint);
}

void Raster::place(const Raster& other, int left, int top)
{
    // Copies pixels as they are, the transparent colour included, and skips those that fall
    // outside this picture.
    for (int y = 0; y < other.height(); ++y)
        for (int x = 0; x < other.width(); ++x)
            if (left + x >= 0 && left + x < width() && top + y >= 0 && top + y < height())
                m_pixels.setPixel(left + x, top + y, other.m_pixels.pixel(x, y));
}

} // namespace tools
