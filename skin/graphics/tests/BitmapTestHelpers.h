#pragma once
// What the skin graphics tests share: a bitmap's pixels in one row, and the cut of a skin
// picture that has only corner points.

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/NinePart.h"

#include <vector>

namespace skin::test {

inline std::vector<skin::Color> pixelsOf(const skin::Bitmap& bitmap)
{
    return { bitmap.bits(), bitmap.bits() + bitmap.width() * bitmap.height() };
}

// The corner points of a rectangle, as skins without separate side points give them.
inline skin::SkinCut cornersOf(const tk::Rect& client)
{
    return { { client.left, client.top }, { client.right, client.top }, { client.left, client.bottom },
             { client.right, client.bottom }, client };
}

} // namespace skin::test
