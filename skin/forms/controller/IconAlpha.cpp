/*
 * Scans the pixels row by row and stops at the first nonzero alpha; a view without rows or columns
 * gives false.
 */
#include "skin/forms/controller/IconAlpha.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/PixelView.h"

namespace skin {

bool anyPixelHasAlpha(const Bitmap& drawn)
{
    const PixelView view = viewOf(drawn);
    for (int y = 0; y < view.height; ++y) {
        const Color* row = view.row(y);
        for (int x = 0; x < view.width; ++x) {
            if (alphaOf(row[x]) != 0)
                return true;
        }
    }
    return false;
}

} // namespace skin
