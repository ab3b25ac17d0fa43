/*
 * Computes tiled and cascaded rectangles from counts and sizes alone, without touching a window.
 * Both tilings start from the whole square root of the count and work out the row height again for
 * each new column, so that leftover children share the remaining columns. The cascade first
 * settles one common size and then places the children a step apart. Sums and products are taken
 * in 64 bits.
 */
#include "skin/forms/mdi/MdiArrange.h"

#include "skin/graphics/SaturatedInt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skin {

namespace {

using Wide = std::int64_t;

// The whole square root of n (n >= 0), exact for every count.
Wide wholeSquareRoot(Wide n)
{
    // The floating-point root can be off for large n, so the two loops correct it downwards or
    // upwards.
    Wide root = static_cast<Wide>(std::sqrt(static_cast<double>(n)));
    while (root * root > n)
        --root;
    while ((root + 1) * (root + 1) <= n)
        ++root;
    return root;
}

// n divided by d, plus 1 when d does not divide it.
Wide ceilDiv(Wide n, Wide d) { return n / d + (n % d != 0 ? 1 : 0); }

} // namespace

// Five children in 600 x 400 make two columns 300 wide: children 5, 4 and 3 stand 133 high on the
// right, then 2 and 1 stand 200 high on the left.
std::vector<tk::Rect> tileHorizontally(int count, tk::Size area)
{
    const Wide n = std::max(count, 0);
    const Wide columns = wholeSquareRoot(n);
    if (columns < 1)
        return {};
    std::vector<tk::Rect> bounds(static_cast<size_t>(n));
    const Wide width = std::max(area.width, 0);
    const Wide height = std::max(area.height, 0);
    const Wide columnWidth = width / columns;
    Wide rowHeight = height / ceilDiv(n, columns);
    Wide x = width;
    Wide y = height;
    Wide columnsLeft = columns;
    for (Wide i = n; i >= 1; --i) {
        bounds[static_cast<size_t>(i - 1)]
            = tk::Rect::sized(std::max<Wide>(0, x - columnWidth), std::max<Wide>(0, y - rowHeight), columnWidth, rowHeight);
        y -= rowHeight;
        if (y - rowHeight < 0) {
            y = height;
            x -= columnWidth;
            // Both lower limits of 1 matter after the last column, when no column or child is left
            // and the divisions would be by 0.
            columnsLeft = std::max<Wide>(columnsLeft - 1, 1);
            rowHeight = height / std::max<Wide>(ceilDiv(i - 1, columnsLeft), 1);
        }
    }
    return bounds;
}

// Five children in 600 x 400 put 1 and 2 on the left, 200 high, and 3, 4 and 5 on the right, 133
// high.
std::vector<tk::Rect> tileVertically(int count, tk::Size area)
{
    const Wide n = std::max(count, 0);
    const Wide rows = wholeSquareRoot(n);
    if (rows < 1)
        return {};
    std::vector<tk::Rect> bounds(static_cast<size_t>(n));
    const Wide width = std::max(area.width, 0);
    const Wide height = std::max(area.height, 0);
    const Wide columnWidth = width / (n / rows);
    Wide rowHeight = height / rows;
    Wide x = 0;
    Wide y = 0;
    Wide columnsLeft = n / rows;
    for (Wide i = 1; i <= n; ++i) {
        bounds[static_cast<size_t>(i - 1)] = tk::Rect::sized(x, y, columnWidth, rowHeight);
        y += rowHeight;
        if (y + rowHeight > height) {
            y = 0;
            x += columnWidth;
            columnsLeft = std::max<Wide>(columnsLeft - 1, 1);
            // Rounding down leaves extra children to the later columns: eleven children normally
            // fill columns of 3, 4 and 4.
            rowHeight = height / std::max<Wide>((n - i) / columnsLeft, 1);
        }
    }
    return bounds;
}

int cascadeStep(bool skinned, int skinClientTop, int defaultCaptionHeight)
{
    // A skin whose client area starts at the frame's top would stack every child in one place.
    return std::max(1, saturatedInt(skinned ? Wide(skinClientTop) : Wide(defaultCaptionHeight) + 3));
}

std::vector<tk::Rect> cascade(const std::vector<CascadedChild>& children, tk::Size area, int step, tk::Size minimumSize)
{
    const Wide width = std::max(area.width, 0);
    const Wide height = std::max(area.height, 0);
    const Wide offset = std::max(step, 1);
    const Wide count = static_cast<Wide>(children.size());
    // A fifth of the area (less its nearest whole 80 percent) in steps, but no more steps than
    // the children need.
    Wide steps = (width - (4 * width + 2) / 5) / offset;
    if (steps > count)
        steps = std::max<Wide>(count - 1, 0);
    // Three children in 1000 x 700 with a step of 25 allow 200 / 25 = 8 steps, cut to 2. The size
    // is then 950 x 650, and the first child, at (50, 50), just reaches the area's edges.
    const Wide cascadeWidth = std::max<Wide>(width - offset * steps, minimumSize.width);
    const Wide cascadeHeight = std::max<Wide>(height - offset * steps, minimumSize.height);
    std::vector<tk::Rect> bounds(children.size());
    Wide position = 0;
    for (Wide i = count - 1; i >= 0; --i) {
        const CascadedChild& child = children[static_cast<size_t>(i)];
        const Wide childWidth = child.keepsSize ? child.size.width : cascadeWidth;
        const Wide childHeight = child.keepsSize ? child.size.height : cascadeHeight;
        // A child larger than the area lies at the corner and reaches out of it.
        if (position + childWidth > width || position + childHeight > height)
            position = 0;
        bounds[static_cast<size_t>(i)] = tk::Rect::sized(position, position, childWidth, childHeight);
        position += offset;
    }
    return bounds;
}

} // namespace skin
