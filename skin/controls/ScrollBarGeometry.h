#pragma once
// The scroll bar's arithmetic: the clamp of its position, the page sizes it takes, where its
// buttons, track and thumb lie in the default look and in a skin's, and the position a
// dragged thumb stands for. Portable. Range arithmetic runs in 64 bits and is clamped, and
// every rectangle stays inside the control.

#include "toolkit/base/Rect.h"

namespace skin {

enum class ScrollBarKind { Horizontal, Vertical };

struct ScrollRange {
    int minValue = 0;
    int maxValue = 100;
    int position = 0;
    // The visible part of the range; 0 gives a thumb of fixed size.
    int pageSize = 0;
};

// Below min gives min; above the last position (max - pageSize + 1 with a page size, else
// max) gives that.
int clampScrollPosition(const ScrollRange& range, int value);
// A page size is taken when it is not negative and the range holds it from the position.
bool pageSizeAccepted(const ScrollRange& range, int pageSize);

struct ScrollBarRects {
    tk::Rect thumb;
    tk::Rect increment; // right or bottom button
    tk::Rect decrement; // left or top button
    tk::Rect track;
    int offset1 = 0;    // first and last position of the thumb's centre
    int offset2 = 0;
    int thumbOffset = 0; // the thumb's centre minus offset1
};

// The default look: 16-px buttons inside a 1-px border. In both-bars mode a horizontal bar
// leaves its right bothMarkerWidth pixels free.
ScrollBarRects defaultScrollBarRects(ScrollBarKind kind, int width, int height, const ScrollRange& range,
    int bothMarkerWidth = 0);

// What the layout takes from a skin section, in section coordinates.
struct ScrollBarSkin {
    tk::Rect skinRect;
    tk::Point rightTop;   // buttons right of rightTop.x move with the width
    tk::Point leftBottom; // buttons below leftBottom.y move with the height
    tk::Rect trackArea;
    tk::Rect upButton;
    tk::Rect downButton;
    tk::Size thumb;
    int thumbMinSize = 0;
    int thumbMinPageSize = 0;
};

ScrollBarRects skinScrollBarRects(ScrollBarKind kind, int width, int height, const ScrollRange& range,
    const ScrollBarSkin& skin);

// The position for the thumb's centre at thumbOffset past offset1 (dragging).
int positionForThumbOffset(const ScrollRange& range, const ScrollBarRects& rects, int thumbOffset);

} // namespace skin
