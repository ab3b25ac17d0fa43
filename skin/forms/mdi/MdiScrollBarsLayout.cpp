/*
 * Pure arithmetic behind the MDI scroll bars: the children's joint extent, which bars it calls
 * for, and each bar's range. Sums are done in 64 bits and saturated at the end, so extreme
 * coordinates cannot overflow.
 */
#include "skin/forms/mdi/MdiScrollBarsLayout.h"

#include "skin/graphics/SaturatedInt.h"

#include <algorithm>
#include <cstdint>

namespace skin {

namespace {

bool reachesOut(int low, int high, std::int64_t extent) { return low < 0 || high > extent; }

} // namespace

ChildrenExtent childrenExtent(std::span<const tk::Rect> children)
{
    ChildrenExtent extent;
    for (const tk::Rect& child : children) {
        extent.minLeft = std::min(extent.minLeft, child.left);
        extent.minTop = std::min(extent.minTop, child.top);
        extent.maxRight = std::max(extent.maxRight, child.right);
        extent.maxBottom = std::max(extent.maxBottom, child.bottom);
    }
    return extent;
}

MdiScrollNeeds mdiScrollNeeds(const ChildrenExtent& extent, tk::Size area, int verticalBarWidth, int horizontalBarHeight)
{
    MdiScrollNeeds needs { reachesOut(extent.minLeft, extent.maxRight, area.width),
        reachesOut(extent.minTop, extent.maxBottom, area.height) };
    // One bar narrows the room for the other: in an 800 by 600 area with bars of 17, children
    // reaching 790 across and 650 down need the vertical bar, and as 790 exceeds 783, the
    // horizontal one too.
    if (needs.vertical && !needs.horizontal)
        needs.horizontal = reachesOut(extent.minLeft, extent.maxRight, std::int64_t(area.width) - verticalBarWidth);
    if (needs.horizontal && !needs.vertical)
        needs.vertical = reachesOut(extent.minTop, extent.maxBottom, std::int64_t(area.height) - horizontalBarHeight);
    return needs;
}

MdiScrollRange mdiScrollRange(int low, int high, int areaExtent, int otherBar)
{
    // With low -50, high 900, area 800 and other bar 17, the position is 50, the maximum 949 and
    // the page 783.
    const std::int64_t position = low < 0 ? -std::int64_t(low) : 0;
    const std::int64_t reach = std::max(high, areaExtent);
    return { saturatedInt(reach + position - 1), saturatedInt(std::max<std::int64_t>(std::int64_t(areaExtent) - otherBar, 0)),
        saturatedInt(position) };
}

} // namespace skin
