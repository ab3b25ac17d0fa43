#pragma once
// Holding a skin section within its picture: a skin may give rectangles, points and offsets
// of any size, and what is cut from the picture must be no larger than the picture, and any
// bitmap made for it no larger than a bitmap can be.

#include "toolkit/base/Rect.h"

#include <cstdint>
#include <initializer_list>

namespace skin {

class Bitmap;

// Whether a bitmap of width x height can be made (both sides positive and within the limits).
bool bitmapFits(std::int64_t width, std::int64_t height);

// The bitmap's own rectangle, from (0, 0) to its size.
tk::Rect boundsOf(const Bitmap& bitmap);

// The rectangle cut to the picture's bounds; empty when it lies outside.
tk::Rect cutToPicture(const tk::Rect& rect, const Bitmap& picture);

// A section's rectangle cut to its picture, and its client rectangle and corner points held
// within the rectangle's size.
void holdSectionCut(tk::Rect& skinRect, tk::Rect& client, std::initializer_list<tk::Point*> points,
    const Bitmap& picture);

} // namespace skin
