#pragma once
// The arithmetic of the two scroll bars over an MDI area: which bars the MDI children need,
// and each bar's range, page and position. Portable: the caller gives the children's bounds
// in the MDI client window's coordinates and the area's size.

#include "toolkit/base/Rect.h"

#include <span>

namespace skin {

// The smallest left and top and the largest right and bottom edge of the children; without
// children the edges lie far on the other side, so that no bar is needed.
struct ChildrenExtent {
    int minLeft = 100000;
    int minTop = 100000;
    int maxRight = -100000;
    int maxBottom = -100000;

    bool operator==(const ChildrenExtent&) const = default;
};

ChildrenExtent childrenExtent(std::span<const tk::Rect> children);

struct MdiScrollNeeds {
    bool horizontal = false;
    bool vertical = false;

    bool operator==(const MdiScrollNeeds&) const = default;
};

// A child reaching out of the area on either side of an axis needs that axis's bar; a bar
// taken by one axis narrows the area for the other (the vertical bar by its width, the
// horizontal one by its height).
MdiScrollNeeds mdiScrollNeeds(const ChildrenExtent& extent, tk::Size area, int verticalBarWidth, int horizontalBarHeight);

// A bar's values along one axis: from 0 to maxValue, a page of pageSize, at position.
struct MdiScrollRange {
    int maxValue = 0;
    int pageSize = 0;
    int position = 0;

    bool operator==(const MdiScrollRange&) const = default;
};

// The range of a bar whose children's edges along its axis are low and high, over an area of
// the given extent, less otherBar (the other bar's thickness while it shows) for the page: the
// overhang before 0 is the position, and the range reaches the far edge, at least the area's.
MdiScrollRange mdiScrollRange(int low, int high, int areaExtent, int otherBar);

} // namespace skin
