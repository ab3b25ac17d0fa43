/*
 * Keeps skin coordinates inside the picture they cut from, and sizes within what a bitmap allows.
 */
#include "skin/ribbon/PictureBounds.h"

#include "skin/graphics/Bitmap.h"

#include <algorithm>

namespace skin {

bool bitmapFits(std::int64_t width, std::int64_t height)
{
    // The sides are tested before the product, so the multiplication cannot overflow.
    return width > 0 && height > 0 && width <= Bitmap::MaxSide && height <= Bitmap::MaxSide
        && width * height <= Bitmap::MaxPixels;
}

tk::Rect boundsOf(const Bitmap& bitmap) { return { 0, 0, bitmap.width(), bitmap.height() }; }

tk::Rect cutToPicture(const tk::Rect& rect, const Bitmap& picture) { return rect.intersected(boundsOf(picture)); }

void holdSectionCut(tk::Rect& skinRect, tk::Rect& client, std::initializer_list<tk::Point*> points,
    const Bitmap& picture)
{
    // The rectangle is cut first, because the client and points are held to its remaining size,
    // not the original one.
    skinRect = cutToPicture(skinRect, picture);
    const tk::Rect size { 0, 0, skinRect.width(), skinRect.height() };
    client = client.clampedTo(size);
    for (tk::Point* point : points)
        *point = { std::clamp(point->x, 0, size.right), std::clamp(point->y, 0, size.bottom) };
}

} // namespace skin
