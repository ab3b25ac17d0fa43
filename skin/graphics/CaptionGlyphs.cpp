/*
 * Draws the small caption-button symbols from fixed coordinate tables. The line and outline glyphs
 * pass their table to a shared helper that sets the pen colour and shifts each entry by (x, y),
 * while the tray glyph draws its filled square directly. The pen colour and any brush change stay
 * on the canvas afterwards, and the pen width is used as the caller left it.
 */
#include "skin/graphics/CaptionGlyphs.h"

#include "toolkit/graphics/Canvas.h"

#include <initializer_list>

namespace skin {

namespace {

struct Line {
    int x1, y1, x2, y2;
};

// Pen lines relative to (x, y); each leaves out its end pixel.
void drawLines(tk::Canvas& canvas, int x, int y, tk::Color color, std::initializer_list<Line> lines)
{
    canvas.pen().setColor(color);
    for (const Line& line : lines) {
        canvas.moveTo(x + line.x1, y + line.y1);
        canvas.lineTo(x + line.x2, y + line.y2);
    }
}

// Rectangle outlines relative to (x, y), not filled.
void drawOutlines(tk::Canvas& canvas, int x, int y, tk::Color color, std::initializer_list<tk::Rect> rects)
{
    canvas.pen().setColor(color);
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    for (const tk::Rect& rect : rects)
        canvas.rectangle({ x + rect.left, y + rect.top, x + rect.right, y + rect.bottom });
}

} // namespace

void drawCloseGlyph(tk::Canvas& canvas, int x, int y, tk::Color color)
{
    // Each diagonal is drawn twice, one pixel apart sideways, as from (1, 1) and from (2, 1),
    // which makes the strokes two pixels wide.
    drawLines(canvas, x, y, color, { { 1, 1, 9, 9 }, { 9, 1, 1, 9 }, { 2, 1, 10, 9 }, { 8, 1, 0, 9 } });
}

void drawSysMenuGlyph(tk::Canvas& canvas, int x, int y, tk::Color color)
{
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    drawLines(canvas, x, y, color, { { 2, 3, 8, 3 }, { 2, 5, 8, 5 } });
}

void drawMinimizeGlyph(tk::Canvas& canvas, int x, int y, tk::Color color)
{
    drawLines(canvas, x, y, color, { { 1, 8, 9, 8 }, { 1, 9, 9, 9 } });
}

void drawMaximizeGlyph(tk::Canvas& canvas, int x, int y, tk::Color color)
{
    // The second outline is only two pixels high and so has no interior: it shows as a solid bar
    // along the top edge.
    drawOutlines(canvas, x, y, color, { { 0, 0, 11, 10 }, { 0, 0, 11, 2 } });
}

void drawRestoreGlyph(tk::Canvas& canvas, int x, int y, tk::Color color)
{
    drawOutlines(canvas, x, y, color, { { 2, 0, 10, 6 }, { 2, 0, 10, 2 }, { 0, 4, 7, 10 }, { 0, 4, 7, 6 } });
}

void drawRollDownGlyph(tk::Canvas& canvas, int x, int y, tk::Color color)
{
    // Rows run from the tip upwards. The end pixel is left out, so { 5, 6, 6, 6 } is one pixel and
    // the rows above it are 3, 5 and 7 wide.
    drawLines(canvas, x, y, color, { { 5, 6, 6, 6 }, { 4, 5, 7, 5 }, { 3, 4, 8, 4 }, { 2, 3, 9, 3 } });
}

void drawRollUpGlyph(tk::Canvas& canvas, int x, int y, tk::Color color)
{
    drawLines(canvas, x, y, color, { { 2, 5, 9, 5 }, { 3, 4, 8, 4 }, { 4, 3, 7, 3 }, { 5, 2, 6, 2 } });
}

void drawTrayGlyph(tk::Canvas& canvas, int x, int y, tk::Color color)
{
    canvas.pen().setColor(color);
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(color);
    canvas.rectangle({ x + 2, y + 2, x + 7, y + 7 });
}

} // namespace skin
