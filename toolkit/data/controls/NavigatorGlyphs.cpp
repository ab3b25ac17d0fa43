/*
 * Draws each picture from fixed pixel offsets around the given centre, so its size does not follow
 * the button's. Pen and brush get the same colour first, because polygons use both, bars the brush
 * and strokes the pen. Neither is put back afterwards.
 */
#include "toolkit/data/controls/NavigatorGlyphs.h"

#include <array>

namespace tk::data {

namespace {

// A filled triangle pointing left (direction -1) or right (+1), its tip at x.
void triangle(Canvas& canvas, int tipX, int y, int direction)
{
    // The base lies four pixels behind the tip: a tip at 10 has its base at 14 when pointing left,
    // at 6 when pointing right.
    const int baseX = tipX - direction * 4;
    const std::array<Point, 3> points { Point { tipX, y }, Point { baseX, y - 4 }, Point { baseX, y + 4 } };
    canvas.polygon(points);
}

void bar(Canvas& canvas, int x, int y)
{
    // The right and bottom edges are left out, so the bar is two pixels wide and nine high, as
    // high as the triangle beside it.
    canvas.fillRect({ x, y - 4, x + 2, y + 5 });
}

void line(Canvas& canvas, Point from, Point to)
{
    canvas.moveTo(from.x, from.y);
    canvas.lineTo(to.x, to.y);
}

} // namespace

void drawNavigatorGlyph(Canvas& canvas, NavigatorButton button, Point centre, Color color)
{
    canvas.pen().setColor(color);
    canvas.pen().setWidth(1);
    canvas.brush().setStyle(BrushStyle::Solid);
    canvas.brush().setColor(color);
    const int x = centre.x;
    const int y = centre.y;
    switch (button) {
    case NavigatorButton::First:
        bar(canvas, x - 4, y);
        triangle(canvas, x - 1, y, -1);
        break;
    case NavigatorButton::Prior:
        triangle(canvas, x - 2, y, -1);
        break;
    case NavigatorButton::Next:
        triangle(canvas, x + 2, y, 1);
        break;
    case NavigatorButton::Last:
        triangle(canvas, x + 1, y, 1);
        bar(canvas, x + 3, y);
        break;
    case NavigatorButton::Insert:
        canvas.fillRect({ x - 4, y - 1, x + 5, y + 1 });
        canvas.fillRect({ x - 1, y - 4, x + 1, y + 5 });
        break;
    case NavigatorButton::Delete:
        canvas.fillRect({ x - 4, y - 1, x + 5, y + 1 });
        break;
    case NavigatorButton::Edit: {
        const std::array<Point, 3> points { Point { x, y - 4 }, Point { x - 4, y + 3 }, Point { x + 4, y + 3 } };
        canvas.polygon(points);
        break;
    }
    case NavigatorButton::Post:
        // The second pair of strokes repeats the first one pixel lower, which makes the tick two
        // pixels thick.
        line(canvas, { x - 4, y }, { x - 1, y + 3 });
        line(canvas, { x - 1, y + 3 }, { x + 5, y - 4 });
        line(canvas, { x - 4, y + 1 }, { x - 1, y + 4 });
        line(canvas, { x - 1, y + 4 }, { x + 5, y - 3 });
        break;
    case NavigatorButton::Cancel:
        // A line leaves out its last pixel, so each end is given one step further to make the arms
        // equal.
        line(canvas, { x - 4, y - 4 }, { x + 5, y + 5 });
        line(canvas, { x + 4, y - 4 }, { x - 5, y + 5 });
        break;
    case NavigatorButton::Refresh: {
        // A circle open at its top right, with an arrow head at the gap.
        canvas.brush().setStyle(BrushStyle::Clear);
        // Arc runs counterclockwise by default, from the top round the left side to the right.
        // Swapping the last two points would draw only the gap.
        Arc(canvas.handle(), x - 5, y - 5, x + 6, y + 6, x + 2, y - 5, x + 5, y - 2);
        // The arrow head needs the solid brush again, or only its outline would show.
        canvas.brush().setStyle(BrushStyle::Solid);
        const std::array<Point, 3> head { Point { x + 2, y - 7 }, Point { x + 2, y - 2 }, Point { x + 6, y - 5 } };
        canvas.polygon(head);
        break;
    }
    }
}

} // namespace tk::data
