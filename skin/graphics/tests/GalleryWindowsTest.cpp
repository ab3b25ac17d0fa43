// The default looks drawn into a gallery window and read back from the screen: the pen
// figures pixel by pixel, text areas with a tolerance (Wine's fonts are substitutes).

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/CaptionGlyphs.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/MaskRegion.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/ImageList.h"

#include "BitmapTestHelpers.h"
#include "TopWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace skin {
namespace {

using skin::test::cornersOf;

using Art = std::vector<std::string>;

// A white window with a canvas on its DC.
class GalleryWindow : public test::TopWindow {
public:
    GalleryWindow()
        : TopWindow(20, 20, 400, 300)
        , m_canvas(dc())
    {
        // White is the background that read() turns into '.' and that ringed() expects around a
        // figure.
        clear(RGB(255, 255, 255));
    }
    tk::Canvas& canvas() { return m_canvas; }
    COLORREF pixel(int x, int y) const { return screenPixel(x, y); }

    // The pixels of width x height at (x, y) and a one-pixel ring around them, as
    // characters: '.' for white, the palette's character for its colours, '?' for others.
    Art read(int x, int y, int width, int height, const std::map<COLORREF, char>& palette) const
    {
        Art art;
        // Both loops run one pixel past each side, so a 6 x 4 figure gives 8 x 6 characters and a
        // stray pixel next to the figure fails the comparison.
        for (int row = y - 1; row <= y + height; ++row) {
            std::string line;
            for (int column = x - 1; column <= x + width; ++column) {
                const COLORREF color = pixel(column, row);
                const auto found = palette.find(color);
                // White is tested before the palette, so a palette entry for white would have no
                // effect.
                line += color == RGB(255, 255, 255) ? '.' : found != palette.end() ? found->second : '?';
            }
            art.push_back(line);
        }
        return art;
    }

private:
    // Built on the base class's DC, which exists before this member is constructed and outlives
    // it.
    tk::Canvas m_canvas;
};

// art with a ring of background around it, as GalleryWindow::read gives it.
Art ringed(const Art& art)
{
    // The first row sets the width, so art needs at least one row and all its rows must be equally
    // long; at() throws on empty art.
    const std::string blank(art.at(0).size() + 2, '.');
    Art result { blank };
    for (const std::string& line : art)
        result.push_back("." + line + ".");
    result.push_back(blank);
    return result;
}

// Compares the figure whose top-left pixel is (x, y) with the screen. The area to read is taken
// from the size of expected, which is written without the ring; ringed() adds it before the
// comparison.
void expectArt(const GalleryWindow& window, int x, int y, const Art& expected,
               const std::map<COLORREF, char>& palette = { { RGB(0, 0, 0), '#' } })
{
    const Art shown = window.read(x, y, static_cast<int>(expected[0].size()), static_cast<int>(expected.size()), palette);
    EXPECT_EQ(shown, ringed(expected));
}

constexpr tk::Color Black = tk::colors::Black;

TEST(GalleryWindowsTest, CaptionGlyphs)
{
    GalleryWindow window;
    tk::Canvas& canvas = window.canvas();
    const struct {
        void (*draw)(tk::Canvas&, int, int, tk::Color);
        // Offset from the point given to the draw function to the first column and row of art. The
        // close glyph drawn at (10, 10) is therefore read from (11, 11).
        int dx, dy;
        Art art;
    } glyphs[] = {
        { drawCloseGlyph, 1, 1,
          { "##.....##", ".##...##.", "..##.##..", "...###...", "...###...", "..##.##..", ".##...##.", "##.....##" } },
        { drawSysMenuGlyph, 2, 3, { "######", "......", "######" } },
        { drawMinimizeGlyph, 1, 8, { "########", "########" } },
        { drawMaximizeGlyph, 0, 0,
          { "###########", "###########", "#.........#", "#.........#", "#.........#", "#.........#", "#.........#",
            "#.........#", "#.........#", "###########" } },
        { drawRestoreGlyph, 0, 0,
          { "..########", "..########", "..#......#", "..#......#", "#######..#", "##########", "#.....#...",
            "#.....#...", "#.....#...", "#######..." } },
        { drawRollDownGlyph, 2, 3, { "#######", ".#####.", "..###..", "...#..." } },
        { drawRollUpGlyph, 2, 2, { "...#...", "..###..", ".#####.", "#######" } },
        { drawTrayGlyph, 2, 2, { "#####", "#####", "#####", "#####", "#####" } },
    };
    int x = 10;
    for (const auto& glyph : glyphs) {
        glyph.draw(canvas, x, 10, Black);
        expectArt(window, x + glyph.dx, 10 + glyph.dy, glyph.art);
        // Steps of 20 keep a figure, at most 11 pixels wide, and its ring clear of the next one.
        x += 20;
    }
}

TEST(GalleryWindowsTest, PenSymbols)
{
    GalleryWindow window;
    tk::Canvas& canvas = window.canvas();
    // Arrows centred in 14 x 14 cells: the centre is (7, 7) of the cell.
    const struct {
        // The lambdas capture the canvas, so a plain function pointer as in the caption glyph
        // table would not do here.
        std::function<void(const tk::Rect&)> draw;
        // Offset of the figure within its cell. For the large left arrow the longest row is the
        // sixth, so it lies at 2 + 5 = 7, the centre row.
        int dx, dy;
        Art art;
    } arrows[] = {
        { [&](const tk::Rect& r) { drawLargeArrowImage(canvas, r, Black, ArrowKind::Left); }, 5, 2,
          { ".....#", "....##", "...###", "..####", ".#####", "######", ".#####", "..####", "...###", "....##",
            ".....#" } },
        { [&](const tk::Rect& r) { drawArrowImage(canvas, r, Black, ArrowKind::Down); }, 4, 6,
          { "#######", ".#####.", "..###..", "...#..." } },
        { [&](const tk::Rect& r) { drawSmallArrowImage(canvas, r, Black, ArrowKind::Right); }, 6, 5,
          { "#..", "##.", "###", "##.", "#.." } },
        { [&](const tk::Rect& r) { drawArrowImage(canvas, r, Black, ArrowKind::Plus); }, 3, 3,
          { "...##...", "...##...", "...##...", "########", "########", "...##...", "...##...", "...##..." } },
        { [&](const tk::Rect& r) { drawDropDownArrow(canvas, r, Black); }, 5, 7, { "#####", ".###.", "..#.." } },
        { [&](const tk::Rect& r) { drawSmallArrowImage(canvas, r, Black, ArrowKind::Up); }, 5, 6,
          { "..#..", ".###.", "#####" } },
    };
    int x = 10;
    for (const auto& arrow : arrows) {
        arrow.draw({ x, 10, x + 14, 24 });
        expectArt(window, x + arrow.dx, 10 + arrow.dy, arrow.art);
        x += 20;
    }

    drawCheckMark(canvas, 10, 40, Black);
    // The mark is drawn at y = 40, but its first inked row is 41.
    expectArt(window, 10, 41, { "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...." });
    drawRadioDot(canvas, 30, 40, Black);
    expectArt(window, 30, 40, Art(6, "######"));
    // The first colour takes the left and top edges, the second the right and bottom ones, and the
    // second also owns the two corners where they meet. Right and bottom of the rectangle are
    // exclusive, so the frame is 6 x 5, and its inside stays untouched.
    drawRectFrame3D(canvas, { 50, 40, 56, 45 }, tk::colors::Red, tk::colors::Blue);
    expectArt(window, 50, 40, { "aaaaab", "a....b", "a....b", "a....b", "bbbbbb" },
              { { RGB(255, 0, 0), 'a' }, { RGB(0, 0, 255), 'b' } });
    // drawDotFocusRect takes no colour argument; the font colour is set to black so that its dots
    // read as '#'.
    canvas.font().setColor(Black);
    drawDotFocusRect(canvas, { 70, 40, 75, 45 });
    // Dots fall on the border pixels whose offsets x + y are odd, so the corners stay blank, and
    // so do the middles of the two sides at (0, 2) and (4, 2).
    expectArt(window, 70, 40, { ".#.#.", "#...#", ".....", "#...#", ".#.#." });
}

TEST(GalleryWindowsTest, GlyphsFromStripsAndButtonFaces)
{
    GalleryWindow window;
    tk::Canvas& canvas = window.canvas();
    // Four 16 x 16 glyphs in colours of their own, each with a magenta bottom-left pixel,
    // which the glyph's automatic transparent colour leaves out.
    tk::Bitmap strip;
    strip.setSize(64, 16);
    // A different colour for each glyph shows which one was picked from the strip.
    const COLORREF colors[] = { RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255), RGB(128, 128, 0) };
    for (int glyph = 0; glyph < 4; ++glyph) {
        strip.canvas().brush().setColor(static_cast<tk::Color>(colors[glyph]));
        strip.canvas().fillRect({ 16 * glyph, 0, 16 * glyph + 16, 16 });
        strip.canvas().setPixel(16 * glyph, 15, tk::colors::Fuchsia);
    }
    // Strip glyphs are counted from 1: index 2 of 4 is the green one, colors[1].
    drawGlyphFromStrip(canvas, 10, 10, 2, 4, strip);
    Art green(16, std::string(16, 'g'));
    green[15][0] = '.';
    expectArt(window, 10, 10, green, { { RGB(0, 128, 0), 'g' } });
    // A zero or negative glyph count must draw nothing, although the strip itself is valid.
    for (const int count : { 0, -2 }) {
        drawGlyphFromStrip(canvas, 40, 10, 1, count, strip);
        expectArt(window, 40, 10, Art(16, std::string(16, '.')));
    }

    // A face without caption centres its glyph; pressed, it moves one pixel right and down.
    ButtonFace face;
    // The 16 x 16 glyph in the 32 x 32 face starts 8 pixels in, at (78, 18). Its third glyph is
    // blue, and column 77 just before it is still white.
    drawGlyphAndText(canvas, { 70, 10, 102, 42 }, face, L"", &strip, 4, 3);
    EXPECT_EQ(window.pixel(78, 8 + 10), RGB(0, 0, 255));
    EXPECT_EQ(window.pixel(77, 18), RGB(255, 255, 255));
    face.down = true;
    drawGlyphAndText(canvas, { 110, 10, 142, 42 }, face, L"", &strip, 4, 1);
    // Pressed, the glyph starts at 110 + 8 + 1 = 119 and 10 + 8 + 1 = 19, so column 134 below is
    // its last one.
    EXPECT_EQ(window.pixel(119, 19), RGB(255, 0, 0));
    EXPECT_EQ(window.pixel(118, 19), RGB(255, 255, 255));
    EXPECT_EQ(window.pixel(134, 33), RGB(255, 0, 0));
    // No glyph strip at all: nothing but the caption machinery runs.
    drawGlyphAndText(canvas, { 150, 10, 182, 42 }, face, L"", nullptr, 0, 1);
    expectArt(window, 150, 10, Art(32, std::string(32, '.')));
}

TEST(GalleryWindowsTest, ImageListFacesAndTheirHighlight)
{
    GalleryWindow window;
    tk::Canvas& canvas = window.canvas();
    tk::ImageList images(8, 8);
    tk::Bitmap red;
    red.setSize(8, 8);
    red.canvas().brush().setColor(tk::colors::Red);
    red.canvas().fillRect({ 0, 0, 8, 8 });
    images.add(red);

    // A 20 x 20 face centres the 8 x 8 glyph at (6, 6); the highlight is three lines under
    // it, rows 13, 14 and 15 of the face.
    ButtonFace face;
    face.highlighted = true;
    face.highlightColor = tk::colors::Blue;
    // Image list indices count from 0, unlike the strip glyphs, which count from 1.
    drawImageAndText(canvas, { 10, 10, 30, 30 }, face, L"", 0, &images, true);
    Art expected(10, std::string(8, '.'));
    // The glyph has eight rows, but only seven stay red: it covers rows 6 to 13 of the face, and
    // the first highlight line at row 13 is drawn over its last one.
    for (int row = 0; row < 7; ++row)
        expected[row] = std::string(8, 'r');
    expected[7] = expected[8] = expected[9] = std::string(8, 'b');
    expectArt(window, 16, 16, expected, { { RGB(255, 0, 0), 'r' }, { RGB(0, 0, 255), 'b' } });

    // An index equal to the count is no glyph: the highlight fills the face's inner block.
    drawImageAndText(canvas, { 40, 10, 60, 30 }, face, L"", images.count(), &images, false);
    // The block covers x 44 to 57 and y 14 to 25 of the face at (40, 10), which leaves margins of
    // 4 on the left, top and bottom and 2 on the right.
    expectArt(window, 44, 14, Art(12, std::string(14, 'b')), { { RGB(0, 0, 255), 'b' } });
}

TEST(GalleryWindowsTest, FittedAndSingleLineText)
{
    GalleryWindow window;
    tk::Canvas& canvas = window.canvas();
    canvas.font().setName(L"Tahoma");
    canvas.font().setHeight(-11);
    canvas.font().setColor(Black);
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    const std::wstring fitted = fitTextToWidth(canvas, L"A rather long caption for a narrow box", 60);
    ASSERT_GE(fitted.size(), 3u);
    EXPECT_EQ(fitted.substr(fitted.size() - 3), L"...");
    // The limit includes the three dots, not just the part of the text that was kept.
    EXPECT_LE(calcTextWidth(canvas, fitted), 60);
    EXPECT_EQ(fitTextToWidth(canvas, L"Fits", 60), L"Fits");
    // When not even one character fits, the dots are still returned, so the result can be wider
    // than the limit asked for.
    EXPECT_EQ(fitTextToWidth(canvas, L"Wide", 1), L"...");

    drawSingleLineText(canvas, fitted, { 10, 10, 70, 30 });
    // Ink lies within the box (a substitute font may differ in shape, not in place).
    int ink = 0;
    // The scan goes beyond the box on all sides, so that ink outside it is found as well.
    for (int y = 5; y < 35; ++y)
        for (int x = 5; x < 90; ++x)
            if (window.pixel(x, y) != RGB(255, 255, 255)) {
                ++ink;
                // One pixel of overhang is allowed on the right, x = 70, and one above, y = 9; the
                // left and bottom edges are strict.
                EXPECT_TRUE(x >= 10 && x < 71 && y >= 9 && y < 30) << x << ", " << y;
            }
    // Guards against a pass with nothing drawn, since an empty box would satisfy the position
    // check.
    EXPECT_GT(ink, 20);
    EXPECT_GT(calcTextHeight(canvas, L"&Menu"), 0);
    // By the Windows prefix rule a doubled ampersand shows one character and a lone one shows
    // none, so the first has to measure wider.
    EXPECT_GT(calcTextWidth(canvas, L"&&"), calcTextWidth(canvas, L"&"));
}

// Pixel (x, y) of a picture names its place: blue x, green y.
void number(Bitmap& bitmap, int width, int height)
{
    // Each coordinate has one byte, so pictures may be at most 256 pixels in either direction:
    // pixel (4, 7) becomes 0xFF000704.
    bitmap.setSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, 0xFF000000u + 256u * y + x);
}

TEST(GalleryWindowsTest, NinePartImagesAtSeveralSizes)
{
    GalleryWindow window;
    Bitmap picture;
    number(picture, 9, 9);
    int x = 10;
    // From the unscaled size to ones whose middle is no multiple of the 3-pixel tile: 31 - 6 = 25
    // leaves the last tile cut short.
    for (const tk::Size size : { tk::Size { 9, 9 }, tk::Size { 12, 10 }, tk::Size { 31, 20 }, tk::Size { 64, 40 } }) {
        Bitmap image;
        const tk::Rect client { 3, 3, size.width - 3, size.height - 3 };
        createSkinImage(image, picture, { 0, 0, 9, 9 }, cornersOf({ 3, 3, 6, 6 }), cornersOf(client), size.width,
                        size.height, true, {});
        image.draw(window.dc(), x, 10);
        for (int py = 0; py < size.height; ++py)
            for (int px = 0; px < size.width; ++px) {
                // Source column expected at px: the outer three columns on each side are copied
                // and the middle repeats columns 3 to 5. At width 12, px 1 shows column 1, px 7
                // shows 3 + 4 % 3 = 4, and px 10 shows 10 - 3 = 7.
                const int column = px < 3 ? px : px >= size.width - 3 ? px - (size.width - 9) : 3 + (px - 3) % 3;
                const int row = py < 3 ? py : py >= size.height - 3 ? py - (size.height - 9) : 3 + (py - 3) % 3;
                ASSERT_EQ(window.pixel(x + px, 10 + py), RGB(0, row, column))
                    << size.width << " x " << size.height << " at " << px << ", " << py;
            }
        x += size.width + 10;
    }
}

TEST(GalleryWindowsTest, MaskRegions)
{
    GalleryWindow window;
    // A mask with rounded corners grown to 10 x 6: the corner pixels stay outside.
    const Art mask { ".####.", "######", "######", ".####." };
    Bitmap bitmap;
    bitmap.setSize(6, 4);
    // Black pixels are inside the region and white ones outside. The art is indexed by row first,
    // then column.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            bitmap.setPixel(x, y, mask[y][x] == '#' ? 0xFF000000 : 0xFFFFFFFF);
    const SkinCut cut { { 1, 1 }, { 5, 1 }, { 1, 3 }, { 5, 3 }, { 1, 1, 5, 3 } };
    // The corners keep their one pixel while the middle grows from 4 x 2 to 8 x 4, which gives 10
    // x 6 in all.
    const SkinCut newCut { { 1, 1 }, { 9, 1 }, { 1, 5 }, { 9, 5 }, { 1, 1, 9, 5 } };
    HRGN region = createSkinRegion(bitmap, cut, newCut, 10);
    ASSERT_NE(region, nullptr);
    // The region starts at the mask's own origin, so it is moved to the place where the picture is
    // read.
    OffsetRgn(region, 10, 10);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRgn(window.dc(), region, black);
    expectArt(window, 10, 10, { ".########.", "##########", "##########", "##########", "##########", ".########." });
    // FillRgn leaves the region with its caller, so it is deleted before the variable takes the
    // next handle. The brush serves both regions and goes last.
    DeleteObject(region);

    region = regionFromMask(bitmap);
    ASSERT_NE(region, nullptr);
    OffsetRgn(region, 30, 10);
    FillRgn(window.dc(), region, black);
    expectArt(window, 30, 10, mask);
    DeleteObject(region);
    DeleteObject(black);

    Bitmap empty;
    // With nothing to cover, both functions return null instead of an empty region: here for a
    // bitmap without size, below for a new client area of zero width, from x = 1 to 1.
    EXPECT_EQ(regionFromMask(empty), nullptr);
    EXPECT_EQ(createSkinRegion(bitmap, cut, cornersOf({ 1, 1, 1, 5 }), 10), nullptr);
}

} // namespace
} // namespace skin
