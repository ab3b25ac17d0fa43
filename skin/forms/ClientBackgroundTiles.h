#pragma once
// How a skin's background picture covers a window's client area: repeated from the top-left
// corner at its own size, or first stretched over the whole area, to the area's height (and
// then repeated across) or to the area's width (and then repeated down). Portable.

#include "skin/graphics/NinePart.h"
#include "toolkit/base/Rect.h"

namespace skin {

// The size of the one tile repeated over the area: the picture's own without stretching, else
// the picture stretched by type. 0 x 0 (nothing is drawn) when the picture or the area has a
// side of 0 or less, so that nothing divides by it or repeats it without end.
tk::Size backgroundTileSize(tk::Size picture, tk::Size area, bool stretch, StretchType type);

} // namespace skin
