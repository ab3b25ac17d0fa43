#pragma once
// Integer points, sizes and rectangles in pixels, shared by the drawing code, the controls
// and the portable layout helpers.

#include <cstdint>
#include <iosfwd>

namespace tk {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// A rectangle with exclusive right and bottom edges, as GDI takes it.
//
// Its arithmetic is safe near the ends of the int range, since rectangles read from files
// (skins, layouts) may hold any sides: extents are taken in 64 bits, and a side that would
// leave the int range stops at its end.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // The rectangle of the given size with its top-left corner at (left, top).
    static Rect sized(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    // The extents of a rectangle whose sides may lie anywhere in the int range.
    std::int64_t wideWidth() const { return std::int64_t(right) - left; }
    std::int64_t wideHeight() const { return std::int64_t(bottom) - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(Point point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    // Moved by (dx, dy).
    Rect translated(std::int64_t dx, std::int64_t dy) const;
    // Grown by dx at the left and the right and by dy at the top and the bottom; shrunk when
    // they are negative.
    Rect inflated(std::int64_t dx, std::int64_t dy) const;
    // The part that lies in both, or the empty rectangle (all zero) when they do not overlap.
    Rect intersected(const Rect& other) const;
    // Each side held within bounds, and right and bottom never before left and top: a
    // rectangle that reaches out of bounds is cut at their edges, one wholly outside becomes
    // an empty one on the nearest edge.
    Rect clampedTo(const Rect& bounds) const;

    bool operator==(const Rect&) const = default;
};

// "(x, y)", "(width x height)" and "(left, top)-(right, bottom)", so that a failed comparison
// shows both values.
std::ostream& operator<<(std::ostream& stream, const Point& point);
std::ostream& operator<<(std::ostream& stream, const Size& size);
std::ostream& operator<<(std::ostream& stream, const Rect& rect);

} // namespace tk
