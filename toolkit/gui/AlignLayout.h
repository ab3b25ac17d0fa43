#pragma once
// The placement of aligned controls inside a client rectangle: controls aligned to the
// top are stacked downwards from the top edge, then bottom ones upwards from the bottom,
// then left and right ones in the band between, and client-aligned ones take what is
// left. Within one alignment the controls keep their current order along that edge
// (creation order breaks ties), so a layout stored with positions comes back the same.

#include "toolkit/gui/Types.h"

#include <vector>

#include <windows.h>

namespace tk {

struct AlignItem {
    Align align { Align::None };
    RECT bounds {};
};

// The new bounds of every item (unaligned ones unchanged); `client` shrinks to the
// rectangle that remains.
std::vector<RECT> alignRects(RECT& client, const std::vector<AlignItem>& items);

} // namespace tk
