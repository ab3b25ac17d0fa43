#include "skin/graphics/Bitmap.h"
#include "skin/graphics/PixelRows.h"
#include "skin/graphics/PixelView.h"

#include "BitmapTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace skin {
namespace {

using skin::test::pixelsOf;

// A bitmap whose pixel (x, y) is 0xFF000000 + 16 * y + x, so each pixel names its place.
void number(Bitmap& bitmap, int width, int height)
{
    bitmap.setSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, 0xFF000000u + 16 * y + x);
}

TEST(DrawTest, StretchSourcePositions)
{
    struct Case {
        int sourceStart, sourceEnd, destinationSize;
        Sampling sampling;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // Factor 0.5: truncated onto bitmaps, rounded half to even (0.5 -> 0, 1.5 -> 2) onto DIBs.
        { 0, 3, 5, Sampling::Truncate, { 0, 0, 1, 1, 2 } },
        { 0, 3, 5, Sampling::Round, { 0, 0, 1, 2, 2 } },
        // A destination one pixel wide takes the middle of the source.
        { 4, 10, 1, Sampling::Truncate, { 6 } },
        { 2, 6, 2, Sampling::Truncate, { 2, 5 } },
        { 0, 4, 7, Sampling::Round, { 0, 0, 1, 2, 2, 2, 3 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sampleIndices(c.sourceStart, c.sourceEnd, 0, c.destinationSize, 0, c.destinationSize, c.sampling),
                  c.expected)
            << c.sourceStart << ".." << c.sourceEnd << " onto " << c.destinationSize;
    // A clipped part of the destination gets the same positions as the whole.
    EXPECT_EQ(sampleIndices(0, 3, 10, 5, 12, 14, Sampling::Truncate), (std::vector<int> { 1, 1 }));
}

TEST(DrawTest, SameSizeDrawingByFlags)
{
    Bitmap source;
    source.setSize(3, 1);
    source.setPixel(0, 0, 0x80FF0000);
    source.setPixel(1, 0, KeyColor);
    source.setPixel(2, 0, 0x00123456);
    const auto drawn = [&](bool alphaBlend, bool transparent) {
        Bitmap target;
        target.setSize(3, 1);
        target.clear(0xFF0000FF);
        source.setAlphaBlend(alphaBlend);
        source.setTransparent(transparent);
        source.draw(target, 0, 0);
        return pixelsOf(target);
    };
    EXPECT_EQ(drawn(false, false), (std::vector<Color> { 0x80FF0000, KeyColor, 0x00123456 }));
    EXPECT_EQ(drawn(false, true), (std::vector<Color> { 0xFFFF0000, 0xFF0000FF, 0xFF123456 }));
    // AlphaBlend wins over Transparent; the key colour has alpha 0, so it leaves the target.
    EXPECT_EQ(drawn(true, true),
              (std::vector<Color> { blendPixel(0x80FF0000, 0xFF0000FF), 0xFF0000FF, 0xFF0000FF }));
}

TEST(DrawTest, StretchingOntoABitmapClipsAndTruncates)
{
    Bitmap source;
    number(source, 3, 2);
    Bitmap target;
    target.setSize(6, 3);
    // 3 x 2 onto 5 x 4 at (2, 0): columns 0, 0, 1, 1, 2 cut by the target's right edge,
    // rows 0, 0, 0, 1 cut by its bottom.
    source.draw(target, tk::Rect { 2, 0, 7, 4 });
    const Color a = 0xFF000000, b = a + 1;
    const std::vector<Color> expected {
        0, 0, a, a, b, b,
        0, 0, a, a, b, b,
        0, 0, a, a, b, b,
    };
    EXPECT_EQ(pixelsOf(target), expected);
}

TEST(DrawTest, RectanglesThatDrawNothing)
{
    Bitmap source;
    number(source, 4, 4);
    Bitmap target;
    target.setSize(4, 4);
    source.draw(target, tk::Rect { 0, 0, 4, 4 }, tk::Rect { 1, 1, 1, 3 }); // empty source part
    source.draw(target, tk::Rect { 0, 0, 4, 4 }, tk::Rect { 1, 1, 5, 3 }); // beyond the source
    source.draw(target, tk::Rect { 0, 0, 4, 4 }, tk::Rect { -1, 0, 2, 2 });
    source.draw(target, tk::Rect { 5, 0, 9, 4 }); // beyond the target
    Bitmap empty;
    source.draw(empty, 0, 0);
    empty.draw(target, 0, 0);
    EXPECT_EQ(pixelsOf(target), std::vector<Color>(16, 0));
}

// A 4 x 4 source over (0, 0, 10, 4): three tiles, the last 2 wide from the source's left.
TEST(DrawTest, TileGrid)
{
    std::vector<std::pair<tk::Rect, tk::Rect>> tiles;
    forEachTile({ 0, 0, 10, 4 }, { 4, 0, 8, 4 }, { 0, 0, 10, 4 }, [&](const tk::Rect& tile, const tk::Rect& source) {
        tiles.emplace_back(tile, source);
    });
    const std::vector<std::pair<tk::Rect, tk::Rect>> expected {
        { { 0, 0, 4, 4 }, { 4, 0, 8, 4 } },
        { { 4, 0, 8, 4 }, { 4, 0, 8, 4 } },
        { { 8, 0, 10, 4 }, { 4, 0, 6, 4 } },
    };
    EXPECT_EQ(tiles, expected);

    tiles.clear();
    forEachTile({ 1, 1, 4, 4 }, { 0, 0, 2, 2 }, { 0, 0, 99, 99 }, [&](const tk::Rect& tile, const tk::Rect& source) {
        tiles.emplace_back(tile, source);
    });
    EXPECT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles.back(), (std::pair<tk::Rect, tk::Rect> { { 3, 3, 4, 4 }, { 0, 0, 1, 1 } }));

    // Only the tiles that meet the bounds are visited, whatever the size of the destination.
    tiles.clear();
    const tk::Rect huge { -2147483647 - 1, 0, 2147483647, 1 };
    forEachTile(huge, { 0, 0, 2, 1 }, { 0, 0, 3, 1 }, [&](const tk::Rect& tile, const tk::Rect& source) {
        tiles.emplace_back(tile, source);
    });
    const std::vector<std::pair<tk::Rect, tk::Rect>> meeting { { { 0, 0, 2, 1 }, { 0, 0, 2, 1 } },
                                                               { { 2, 0, 4, 1 }, { 0, 0, 2, 1 } } };
    EXPECT_EQ(tiles, meeting);

    int count = 0;
    forEachTile({ 0, 0, 10, 4 }, { 0, 0, 0, 4 }, { 0, 0, 10, 4 }, [&](const tk::Rect&, const tk::Rect&) { ++count; });
    forEachTile({ 2147483000, 0, 2147483647, 1 }, { 0, 0, 700, 1 }, { 2147483000, 0, 2147483647, 1 },
                [&](const tk::Rect&, const tk::Rect&) { ++count; });
    EXPECT_EQ(count, 1);
}

TEST(DrawTest, RectanglesAtTheEndsOfTheIntRangeClip)
{
    Bitmap source;
    number(source, 2, 2);
    Bitmap target;
    target.setSize(3, 3);
    const int most = 2147483647, least = -2147483647 - 1;
    source.draw(target, most - 1, most - 1);
    source.draw(target, least, least, { 0, 0, 2, 2 });
    EXPECT_EQ(pixelsOf(target), std::vector<Color>(9, 0));
    source.draw(target, tk::Rect { least, least, most, most });
    source.tile(target, { least, least, most, most }, { 0, 0, 2, 2 });
    source.tileClip(target, { least, 0, most, 3 }, { 1, 1, 2, 2 }, { 0, 0, 1, 1 });
    EXPECT_NE(target.pixel(1, 1), 0u);
}

TEST(DrawTest, TileAndTileClipOntoABitmap)
{
    Bitmap source;
    number(source, 4, 1);
    Bitmap target;
    target.setSize(10, 1);
    source.tileClip(target, { 0, 0, 10, 1 }, { 5, 0, 6, 1 }, { 0, 0, 4, 1 });
    const Color p0 = 0xFF000000;
    EXPECT_EQ(pixelsOf(target), (std::vector<Color> { 0, 0, 0, 0, p0, p0 + 1, p0 + 2, p0 + 3, 0, 0 }));
    source.tile(target, { 0, 0, 10, 1 }, { 0, 0, 4, 1 });
    EXPECT_EQ(target.pixel(8, 0), p0);
    EXPECT_EQ(target.pixel(9, 0), p0 + 1);
    EXPECT_EQ(target.pixel(3, 0), p0 + 3);
}

TEST(DrawTest, MergeDrawPutsTheSourceUnderneath)
{
    Bitmap source;
    source.setSize(3, 1);
    source.clear(0xFF0000FF);
    Bitmap bitmap;
    bitmap.setSize(3, 2);
    bitmap.setPixel(0, 0, 0x00FFFFFF);
    bitmap.setPixel(1, 0, 0xFF00FF00);
    bitmap.setPixel(2, 0, 0x80FF0000);
    bitmap.setPixel(0, 1, 0x00FFFFFF);
    // A negative left moves the origin right; the source has one row, so row 1 stays.
    bitmap.mergeDraw(source, 0, 0, { -1, 0, 9, 9 });
    bitmap.mergeDraw(source, 0, 1, { 0, 0, 1, 1 });
    EXPECT_EQ(pixelsOf(bitmap), (std::vector<Color> { 0x00FFFFFF, 0xFF00FF00, blendPixel(0x80FF0000, 0xFF0000FF),
                                                      0xFF0000FF, 0, 0 }));
}

TEST(DrawTest, FillRectStoresOrBlendsByTheAlphaBlendFlag)
{
    Bitmap bitmap;
    bitmap.setSize(3, 1);
    bitmap.clear(0xFF0000FF);
    bitmap.fillRect({ -5, 0, -1, 1 }, 0x00123456);
    EXPECT_EQ(pixelsOf(bitmap), std::vector<Color>(3, 0xFF0000FF));
    bitmap.fillRect({ 2, -1, 9, 9 }, 0x00123456);
    EXPECT_EQ(bitmap.pixel(2, 0), 0x00123456u);
    bitmap.setAlphaBlend(true);
    bitmap.fillRect({ 0, 0, 1, 1 }, 0x00ABCDEF);
    bitmap.fillRect({ 1, 0, 2, 1 }, 0x80FF0000);
    EXPECT_EQ(pixelsOf(bitmap), (std::vector<Color> { 0xFF0000FF, blendPixel(0x80FF0000, 0xFF0000FF), 0x00123456 }));
}

TEST(DrawTest, BottomUpViewsStretchWithRounding)
{
    Bitmap source;
    number(source, 3, 1);
    std::vector<Color> dib(5 * 2, 0);
    const PixelView view = PixelView::bottomUp(dib.data(), 5, 2);
    stretchPixels(view, { 0, 0, 5, 1 }, { 0, 0, 5, 1 }, { source.bits(), 3, 3, 1 }, { 0, 0, 3, 1 }, DrawMode::Copy,
                  Sampling::Round);
    const Color p = 0xFF000000;
    // Line 0 of a bottom-up DIB is its last row in memory.
    EXPECT_EQ(dib, (std::vector<Color> { 0, 0, 0, 0, 0, p, p, p + 1, p + 2, p + 2 }));
}

// Stretched copies gather straight into the target: every pixel must still be the source pixel
// at the sampled column and row, for parts of unusual shape (one pixel, one row, odd sizes,
// clipped), and the source must stay as it was.
TEST(DrawTest, StretchedCopiesTakeTheSampledSourcePixel)
{
    struct Case {
        tk::Rect destination, clip, source;
    };
    const Case cases[] = {
        { { 0, 0, 7, 5 }, { 0, 0, 7, 5 }, { 0, 0, 3, 2 } },
        { { 1, 2, 10, 3 }, { 0, 0, 12, 12 }, { 2, 1, 3, 4 } },   // one row from a column
        { { 0, 0, 1, 1 }, { 0, 0, 12, 12 }, { 0, 0, 5, 5 } },   // one pixel from many
        { { 2, 1, 11, 12 }, { 0, 0, 12, 12 }, { 4, 4, 5, 5 } }, // many from one pixel
        { { -3, -2, 13, 9 }, { 1, 1, 6, 8 }, { 1, 0, 4, 3 } },  // clipped on every side
        { { 0, 0, 12, 9 }, { 0, 0, 12, 12 }, { 0, 0, 11, 12 } }, // shrunk in both directions
    };
    for (const Case& c : cases) {
        Bitmap source;
        number(source, 12, 12);
        Bitmap target;
        target.setSize(12, 12);
        target.clear(0xFF111111);
        std::vector<Color> expected = pixelsOf(target);
        const tk::Rect area = c.clip.intersected(c.destination).intersected({ 0, 0, 12, 12 });
        const std::vector<int> columns = sampleIndices(c.source.left, c.source.right, c.destination.left,
                                                       c.destination.width(), area.left, area.right, Sampling::Truncate);
        const std::vector<int> rows = sampleIndices(c.source.top, c.source.bottom, c.destination.top,
                                                    c.destination.height(), area.top, area.bottom, Sampling::Truncate);
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                expected[static_cast<size_t>(y * 12 + x)]
                    = source.pixel(columns[static_cast<size_t>(x - area.left)], rows[static_cast<size_t>(y - area.top)]);
        const std::vector<Color> before = pixelsOf(source);
        stretchPixels(viewOf(target), c.destination, c.clip, viewOf(source), c.source, DrawMode::Copy, Sampling::Truncate);
        EXPECT_EQ(pixelsOf(target), expected) << c.destination.left << "," << c.destination.top;
        EXPECT_EQ(pixelsOf(source), before);
    }
}

} // namespace
} // namespace skin
