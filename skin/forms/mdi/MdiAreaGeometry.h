#pragma once
// The MDI area: the part of an MDI main form's client area that its aligned controls leave
// free, where the MDI children live and the arrange operations place them. Portable: the
// caller lists the form's visible controls aligned to an edge.

#include "toolkit/base/Rect.h"

#include <span>

namespace skin {

// The client edge a control is aligned to.
enum class MdiAreaEdge { Left, Top, Right, Bottom };

struct EdgeControl {
    MdiAreaEdge edge;
    // The control's bounds in the form's client coordinates.
    tk::Rect bounds;
};

// Left: the largest right edge of the left-aligned controls, at least 0; top: the largest
// bottom edge of the top-aligned ones, at least 0; right: the smallest left edge of the
// right-aligned ones, at most the client width; bottom: the smallest top edge of the
// bottom-aligned ones, at most the client height. Controls that overlap may leave an empty
// rectangle, whose right or bottom then lies before its left or top. Every edge lies within
// the client area.
tk::Rect mdiAreaRect(std::span<const EdgeControl> controls, tk::Size client);

} // namespace skin
