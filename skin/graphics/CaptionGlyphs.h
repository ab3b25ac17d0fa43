#pragma once
// The default caption-button glyphs, drawn with the pen (and for the tray glyph the brush)
// in color relative to (x, y) when no skin supplies pictures. Each fits within 11 x 10.

#include "toolkit/graphics/Color.h"

namespace tk {
class Canvas;
}

namespace skin {

void drawCloseGlyph(tk::Canvas& canvas, int x, int y, tk::Color color);
void drawSysMenuGlyph(tk::Canvas& canvas, int x, int y, tk::Color color);
void drawMinimizeGlyph(tk::Canvas& canvas, int x, int y, tk::Color color);
void drawMaximizeGlyph(tk::Canvas& canvas, int x, int y, tk::Color color);
void drawRestoreGlyph(tk::Canvas& canvas, int x, int y, tk::Color color);
void drawRollDownGlyph(tk::Canvas& canvas, int x, int y, tk::Color color);
void drawRollUpGlyph(tk::Canvas& canvas, int x, int y, tk::Color color);
void drawTrayGlyph(tk::Canvas& canvas, int x, int y, tk::Color color);

} // namespace skin
