/*
 * Checks how the black pixels of a mask become rectangles and a region data block, and how the
 * mask of a skin becomes a region at another size. Masks are drawn from rows of characters. The
 * data block is compared field by field through int32At, while the rectangles of a resized skin
 * are painted back into rows by coverage, so that those tests hold the covered pixels fixed and
 * not the way they are split up.
 */
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/MaskRegion.h"

#include "BitmapTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace skin {
namespace {

using skin::test::cornersOf;

constexpr Color Black = 0xFF000000;
constexpr Color White = 0xFFFFFFFF;

// A mask from rows of '#' (inside) and '.' (outside).
void drawMask(Bitmap& mask, const std::vector<std::string>& rows)
{
    // The first row sets the width, so there must be at least one row, and no row may be shorter
    // than the first.
    mask.setSize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            mask.setPixel(x, y, rows[y][x] == '#' ? Black : White);
}

// Joins four bytes, lowest first, into field number index. Reading through at() makes a block that
// is too short throw instead of being read past its end.
std::int32_t int32At(const std::vector<std::uint8_t>& data, size_t index)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | data.at(4 * index + i);
    return static_cast<std::int32_t>(value);
}

// Which pixels of width x height the rectangles cover.
std::vector<std::string> coverage(const std::vector<tk::Rect>& rects, int width, int height)
{
    // Rectangles are clipped to the given size and may overlap without a trace, so neither parts
    // outside nor double cover show up in the result.
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (const tk::Rect& rect : rects)
        for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, height); ++y)
            for (int x = std::max(rect.left, 0); x < std::min(rect.right, width); ++x)
                rows[y][x] = '#';
    return rows;
}

TEST(MaskRegionTest, RegionDataHoldsTheRunsOfBlackPixels)
{
    Bitmap mask;
    drawMask(mask, { "#.#" });
    const std::vector<std::uint8_t> data = regionDataFromMask(mask, 0, 0);
    ASSERT_EQ(data.size(), 64u);
    // Eight header fields, among them the size 32, the count 2 and the bounds 0, 0, 3, 1; then
    // four fields for each run: columns 0 to 1 and 2 to 3, right and bottom exclusive.
    const std::vector<std::int32_t> expected { 32, 1, 2, 0, 0, 0, 3, 1, 0, 0, 1, 1, 2, 0, 3, 1 };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(int32At(data, i), expected[i]) << "field " << i;

    // Moved by (x, y), bounds included; a pixel counts as black by its colour alone.
    drawMask(mask, { "..##", "#..." });
    // Black with alpha 0 next to opaque black: both belong to one run, columns 2 to 4, which moves
    // to 12 to 14.
    mask.setPixel(3, 0, 0x00000000);
    EXPECT_EQ(maskRuns(mask, 10, -5), (std::vector<tk::Rect> { { 12, -5, 14, -4 }, { 10, -4, 11, -3 } }));
    const std::vector<std::uint8_t> moved = regionDataFromMask(mask, 10, -5);
    EXPECT_EQ(int32At(moved, 4), 10);
    EXPECT_EQ(int32At(moved, 5), -5);
    // The mask is 4 x 2, so the bounds end at 10 + 4 = 14 and -5 + 2 = -3.
    EXPECT_EQ(int32At(moved, 6), 14);
    EXPECT_EQ(int32At(moved, 7), -3);

    // A mask without a size gives no data at all, but one with a size and no black pixel still
    // gives the header.
    EXPECT_TRUE(regionDataFromMask(Bitmap {}, 0, 0).empty());
    Bitmap outside;
    drawMask(outside, { "...." });
    EXPECT_EQ(regionDataFromMask(outside, 0, 0).size(), 32u);
}

TEST(MaskRegionTest, MoreRunsThanTheOldTableHeld)
{
    // Every other pixel black: 100 runs per row, 12,000 in all.
    Bitmap mask;
    mask.setSize(200, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x)
            mask.setPixel(x, y, x % 2 == 0 ? Black : White);
    const std::vector<std::uint8_t> data = regionDataFromMask(mask, 0, 0);
    ASSERT_EQ(data.size(), 32u + 16u * 12000u);
    EXPECT_EQ(int32At(data, 2), 12000);
    // Eight header fields and four for each earlier rectangle: the last one starts at field 48004
    // and holds column 198 of row 119.
    const size_t last = 8 + 4 * 11999;
    EXPECT_EQ(int32At(data, last), 198);
    EXPECT_EQ(int32At(data, last + 1), 119);
    EXPECT_EQ(int32At(data, last + 2), 199);
    EXPECT_EQ(int32At(data, last + 3), 120);
}

TEST(MaskRegionTest, SkinRegionJoinsTheClientAndTheBorderStrips)
{
    // A 20 x 16 mask with black borders of 5 pixels on every side.
    std::vector<std::string> rows(16, std::string(20, '#'));
    // Whitens columns 5 to 14 of rows 5 to 10, the client area of the mask.
    for (int y = 5; y < 11; ++y)
        rows[y].replace(5, 10, 10, '.');
    Bitmap mask;
    drawMask(mask, rows);
    const auto rects = skinRegionRects(mask, cornersOf({ 5, 5, 15, 11 }), cornersOf({ 5, 5, 95, 45 }), 100);
    ASSERT_TRUE(rects);
    // The client must be covered as well, although the mask is white there.
    EXPECT_EQ(coverage(*rects, 100, 50), std::vector<std::string>(50, std::string(100, '#')));

    // Rounded corners: the corner pixels outside stay outside at the new size, and a mask
    // without a top border still gives its bottom strip.
    const std::vector<std::string> rounded { ".####.", "######", "######", ".####." };
    // The client rectangle starts at y = 0, so no strip lies above it. The new cut is 4 pixels
    // wider and 2 higher.
    const SkinCut cut { { 1, 1 }, { 5, 1 }, { 1, 3 }, { 5, 3 }, { 1, 0, 5, 3 } };
    const SkinCut newCut { { 1, 1 }, { 9, 1 }, { 1, 5 }, { 9, 5 }, { 1, 0, 9, 5 } };
    drawMask(mask, rounded);
    const auto bottomOnly = skinRegionRects(mask, cut, newCut, 10);
    ASSERT_TRUE(bottomOnly);
    const std::vector<std::string> expected { ".########.", "##########", "##########", "##########",
                                              "##########", ".########." };
    EXPECT_EQ(coverage(*bottomOnly, 10, 6), expected);
}

TEST(MaskRegionTest, NoRegionForCrossedPointsOrAnEmptyClient)
{
    Bitmap mask;
    drawMask(mask, { "###", "#.#", "###" });
    SkinCut crossed = cornersOf({ 1, 1, 2, 2 });
    // The right top point now lies left of the left top one, 0 against 1, and no region comes
    // back.
    crossed.rightTop.x = 0;
    EXPECT_FALSE(skinRegionRects(mask, cornersOf({ 1, 1, 2, 2 }), crossed, 3));
    // Here the points are in order, but the client runs from x = 1 to x = 1 and has no width.
    EXPECT_FALSE(skinRegionRects(mask, cornersOf({ 1, 1, 2, 2 }), cornersOf({ 1, 1, 1, 2 }), 3));
}

} // namespace
} // namespace skin
