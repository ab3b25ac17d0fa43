#include "toolkit/base/Rect.h"

#include <algorithm>
#include <limits>
#include <ostream>

namespace tk {

namespace {

// value held within the int range.
int held(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A term of a sum with an int, cut to a range that the 64-bit sum cannot overflow and that
// still takes any int side to either end of the int range; it can be negated.
std::int64_t term(std::int64_t value)
{
    constexpr std::int64_t limit = std::int64_t(1) << 33;
    return std::clamp(value, -limit, limit);
}

// side + delta, held within the int range.
int plus(int side, std::int64_t delta)
{
    return held(side + term(delta));
}

} // namespace

Rect Rect::sized(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
{
    return { held(term(left)), held(term(top)), held(term(left) + term(width)), held(term(top) + term(height)) };
}

Rect Rect::translated(std::int64_t dx, std::int64_t dy) const
{
    return { plus(left, dx), plus(top, dy), plus(right, dx), plus(bottom, dy) };
}

Rect Rect::inflated(std::int64_t dx, std::int64_t dy) const
{
    return { plus(left, -term(dx)), plus(top, -term(dy)), plus(right, dx), plus(bottom, dy) };
}

Rect Rect::intersected(const Rect& other) const
{
    const Rect common { std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
        std::min(bottom, other.bottom) };
    return common.isEmpty() ? Rect {} : common;
}

Rect Rect::clampedTo(const Rect& bounds) const
{
    const int boundsRight = std::max(bounds.right, bounds.left);
    const int boundsBottom = std::max(bounds.bottom, bounds.top);
    Rect result;
    result.left = std::clamp(left, bounds.left, boundsRight);
    result.top = std::clamp(top, bounds.top, boundsBottom);
    result.right = std::clamp(right, result.left, boundsRight);
    result.bottom = std::clamp(bottom, result.top, boundsBottom);
    return result;
}

std::ostream& operator<<(std::ostream& stream, const Point& point)
{
    return stream << '(' << point.x << ", " << point.y << ')';
}

std::ostream& operator<<(std::ostream& stream, const Size& size)
{
    return stream << '(' << size.width << " x " << size.height << ')';
}

std::ostream& operator<<(std::ostream& stream, const Rect& rect)
{
    return stream << '(' << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom << ')';
}

} // namespace tk
