/*
 * Checks the routines that bring a picture to a new size by copying its ends or corners and tiling
 * or stretching what lies between. The source pictures are mostly numbered, so that each pixel
 * tells where it came from, and expectImage compares a result with a function that leads from a
 * place in the image back to its place in the picture. Where a part is stretched, the tests look
 * at its first and last pixels or use one colour for each zone, and so do not fix how the pixels
 * between are chosen.
 */
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/NinePart.h"

#include "BitmapTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace skin {
namespace {

using skin::test::cornersOf;

// Pixel (x, y) of the picture names its place: 0xFF000000 + 256 * y + x.
Color placeColor(int x, int y) { return 0xFF000000u + 256u * y + x; }

// Colours stay distinct up to a width of 256; beyond that, pixel (256, 0) would look like pixel
// (0, 1).
void number(Bitmap& bitmap, int width, int height)
{
    bitmap.setSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, placeColor(x, y));
}

// Every pixel of image is the picture's pixel at source(x, y).
void expectImage(const Bitmap& image, int width, int height, const std::function<std::pair<int, int>(int, int)>& source)
{
    // The size is asserted before the pixels are read. A failed ASSERT leaves this helper, but the
    // test that called it goes on.
    ASSERT_EQ(image.width(), width);
    ASSERT_EQ(image.height(), height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto [sx, sy] = source(x, y);
            ASSERT_EQ(image.pixel(x, y), placeColor(sx, sy)) << "at (" << x << ", " << y << ")";
        }
}

TEST(NinePartTest, TilePiecesRepeatFromTheStartAndCutTheLastOne)
{
    struct Case {
        int start, end, length;
        std::vector<std::pair<int, int>> pieces;
    };
    // The pieces are pairs of offset and size, with the offset counted from start: 5 to 42 is 37
    // pixels, one whole piece of 20 and a second at offset 20 cut to 17. A length of 0 or less, or
    // an end not after the start, gives no piece.
    const Case cases[] = {
        { 5, 42, 20, { { 0, 20 }, { 20, 17 } } },
        { 0, 10, 5, { { 0, 5 }, { 5, 5 } } },
        { 3, 4, 7, { { 0, 1 } } },
        { 0, 10, 0, {} },
        { 0, 10, -3, {} },
        { 10, 10, 4, {} },
        { 10, 2, 4, {} },
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> pieces;
        forEachTilePiece(c.start, c.end, c.length, [&](int offset, int size) { pieces.emplace_back(offset, size); });
        EXPECT_EQ(pieces, c.pieces) << c.start << ".." << c.end << " by " << c.length;
    }
}

TEST(NinePartTest, ThreePartStripsCopyTheEndsAndTileOrStretchTheMiddle)
{
    Bitmap picture;
    number(picture, 40, 6);
    const tk::Rect part { 4, 2, 34, 5 }; // 30 x 3
    Bitmap image;
    createHorizontalSkinImage(image, picture, part, 5, 5, 47, false);
    // The 20-pixel middle at 5..25 and again at 25..42, cut to 17 pixels.
    expectImage(image, 47, 3, [](int x, int y) {
        // The right end starts at 42 in the image and at 25 in the part, hence x - 17. In the
        // middle, x = 25 is back at column 5, and x = 41 shows column 21.
        const int column = x < 5 ? x : x >= 42 ? x - 17 : 5 + (x - 5) % 20;
        return std::pair { 4 + column, 2 + y };
    });

    createHorizontalSkinImage(image, picture, part, 5, 5, 47, true);
    // The middle of the part is columns 9 to 28 of the picture; stretched, its first and last
    // columns still stand at the two edges, 5 and 41.
    EXPECT_EQ(image.pixel(5, 0), placeColor(9, 2));
    EXPECT_EQ(image.pixel(41, 2), placeColor(28, 4)); // the middle's last column ends the 37 pixels
    EXPECT_EQ(image.pixel(42, 0), placeColor(29, 2));

    Bitmap column;
    number(column, 3, 10);
    // Ends of 2 and 3 leave a middle of 5 rows, which has to fill 14 - 5 = 9: once whole, then cut
    // to 4. The bottom end moves from row 7 to row 11.
    createVerticalSkinImage(image, column, { 0, 0, 3, 10 }, 2, 3, 14, false);
    expectImage(image, 3, 14, [](int x, int y) {
        const int row = y < 2 ? y : y >= 11 ? y - 4 : 2 + (y - 2) % 5;
        return std::pair { x, row };
    });
}

TEST(NinePartTest, NinePartImageCopiesCornersAndTilesSidesAndCentre)
{
    Bitmap picture;
    number(picture, 14, 12);
    const tk::Rect part { 2, 1, 11, 10 }; // 9 x 9, borders of 3
    Bitmap image;
    // The new centre is 6 x 4, so the 3 x 3 middle fits twice across, while downwards the second
    // piece is cut to one row.
    createSkinImage(image, picture, part, cornersOf({ 3, 3, 6, 6 }), cornersOf({ 3, 3, 9, 7 }), 12, 10, true, {});
    expectImage(image, 12, 10, [](int x, int y) {
        // The right border moves from column 6 to 9 and the bottom one from row 6 to 7, hence x -
        // 3 and y - 1. The 2 and 1 added below are the part's own place in the picture.
        const int column = x < 3 ? x : x >= 9 ? x - 3 : 3 + (x - 3) % 3;
        const int row = y < 3 ? y : y >= 7 ? y - 1 : 3 + (y - 3) % 3;
        return std::pair { 2 + column, 1 + row };
    });

    // Without the client the centre keeps what the image held; a cut without extent only
    // sizes the image.
    image.clear(0xFF123456);
    createSkinImage(image, picture, part, cornersOf({ 3, 3, 6, 6 }), cornersOf({ 3, 3, 9, 7 }), 12, 10, false, {});
    // Pixel (5, 5) lies in the centre and still has the fill colour, while the corner was drawn
    // again.
    EXPECT_EQ(image.pixel(5, 5), 0xFF123456u);
    EXPECT_EQ(image.pixel(0, 0), placeColor(2, 1));
    SkinCut flat = cornersOf({ 3, 3, 6, 6 });
    // Both points now have x = 3, so the cut has no width.
    flat.rightBottom.x = flat.leftTop.x;
    createSkinImage(image, picture, part, flat, cornersOf({ 3, 3, 15, 15 }), 18, 18, true, {});
    EXPECT_EQ(image.width(), 18);
    EXPECT_EQ(image.pixel(0, 0), 0u);
}

TEST(NinePartTest, StretchedPartsKeepTheirRegions)
{
    // Corners, sides and centre in colours of their own, so that any scaling keeps them apart.
    const auto zone = [](int x, int y) {
        // The borders are 2 pixels wide on every side of the 7 x 6 picture, which leaves a middle
        // of 3 x 2.
        const int column = x < 2 ? 0 : x < 5 ? 1 : 2;
        const int row = y < 2 ? 0 : y < 4 ? 1 : 2;
        return 0xFF000000u + 16u * row + column;
    };
    Bitmap picture;
    picture.setSize(7, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            picture.setPixel(x, y, zone(x, y));
    Bitmap image;
    // The call below takes no size, so the image must have its final one beforehand.
    image.setSize(20, 15);
    createStretchImage(image, picture, { 0, 0, 7, 6 }, { 2, 2, 5, 4 }, true);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            // The borders keep their 2 pixels, so the middle runs from 2 to 18 across and from 2
            // to 13 down.
            const int column = x < 2 ? 0 : x < 18 ? 1 : 2;
            const int row = y < 2 ? 0 : y < 13 ? 1 : 2;
            ASSERT_EQ(image.pixel(x, y), 0xFF000000u + 16u * row + column) << x << ", " << y;
        }
}

TEST(NinePartTest, StretchedCentreRepeatsAcrossOrDownwards)
{
    Bitmap picture;
    number(picture, 9, 9);
    const SkinCut cut = cornersOf({ 3, 3, 6, 6 });
    const SkinCut newCut = cornersOf({ 3, 3, 10, 11 });
    Bitmap image;
    // The centre grows from 3 x 3 to 7 x 8. Horz tiles it across as 3 + 3 + 1 columns.
    createSkinImage(image, picture, { 0, 0, 9, 9 }, cut, newCut, 13, 14, true,
                    { false, false, false, false, true, StretchType::Horz });
    // Columns repeat every 3 pixels, the last piece cut to one; rows are stretched 3 -> 8.
    for (int x = 3; x < 10; ++x) {
        EXPECT_EQ(image.pixel(x, 3), placeColor(3 + (x - 3) % 3, 3)) << x;
        // Row 10 is the last of the stretched centre and must show the last source row, 5.
        EXPECT_EQ(image.pixel(x, 10), placeColor(3 + (x - 3) % 3, 5)) << x;
    }
    createSkinImage(image, picture, { 0, 0, 9, 9 }, cut, newCut, 13, 14, true,
                    { false, false, false, false, true, StretchType::Vert });
    // With Vert the directions change places: the 8 rows are tiled as 3 + 3 + 2, and the columns
    // are stretched from 3 to 7, so that column 9 shows source column 5.
    for (int y = 3; y < 11; ++y) {
        EXPECT_EQ(image.pixel(3, y), placeColor(3, 3 + (y - 3) % 3)) << y;
        EXPECT_EQ(image.pixel(9, y), placeColor(5, 3 + (y - 3) % 3)) << y;
    }
}

TEST(NinePartTest, BorderStripsOfAFrame)
{
    Bitmap picture;
    number(picture, 9, 9);
    Bitmap left, top, right, bottom;
    createSkinBorderImages({ left, top, right, bottom }, picture, { 0, 0, 9, 9 }, cornersOf({ 3, 3, 6, 6 }),
                           cornersOf({ 3, 3, 9, 7 }), 12, 10, {});
    // The top and bottom strips have the full width of 12, corners included. The middle starts at
    // 3, a multiple of its length, so x % 3 needs no shift.
    const auto across = [](int x) { return x < 3 ? x : x >= 9 ? x - 3 : 3 + x % 3; };
    expectImage(top, 12, 3, [&](int x, int y) { return std::pair { across(x), y }; });
    expectImage(bottom, 12, 3, [&](int x, int y) { return std::pair { across(x), 6 + y }; });
    // The side strips hold the part between the top and bottom borders, 10 - 3 - 3 = 4 rows, and
    // count y from their own top: row 3 shows source row 3 again.
    expectImage(left, 3, 4, [](int x, int y) { return std::pair { x, 3 + y % 3 }; });
    expectImage(right, 3, 4, [](int x, int y) { return std::pair { 6 + x, 3 + y % 3 }; });

    // Stretched, the middles run between the new points, first and last pixels kept.
    createSkinBorderImages({ left, top, right, bottom }, picture, { 0, 0, 9, 9 }, cornersOf({ 3, 3, 6, 6 }),
                           cornersOf({ 3, 3, 9, 7 }), 12, 10, { true, true, true, true });
    for (int x : { 0, 2 })
        EXPECT_EQ(top.pixel(x, 1), placeColor(x, 1));
    EXPECT_EQ(top.pixel(3, 1), placeColor(3, 1));
    // The three middle columns are stretched over 3 to 8: the last shows source column 5, and the
    // right end follows at 9 unscaled.
    EXPECT_EQ(top.pixel(8, 1), placeColor(5, 1));
    EXPECT_EQ(top.pixel(9, 1), placeColor(6, 1));
    EXPECT_EQ(left.pixel(1, 0), placeColor(1, 3));
    EXPECT_EQ(left.pixel(1, 3), placeColor(1, 5));
    EXPECT_EQ(right.pixel(2, 3), placeColor(8, 5));

    // A frame without a top border leaves the top strip as it was.
    Bitmap untouched;
    createSkinBorderImages({ left, untouched, right, bottom }, picture, { 0, 0, 9, 9 }, cornersOf({ 3, 0, 6, 6 }),
                           cornersOf({ 3, 0, 9, 7 }), 12, 10, {});
    EXPECT_TRUE(untouched.empty());
    // With no border above it the left strip starts at the top of the frame and ends at the bottom
    // border: 7 rows instead of 4.
    EXPECT_EQ(left.height(), 7);
}

} // namespace
} // namespace skin
