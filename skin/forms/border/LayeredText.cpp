/*
 * Draws text by way of two scratch bitmaps the size of the clipped area: both are filled from the
 * target, the callback paints on each, the mask is merged into the colours, and the rows are
 * copied back. The target stays unchanged until that last copy.
 */
#include "skin/forms/border/LayeredText.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/Filters.h"

#include <algorithm>

namespace skin {

void drawAlphaCorrectText(Bitmap& target, const tk::Rect& area, const AlphaTextPaint& paint)
{
    // Clipping keeps the row pointers below inside the image; an area wholly outside returns
    // without calling paint.
    const tk::Rect part = area.intersected({ 0, 0, target.width(), target.height() });
    if (part.isEmpty())
        return;
    Bitmap colours;
    Bitmap alpha;
    colours.setSize(part.width(), part.height());
    alpha.setSize(part.width(), part.height());
    for (int y = 0; y < part.height(); ++y) {
        const Color* row = target.pixelPtr(part.left, part.top + y);
        std::copy(row, row + part.width(), colours.scanLine(y));
        Color* grey = alpha.scanLine(y);
        for (int x = 0; x < part.width(); ++x) {
            const Color a = alphaOf(row[x]);
            // Alpha 0x80 becomes the opaque grey 0xFF808080.
            grey[x] = 0xFF000000 | (a << 16) | (a << 8) | a;
        }
    }
    paint(colours.canvas(), -part.left, -part.top, false);
    paint(alpha.canvas(), -part.left, -part.top, true);
    setAlphaFromMask(colours, alpha);
    for (int y = 0; y < part.height(); ++y) {
        const Color* row = colours.scanLine(y);
        std::copy(row, row + part.width(), target.pixelPtr(part.left, part.top + y));
    }
}

} // namespace skin
