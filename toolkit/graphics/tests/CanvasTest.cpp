/*
 * Draws on small in-memory bitmaps through Canvas and compares single pixels or whole pictures
 * with the expected result. The tests count on the state of a new bitmap: white pixels and a solid
 * black pen. Pen, brush and pen position carry over from one call to the next, so the order of
 * calls within a test matters. Right and bottom edges of rectangles are exclusive throughout.
 */
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <string>

using namespace tk;

namespace {

// The bitmap as rows of characters, one per pixel: '#' for colour, '.' for white, '?' else.
std::string picture(const Bitmap& bitmap, Color color)
{
    std::string rows;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const Color pixel = bitmap.pixel(x, y);
            // The test for color comes first, so passing white would show white pixels as '#'.
            rows += pixel == color ? '#' : (pixel == colors::White ? '.' : '?');
        }
        rows += '\n';
    }
    return rows;
}

} // namespace

TEST(Canvas, LinesLeaveOutTheirEndPixelAndMoveThePen)
{
    Bitmap bitmap(6, 3);
    Canvas& canvas = bitmap.canvas();
    canvas.moveTo(1, 1);
    // Paints x = 1 to 4 of row 1. The pen still ends at (5, 1), the pixel left out, so that a
    // following line would begin there without painting a pixel twice.
    canvas.lineTo(5, 1);
    EXPECT_EQ(canvas.penPos(), (Point{5, 1}));
    const Point corner[] = {{0, 0}, {0, 2}, {2, 2}};
    // The first segment paints (0, 0) and (0, 1), the second (0, 2) and (1, 2). The shared corner
    // is painted as the start of the second segment; only the final point (2, 2) stays white.
    canvas.polyline(corner);
    EXPECT_EQ(picture(bitmap, colors::Black), "#.....\n"
                                              "#####.\n"
                                              "##....\n");
}

TEST(Canvas, RectanglesAreOutlinedWithThePenAndFilledWithTheBrush)
{
    Bitmap bitmap(6, 5);
    Canvas& canvas = bitmap.canvas();
    canvas.brush().setColor(colors::Red);
    // The outline covers x = 1 to 4 and y = 1 to 3, which leaves just (2, 2) and (3, 2) for the
    // brush.
    canvas.rectangle({1, 1, 5, 4});
    std::string rows;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x)
            rows += bitmap.pixel(x, y) == colors::Black ? '#' : (bitmap.pixel(x, y) == colors::Red ? 'r' : '.');
        rows += '\n';
    }
    EXPECT_EQ(rows, "......\n"
                    ".####.\n"
                    ".#rr#.\n"
                    ".####.\n"
                    "......\n");

    canvas.brush().setColor(colors::Blue);
    // Reaches (1, 1) and paints over the corner of the black outline, but stops short of (2, 2),
    // which keeps its red.
    canvas.fillRect({0, 0, 2, 2});
    EXPECT_EQ(bitmap.pixel(1, 1), colors::Blue);
    EXPECT_EQ(bitmap.pixel(2, 2), colors::Red);

    canvas.brush().setColor(colors::Lime);
    // The frame is drawn with the brush, not the pen, and leaves the inside alone: (5, 4) is the
    // last pixel within the rectangle.
    canvas.frameRect({0, 0, 6, 5});
    EXPECT_EQ(bitmap.pixel(5, 4), colors::Lime);
    EXPECT_EQ(bitmap.pixel(3, 2), colors::Red);
}

TEST(Canvas, AClearPenOrBrushLeavesItsPartUndrawn)
{
    Bitmap bitmap(5, 5);
    Canvas& canvas = bitmap.canvas();
    canvas.brush().setStyle(BrushStyle::Clear);
    canvas.rectangle({0, 0, 5, 5});
    EXPECT_EQ(bitmap.pixel(0, 0), colors::Black);
    EXPECT_EQ(bitmap.pixel(2, 2), colors::White);

    canvas.pen().setStyle(PenStyle::Clear);
    canvas.brush().setColor(colors::Red);
    EXPECT_EQ(canvas.brush().style(), BrushStyle::Solid) << "a colour makes a clear brush solid";
    // Without an outline the fill has to reach the edge itself, so (0, 0) turns from the black of
    // the first rectangle to red.
    canvas.rectangle({0, 0, 5, 5});
    EXPECT_EQ(bitmap.pixel(0, 0), colors::Red);
}

TEST(Canvas, EllipsesAndPolygonsFillTheirInsideOnly)
{
    Bitmap bitmap(21, 21);
    Canvas& canvas = bitmap.canvas();
    canvas.brush().setColor(colors::Red);
    // Outline and fill share one colour, so (10, 1) may belong to either. The corner pixel (1, 1)
    // lies about 12.7 from the centre, outside the radius of roughly 10.
    canvas.pen().setColor(colors::Red);
    canvas.ellipse({0, 0, 21, 21});
    EXPECT_EQ(bitmap.pixel(10, 10), colors::Red);
    EXPECT_EQ(bitmap.pixel(1, 1), colors::White);
    EXPECT_EQ(bitmap.pixel(10, 1), colors::Red);

    Bitmap triangle(21, 21);
    triangle.canvas().brush().setColor(colors::Blue);
    // The polygon closes itself from the last corner to the first. The slanted side runs along x +
    // y = 20, so (5, 5) is inside and (18, 18) outside.
    const Point corners[] = {{0, 0}, {20, 0}, {0, 20}};
    triangle.canvas().polygon(corners);
    EXPECT_EQ(triangle.pixel(5, 5), colors::Blue);
    EXPECT_EQ(triangle.pixel(18, 18), colors::White);
}

TEST(Canvas, PenModeNotInvertsWhatIsThere)
{
    Bitmap bitmap(4, 1);
    Canvas& canvas = bitmap.canvas();
    canvas.pen().setMode(PenMode::Not);
    canvas.moveTo(0, 0);
    canvas.lineTo(2, 0);
    EXPECT_EQ(bitmap.pixel(1, 0), colors::Black);
    // The lines overlap in pixel 1 only: the first inverts 0 and 1, the second 1 and 2. Pixel 1 is
    // inverted twice and is white again.
    canvas.moveTo(1, 0);
    canvas.lineTo(3, 0);
    EXPECT_EQ(bitmap.pixel(1, 0), colors::White);
    EXPECT_EQ(bitmap.pixel(2, 0), colors::Black);
}

TEST(Canvas, PixelsWrittenEitherWayAreSeenBothWays)
{
    // Each write is read back through the other route, so a change that one side held back would
    // show. With 8 bits a colour comes back exactly only if the palette contains it.
    for (PixelFormat format : {PixelFormat::Bit24, PixelFormat::Bit32, PixelFormat::Bit8}) {
        Bitmap bitmap(3, 3, format);
        bitmap.canvas().setPixel(2, 1, colors::Red);
        EXPECT_EQ(bitmap.pixel(2, 1), colors::Red) << "canvas to scan line";
        bitmap.setPixel(0, 2, colors::Blue);
        EXPECT_EQ(bitmap.canvas().pixel(0, 2), colors::Blue) << "scan line to canvas";
    }
}

TEST(Canvas, SystemColoursResolveWhenDrawing)
{
    Bitmap bitmap(2, 2);
    bitmap.canvas().brush().setColor(colors::BtnFace);
    bitmap.canvas().fillRect({0, 0, 2, 2});
    // The expected value is asked of Windows at run time, because system colours depend on the
    // user's settings.
    EXPECT_EQ(bitmap.pixel(1, 1), static_cast<Color>(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(colorToRgb(colors::WindowText), static_cast<Color>(GetSysColor(COLOR_WINDOWTEXT)));
}

TEST(Canvas, CopyRectCopiesAndStretches)
{
    Bitmap source(2, 2);
    source.setPixel(0, 0, colors::Red);
    source.setPixel(1, 1, colors::Blue);
    Bitmap target(4, 4);
    // Each source pixel becomes a 2 x 2 block: (1, 1) comes from (0, 0), (3, 3) from (1, 1), and
    // (3, 0) from (1, 0), which was left white.
    target.canvas().copyRect({0, 0, 4, 4}, source.canvas(), {0, 0, 2, 2});
    EXPECT_EQ(target.pixel(1, 1), colors::Red);
    EXPECT_EQ(target.pixel(3, 3), colors::Blue);
    EXPECT_EQ(target.pixel(3, 0), colors::White);
}

TEST(Canvas, ResizingABitmapKeepsItsCanvasWorking)
{
    Bitmap bitmap(2, 2);
    Canvas& canvas = bitmap.canvas();
    canvas.brush().setColor(colors::Red);
    bitmap.setSize(8, 8);
    // The reference was taken before the resize and must now draw on the new pixels; (7, 7) did
    // not exist in the 2 x 2 bitmap. The brush colour set earlier must survive too.
    canvas.fillRect({0, 0, 8, 8});
    EXPECT_EQ(bitmap.pixel(7, 7), colors::Red);
    EXPECT_EQ(&bitmap.canvas(), &canvas);
}
