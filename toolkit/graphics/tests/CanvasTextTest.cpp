/*
 * Draws and measures text, then checks where the ink lies and whether glyphs differ. The
 * assertions compare results with each other or with loose bounds, so they do not depend on the
 * exact shape of a glyph. The helpers treat every pixel that is not white as ink, which works
 * because drawnText() leaves the background unfilled.
 */
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <string>

using namespace tk;

namespace {

// Where the text drawn in black lands: the box around its black pixels.
Rect inkBox(const Bitmap& bitmap)
{
    // Starts inside out, so the first ink pixel sets all four sides: a lone pixel at (7, 5) gives
    // {7, 5, 8, 6}. Without ink the box stays inverted and counts as empty.
    Rect box{bitmap.width(), bitmap.height(), 0, 0};
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.pixel(x, y) != colors::White) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

std::string inkRows(const Bitmap& bitmap)
{
    std::string rows;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            rows += bitmap.pixel(x, y) == colors::White ? '.' : '#';
    // Rows are joined without breaks, so two results are comparable only for bitmaps of the same
    // size, as those of drawnText() are.
    return rows;
}

Bitmap drawnText(const std::wstring& text)
{
    Bitmap bitmap(120, 30);
    Canvas& canvas = bitmap.canvas();
    canvas.font().setColor(colors::Black);
    // A negative height asks for the size of the characters themselves, without the extra leading
    // of the line.
    canvas.font().setHeight(-16);
    canvas.brush().setStyle(BrushStyle::Clear);
    canvas.textOut(4, 4, text);
    return bitmap;
}

} // namespace

TEST(CanvasText, CyrillicTextIsDrawnWithinItsMeasuredExtent)
{
    const std::wstring text = L"Расчитать";
    Bitmap bitmap = drawnText(text);
    // Measured on the canvas that drew the text, since the extent is only comparable if the same
    // font is still set.
    const Size extent = bitmap.canvas().textExtent(text);
    EXPECT_GT(extent.width, 40);
    EXPECT_GE(extent.height, 16);

    const Rect ink = inkBox(bitmap);
    ASSERT_FALSE(ink.isEmpty()) << "nothing was drawn";
    EXPECT_GE(ink.left, 4);
    EXPECT_GE(ink.top, 4);
    EXPECT_LE(ink.right, 4 + extent.width + 1);
    EXPECT_LE(ink.bottom, 4 + extent.height);
    // Rules out a drawing in which just the first few letters came out.
    EXPECT_GT(ink.width(), extent.width / 2);
    EXPECT_EQ(bitmap.canvas().penPos(), (Point{4 + extent.width, 4}));
}

TEST(CanvasText, CyrillicLettersAreRealGlyphsNotReplacements)
{
    // Letters that the font lacks, or text passed through a narrow code page, come out as one
    // replacement shape; different Cyrillic letters must draw differently.
    const std::string zhe = inkRows(drawnText(L"Ж"));
    const std::string sha = inkRows(drawnText(L"Ш"));
    EXPECT_NE(zhe, sha);
    EXPECT_NE(zhe, inkRows(drawnText(L"?")));
    // The same letter given by its code, which fails if the literal above was read in the wrong
    // source encoding.
    EXPECT_EQ(zhe, inkRows(drawnText(std::wstring(1, wchar_t(0x0416)))));
}

TEST(CanvasText, FontChangesReachTheNextDrawing)
{
    Bitmap bitmap(10, 10);
    Canvas& canvas = bitmap.canvas();
    const int small = canvas.textHeight(L"Щ");
    canvas.font().setHeight(-40);
    EXPECT_GT(canvas.textHeight(L"Щ"), small * 2);
    const int regular = canvas.textWidth(L"Щит");
    canvas.font().setStyle(FontStyle::Bold | FontStyle::Italic);
    EXPECT_TRUE(canvas.font().style().contains(FontStyle::Bold));
    EXPECT_GE(canvas.textWidth(L"Щит"), regular);
    // At 96 dots per inch, 8 points are 8 * 96 / 72 = 10.67 pixels, rounded to 11 and stored
    // negative; 11 * 72 / 96 = 8.25 gives 8 again.
    canvas.font().setSize(8);
    EXPECT_EQ(canvas.font().height(), -11);
    EXPECT_EQ(canvas.font().size(), 8);
}

TEST(CanvasText, TextRectClipsAndFillsWithASolidBrush)
{
    Bitmap bitmap(40, 20);
    Canvas& canvas = bitmap.canvas();
    canvas.font().setColor(colors::Black);
    canvas.font().setHeight(-16);
    canvas.brush().setColor(colors::Yellow);
    // Six wide letters at this height need far more than 10 pixels, so without clipping they would
    // run into the columns checked below.
    canvas.textRect({0, 0, 10, 20}, 0, 0, L"ЖЖЖЖЖЖ");
    EXPECT_EQ(bitmap.pixel(9, 19), colors::Yellow) << "the rectangle is filled";
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 40; ++x)
            ASSERT_EQ(bitmap.pixel(x, y), colors::White) << x << "," << y << " is outside the clip";
}
