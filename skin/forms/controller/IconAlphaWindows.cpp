/*
 * Draws the icon, image and mask together, into a temporary bitmap and lets anyPixelHasAlpha judge
 * the result; each failure before that answers false.
 */
#include "skin/forms/controller/IconAlpha.h"

#include "skin/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

namespace skin {

bool iconHasAlpha(HICON icon, tk::Size size)
{
    if (!icon || size.width <= 0 || size.height <= 0)
        return false;
    Bitmap drawn;
    drawn.setSize(size.width, size.height);
    if (drawn.empty())
        return false;
    if (!DrawIconEx(drawn.canvas().handle(), 0, 0, icon, size.width, size.height, 0, nullptr, DI_NORMAL))
        return false;
    return anyPixelHasAlpha(drawn);
}

} // namespace skin
