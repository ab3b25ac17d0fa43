#pragma once
// Where an MDI main form puts its children when it tiles or cascades them: rectangles in the
// MDI client window, counted from its top-left corner, one per child in child-index order.
//
// Tiling lays the children out in about sqrt(n) columns of equal width. Horizontally the last
// child takes the bottom-right corner and the columns fill upwards from the right, the
// children left over spread over the columns still to fill; vertically the first child takes
// the top-left corner and the columns fill downwards from the left.
//
// Cascading stacks the children from the last one at (0, 0) down to the first one, each one
// step further right and down, starting again at (0, 0) when a child would leave the area.
//
// Any count and area size is taken: a negative size counts as 0, and no result overflows.

#include "toolkit/base/Rect.h"

#include <vector>

namespace skin {

std::vector<tk::Rect> tileHorizontally(int count, tk::Size area);
std::vector<tk::Rect> tileVertically(int count, tk::Size area);

// The offset between cascaded children: the skin's caption band (the top of its client
// rectangle) when a skin is in use, else the default caption height and 3. At least 1.
int cascadeStep(bool skinned, int skinClientTop, int defaultCaptionHeight);

// One child to cascade: the size it has now, and whether it keeps it (a single, unsizable
// border) instead of taking the cascade's size.
struct CascadedChild {
    tk::Size size;
    bool keepsSize { false };
};

// The cascade's rectangles; the cascade's own size is at least minimumSize.
std::vector<tk::Rect> cascade(const std::vector<CascadedChild>& children, tk::Size area, int step, tk::Size minimumSize);

} // namespace skin
