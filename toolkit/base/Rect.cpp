#include "toolkit/base/Rect.h"

#include <ostream>

namespace tk {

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
