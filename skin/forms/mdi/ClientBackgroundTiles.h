#pragma once
// How a skin's background picture covers a window's client area: repeated from the top-left
// corner at its own size, or first stretched over the whole area, to the area's height (and
// then repeated across) or to the area's width (and then repeated down). Portable.

#include "skin/graphics/NinePart.h"
#include "toolkit/base/Rect.h"

namespace skin {

// The one tile repeated over the area: the part of the picture it shows (from the picture's
// top-left corner) and the tile's size. Without stretching the whole picture at its size, else
// the picture stretched by type; a side that is not stretched shows no more of the picture
// than the area holds, so that no tile is larger than the area. Nothing (0 x 0) when the
// picture or the area has a side of 0 or less, so that nothing divides by it or repeats it
// without end.
struct BackgroundTile {
    tk::Size source;
    tk::Size size;

    bool operator==(const BackgroundTile&) const = default;
};

BackgroundTile backgroundTile(tk::Size picture, tk::Size area, bool stretch, StretchType type);

} // namespace skin
