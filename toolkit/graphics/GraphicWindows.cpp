/*
 * Supplies the default Windows drawing of a graphic, converting the picture to pixels anew on each
 * call.
 */
#include "toolkit/graphics/Graphic.h"

#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/DibSection.h"

namespace tk {

void Graphic::draw(Canvas& canvas, const Rect& rect) const
{
    drawPixels(canvas.handle(), rect, toPixels());
}

} // namespace tk
