#include "skin/controls/SelectableWalk.h"

#include <algorithm>

namespace skin {

int walkToSelectable(int count, int from, bool forward, WalkWrap wrap, const std::function<bool(int)>& selectable)
{
    if (count <= 0)
        return -1;
    const int step = forward ? 1 : -1;
    int start = forward ? from + 1 : std::min(from, count) - 1;
    const bool atEnd = forward ? start >= count : start < 0;
    if (atEnd && wrap != WalkWrap::None)
        start = forward ? 0 : count - 1;
    // Round the whole list once at the most: up to the end, or with Always on from the other
    // end back to the entry the walk set out from.
    int steps = forward ? count - start : start + 1;
    if (wrap == WalkWrap::Always && !atEnd)
        steps = count;
    for (int i = start, taken = 0; taken < steps && i >= 0 && i < count; ++taken) {
        if (selectable(i))
            return i;
        i += step;
        if (wrap == WalkWrap::Always)
            i = (i + count) % count;
    }
    return -1;
}

} // namespace skin
