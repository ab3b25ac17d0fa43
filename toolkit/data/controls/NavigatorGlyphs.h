#pragma once
// The small pictures on the navigator's buttons, drawn with lines and polygons so that
// they scale with nothing and need no bitmaps.

#include "toolkit/data/controls/DataNavigator.h"
#include "toolkit/graphics/Canvas.h"

namespace tk::data {

void drawNavigatorGlyph(Canvas& canvas, NavigatorButton button, Point centre, Color color);

} // namespace tk::data
