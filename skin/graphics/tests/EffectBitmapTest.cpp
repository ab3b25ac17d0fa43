/*
 * Runs the transitions, filters and geometric copies of EffectBitmap on tiny pictures and compares
 * every resulting pixel with values worked out by hand. Small helpers build grey pictures from
 * lists of levels and turn results back into such lists, so a whole picture can be compared in one
 * expectation. Transitions and filters change the bitmap they are called on, which is why pictures
 * are rebuilt between cases unless a call is expected to change nothing. Other tests feed in
 * extreme factors, amounts, rectangles and sizes to pin down clamping and bounds. Random pictures
 * and noise come from fixed seeds.
 */
#include "skin/graphics/EffectBitmap.h"

#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <vector>

namespace skin {
namespace {

// Multiplying by 0x010101 repeats the level in all three channels: 100 (0x64) gives 0x646464. The
// level must be 0 to 255, as a larger one would carry into the next channel.
std::uint32_t gray(int value)
{
    return static_cast<std::uint32_t>(value) * 0x010101u;
}

// The values run row by row and are read without a check, so there must be at least width * height
// of them.
EffectBitmap grayPicture(const std::vector<int>& values, int width, int height)
{
    EffectBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, gray(values[static_cast<size_t>(y * width + x)]));
    return bitmap;
}

EffectBitmap uniform(int width, int height, int value)
{
    return grayPicture(std::vector<int>(static_cast<size_t>(width * height), value), width, height);
}

// The grey levels of all pixels, row by row; -1 for a pixel whose channels differ.
std::vector<int> grays(const EffectBitmap& bitmap)
{
    std::vector<int> result;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const std::uint32_t p = bitmap.pixel(x, y);
            // The low byte is spread over all channels again and compared: 0x646464 gives 100,
            // while 0x646465 differs from 0x656565 and gives -1. No expected grey list contains
            // -1, so a tinted pixel fails the comparison.
            result.push_back(p == gray(p & 0xFF) ? static_cast<int>(p & 0xFF) : -1);
        }
    return result;
}

std::vector<int> columns(int from, int count)
{
    std::vector<int> result;
    for (int i = 0; i < count; ++i)
        result.push_back(from + i);
    return result;
}

TEST(EffectBitmapTest, RowsAndPixels)
{
    for (const auto& [width, rowLength] : { std::pair { 1, 4 }, { 2, 8 }, { 3, 12 }, { 4, 12 }, { 5, 16 } }) {
        EffectBitmap bitmap(width, 3);
        // A row takes 3 bytes a pixel, rounded up to a multiple of 4: width 5 needs 15 bytes and
        // gets 16, width 4 needs exactly 12.
        EXPECT_EQ(bitmap.rowLength(), rowLength) << width;
        EXPECT_EQ(bitmap.size(), static_cast<size_t>(rowLength * 3));
        EXPECT_EQ(bitmap.pixel(0, 0), 0u);
    }
    EffectBitmap bitmap(2, 2);
    bitmap.setPixel(1, 1, 0x123456);
    // Bytes lie in the order blue, green, red, so pixel 1 starts at byte 3 with 0x56 and ends at
    // byte 5 with 0x12.
    EXPECT_EQ(bitmap.scanLine(1)[3], 0x56);
    EXPECT_EQ(bitmap.scanLine(1)[5], 0x12);
    EXPECT_EQ(bitmap.pixel(1, 1), 0x123456u);
    // Writes outside the picture are dropped and reads there give 0. Without the check, x = 2
    // would land in the two fill bytes of row 0 and the first byte of row 1.
    bitmap.setPixel(2, 0, 0xFFFFFF);
    bitmap.setPixel(-1, 0, 0xFFFFFF);
    EXPECT_EQ(bitmap.pixel(2, 0), 0u);
    EXPECT_EQ(grays(bitmap)[0], 0);

    // The buffer holds exactly 2 pixels x 3 bytes, so getScanLine may copy only the pixel bytes,
    // not the full row length of 8.
    std::uint8_t line[6];
    bitmap.getScanLine(1, line);
    bitmap.setLine(0, line);
    EXPECT_EQ(bitmap.pixel(1, 0), 0x123456u);
    const EffectBitmap copy(bitmap);
    EXPECT_EQ(copy.pixel(1, 0), 0x123456u);
    // The copy owns its own pixels, so changing one bitmap cannot show in the other.
    EXPECT_NE(copy.bits(), bitmap.bits());

    // A zero or negative width gives an empty bitmap with no pixel memory, whereas a width that is
    // too large throws.
    EXPECT_EQ(EffectBitmap(0, 5).width(), 0);
    EXPECT_EQ(EffectBitmap(-3, 5).bits(), nullptr);
    EXPECT_THROW(EffectBitmap(70000, 1), tk::Exception);
}

using Transition = std::function<void(EffectBitmap&, const EffectBitmap&, double)>;

// One row of a transition table. The expected levels are in the order grays() returns them, width
// * height in number, and the name is printed when the case fails.
struct TransitionCase {
    const char* name;
    Transition run;
    int width;
    int height;
    double factor;
    std::vector<int> expected;
};

// These wrappers give the member functions one common signature, so that tables and loops can run
// them alike.
const Transition morph = [](EffectBitmap& b, const EffectBitmap& i, double f) { b.morph(i, f); };
const Transition horizontal = [](EffectBitmap& b, const EffectBitmap& i, double f) { b.morphHorizontalGradient(i, f); };
const Transition vertical = [](EffectBitmap& b, const EffectBitmap& i, double f) { b.morphVerticalGradient(i, f); };
const Transition gradient = [](EffectBitmap& b, const EffectBitmap& i, double f) { b.morphGradient(i, f); };
const Transition leftGradient = [](EffectBitmap& b, const EffectBitmap& i, double f) { b.morphLeftGradient(i, f); };
const Transition rightGradient = [](EffectBitmap& b, const EffectBitmap& i, double f) { b.morphRightGradient(i, f); };
const Transition push = [](EffectBitmap& b, const EffectBitmap& i, double f) { b.morphPush(i, f); };
const Transition leftSlide = [](EffectBitmap& b, const EffectBitmap& i, double f) { b.morphLeftSlide(i, f); };
const Transition rightSlide = [](EffectBitmap& b, const EffectBitmap& i, double f) { b.morphRightSlide(i, f); };

// Comparisons with NaN are false, so a clamp made of plain < and > tests would let it through. The
// cases below expect morph to treat it like a factor below 0.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Blends of a black picture (0) with an incoming one of grey 200: a blended pixel shows
// 200 x the incoming share.
TEST(EffectBitmapTest, BlendingTransitions)
{
    // The ramps are linear. Left gradient 0.5 reaches over 5 of 10 columns, so the level drops by
    // 200 / 5 = 40 a column. Horizontal 0 peaks at column 5 and falls off to both sides; at 0.4
    // columns 3 to 7 are fully incoming and the 3 columns before them rise as 200 * x / 3: 0, 67,
    // 133. The vertical ramp at 0 is 4 rows long, in steps of 50.
    const std::vector<TransitionCase> cases {
        { "morph half", morph, 4, 1, 0.5, { 100, 100, 100, 100 } },
        { "morph beyond 1", morph, 2, 1, 2, { 200, 200 } },
        { "morph below 0", morph, 2, 1, -1, { 0, 0 } },
        { "morph NaN", morph, 2, 1, NaN, { 0, 0 } },
        { "left gradient 0 still shows column 0", leftGradient, 10, 1, 0, { 200, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { "left gradient half", leftGradient, 10, 1, 0.5, { 200, 160, 120, 80, 40, 0, 0, 0, 0, 0 } },
        { "left gradient of one column copies", leftGradient, 1, 2, 0, { 200, 200 } },
        { "left gradient of one column, factor 1", leftGradient, 1, 1, 1, { 200 } },
        { "right gradient 0", rightGradient, 10, 1, 0, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 200 } },
        { "right gradient half", rightGradient, 10, 1, 0.5, { 0, 0, 0, 0, 0, 40, 80, 120, 160, 200 } },
        { "right gradient 1", rightGradient, 10, 1, 1, { 20, 40, 60, 80, 100, 120, 140, 160, 180, 200 } },
        { "right gradient below 0", rightGradient, 10, 1, -4, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 200 } },
        { "horizontal 1 is all incoming", horizontal, 10, 1, 1, std::vector<int>(10, 200) },
        { "horizontal 0", horizontal, 10, 1, 0, { 0, 40, 80, 120, 160, 200, 160, 120, 80, 40 } },
        { "horizontal 0.4", horizontal, 10, 1, 0.4, { 0, 67, 133, 200, 200, 200, 200, 200, 133, 67 } },
        { "horizontal below 0 acts as 0", horizontal, 10, 1, -5, { 0, 40, 80, 120, 160, 200, 160, 120, 80, 40 } },
        { "horizontal beyond 1 acts as 1", horizontal, 10, 1, 7, std::vector<int>(10, 200) },
        { "vertical 0", vertical, 1, 10, 0, { 0, 0, 50, 100, 150, 200, 150, 100, 50, 0 } },
        { "vertical without ramp", vertical, 1, 10, 0.8, std::vector<int>(10, 200) },
        { "vertical ramp of one row", vertical, 1, 10, 0.7, { 0, 0, 200, 200, 200, 200, 200, 200, 200, 0 } },
        { "vertical below 0 acts as 0", vertical, 1, 10, -2, { 0, 0, 50, 100, 150, 200, 150, 100, 50, 0 } },
        { "gradient of a tall picture is vertical", gradient, 1, 10, 0, { 0, 0, 50, 100, 150, 200, 150, 100, 50, 0 } },
        { "gradient of a wide picture is horizontal", gradient, 10, 1, 0, { 0, 40, 80, 120, 160, 200, 160, 120, 80, 40 } },
    };
    for (const TransitionCase& c : cases) {
        EffectBitmap bitmap = uniform(c.width, c.height, 0);
        c.run(bitmap, uniform(c.width, c.height, 200), c.factor);
        EXPECT_EQ(grays(bitmap), c.expected) << c.name;
    }

    EffectBitmap black = uniform(1, 1, 0);
    black.morph(uniform(1, 1, 255), 0.5);
    EXPECT_EQ(grays(black)[0], 128) << "127.5 rounds to even";
}

// Moves of a picture whose column x shows 10 + x under an incoming one showing 100 + x.
TEST(EffectBitmapTest, MovingTransitions)
{
    // Push moves both pictures: at 0.3 the last 4 incoming columns enter on the left and the
    // current ones shift right by 4, losing 16 to 19. Slides leave the current picture in place:
    // left slide 0.3 covers columns 0 to 2 with 107 to 109, and column 3 still shows 13. Right
    // slide covers the right end with the first incoming columns.
    const std::vector<TransitionCase> cases {
        { "push 0 shows the last incoming column", push, 10, 1, 0, { 109, 10, 11, 12, 13, 14, 15, 16, 17, 18 } },
        { "push 0.3", push, 10, 1, 0.3, { 106, 107, 108, 109, 10, 11, 12, 13, 14, 15 } },
        { "push 1", push, 10, 1, 1, columns(100, 10) },
        { "push below 0", push, 3, 1, -9, { 102, 10, 11 } },
        { "left slide 0.3", leftSlide, 10, 1, 0.3, { 107, 108, 109, 13, 14, 15, 16, 17, 18, 19 } },
        { "left slide 0 shows one column", leftSlide, 10, 1, 0, { 109, 11, 12, 13, 14, 15, 16, 17, 18, 19 } },
        { "left slide 1 keeps one column", leftSlide, 4, 1, 1, { 101, 102, 103, 13 } },
        { "left slide of one column copies", leftSlide, 1, 1, 0, { 100 } },
        { "right slide 0.3", rightSlide, 10, 1, 0.3, { 10, 11, 12, 13, 14, 15, 16, 100, 101, 102 } },
        { "right slide NaN shows one column", rightSlide, 4, 1, NaN, { 10, 11, 12, 100 } },
    };
    for (const TransitionCase& c : cases) {
        EffectBitmap bitmap = grayPicture(columns(10, c.width), c.width, 1);
        c.run(bitmap, grayPicture(columns(100, c.width), c.width, 1), c.factor);
        EXPECT_EQ(grays(bitmap), c.expected) << c.name;
    }
}

// Large pictures blend through a table; they must come out as their rows blended alone.
TEST(EffectBitmapTest, LargeMorphMatchesRowByRow)
{
    constexpr int Width = 300;
    constexpr int Height = 80;
    // The fixed seed gives the same two pictures on every run, so a failing row can be reproduced.
    std::mt19937 random(9);
    EffectBitmap current(Width, Height);
    EffectBitmap incoming(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            current.setPixel(x, y, random() & 0xFFFFFF);
            incoming.setPixel(x, y, random() & 0xFFFFFF);
        }
    // A factor of 0.5 puts each odd sum of two channels exactly halfway between two levels, so it
    // exercises the rounding of ties; the other factors give uneven shares.
    for (const double factor : { 0.5, 0.37, 0.999 }) {
        // Morphing works in place, so it runs on a copy; current is still needed below as the
        // source of the single rows.
        EffectBitmap whole(current);
        whole.morph(incoming, factor);
        for (int y = 0; y < Height; ++y) {
            EffectBitmap row(Width, 1), incomingRow(Width, 1);
            row.setLine(0, current.scanLine(y));
            incomingRow.setLine(0, incoming.scanLine(y));
            row.morph(incomingRow, factor);
            // Only the 3 * Width pixel bytes are compared. The assertion ends the test at the
            // first differing row instead of reporting up to 80 of them.
            ASSERT_EQ(std::memcmp(row.scanLine(0), whole.scanLine(y), 3 * Width), 0) << factor << " row " << y;
        }
    }
}

TEST(EffectBitmapTest, TransitionsIgnoreAnIncomingPictureOfAnotherSize)
{
    for (const Transition& run : { morph, horizontal, vertical, gradient, leftGradient, rightGradient, push, leftSlide, rightSlide }) {
        // One bitmap goes through all three mismatches, one row too low, one column too narrow and
        // empty, because none of them may change it.
        EffectBitmap bitmap = uniform(4, 3, 7);
        run(bitmap, uniform(4, 2, 200), 0.5);
        run(bitmap, uniform(3, 3, 200), 0.5);
        run(bitmap, EffectBitmap(0, 0), 0.5);
        EXPECT_EQ(grays(bitmap), std::vector<int>(12, 7));
    }
}

// A 4 x 4 incoming picture whose pixel (x, y) shows 10 x y + x.
TEST(EffectBitmapTest, RectanglesAreCutToBothPictures)
{
    std::vector<int> numbered;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            numbered.push_back(10 * y + x);
    const EffectBitmap incoming = grayPicture(numbered, 4, 4);

    EffectBitmap bitmap = uniform(4, 4, 0);
    // The factor 3 acts as 1. Right and bottom are exclusive here, so incoming pixels (0, 0) to
    // (1, 1), showing 0, 1, 10 and 11, land at (1, 1) to (2, 2).
    bitmap.morphRect(incoming, 3, { 1, 1, 3, 3 }, 0, 0);
    EXPECT_EQ(grays(bitmap), (std::vector<int> { 0, 0, 0, 0, 0, 0, 1, 0, 0, 10, 11, 0, 0, 0, 0, 0 }));

    bitmap = uniform(4, 4, 0);
    // Incoming (3, 3) is the last pixel there is, so only (2, 2) changes: 33 * 0.5 = 16.5 rounds
    // to the even 16.
    bitmap.morphRect(incoming, 0.5, { 2, 2, 100, 100 }, 3, 3);
    // Only (0, 0) of this rectangle lies in the bitmap. It is 5 right of and below the rectangle's
    // corner, so it would take incoming (3, 5), which does not exist, and stays 0.
    bitmap.morphRect(incoming, 1, { -5, -5, 1, 1 }, -2, 0);
    EXPECT_EQ(grays(bitmap), (std::vector<int> { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0 }));

    // copyRect includes the right and bottom edges and cuts them to the picture.
    bitmap = uniform(4, 4, 0);
    bitmap.copyRect(incoming, { 1, 1, 2, 2 }, 0, 0);
    EXPECT_EQ(grays(bitmap), (std::vector<int> { 0, 0, 0, 0, 0, 0, 1, 0, 0, 10, 11, 0, 0, 0, 0, 0 }));
    bitmap = uniform(4, 4, 0);
    // The cut leaves two pixels, (2, 3) and (3, 3), which take incoming (0, 2) and (1, 2), that is
    // 20 and 21.
    bitmap.copyRect(incoming, { 2, 3, 1000, 1000 }, 0, 2);
    bitmap.copyRect(EffectBitmap(1, 1), { -3, -3, 0, 0 }, 0, 0);
    EXPECT_EQ(grays(bitmap), (std::vector<int> { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 21 }));
}

TEST(EffectBitmapTest, ColourFilters)
{
    struct Case {
        const char* name;
        std::function<void(EffectBitmap&)> run;
        std::uint32_t input;
        std::uint32_t expected;
    };
    // Brightness moves a channel towards 255: 100 + 155 * 0.5 = 177.5 rounds to 178. Darkness
    // moves it towards 0: 101 * 0.5 = 50.5 rounds to 50. The greys agree with the usual weights,
    // 0.299 * 255 = 76.2 for red and 0.587 * 255 = 149.7 for green.
    const std::vector<Case> cases {
        { "brightness 1 is white", [](EffectBitmap& b) { b.changeBrightness(1); }, 0x102030, 0xFFFFFF },
        { "brightness half", [](EffectBitmap& b) { b.changeBrightness(0.5); }, gray(100), gray(178) },
        { "brightness beyond 1", [](EffectBitmap& b) { b.changeBrightness(3); }, gray(9), gray(255) },
        { "brightness below 0", [](EffectBitmap& b) { b.changeBrightness(-1); }, gray(9), gray(9) },
        { "darkness 1 is black", [](EffectBitmap& b) { b.changeDarkness(1); }, 0x102030, 0 },
        { "darkness half rounds to even", [](EffectBitmap& b) { b.changeDarkness(0.5); }, gray(101), gray(50) },
        { "darkness below 0", [](EffectBitmap& b) { b.changeDarkness(-2); }, gray(101), gray(101) },
        { "invert", [](EffectBitmap& b) { b.invert(); }, 0x00FF64, 0xFF009B },
        { "grey of red", [](EffectBitmap& b) { b.grayScale(); }, 0xFF0000, gray(76) },
        { "grey of green", [](EffectBitmap& b) { b.grayScale(); }, 0x00FF00, gray(150) },
    };
    for (const Case& c : cases) {
        // Two pixels show that a filter steps on by whole pixels and does not stop after the
        // first.
        EffectBitmap bitmap(2, 1);
        bitmap.setPixel(0, 0, c.input);
        bitmap.setPixel(1, 0, c.input);
        c.run(bitmap);
        EXPECT_EQ(bitmap.pixel(0, 0), c.expected) << c.name;
        EXPECT_EQ(bitmap.pixel(1, 0), c.expected) << c.name;
    }
}

TEST(EffectBitmapTest, SplitBlur)
{
    EffectBitmap row = grayPicture({ 0, 40, 80, 120 }, 4, 1);
    row.splitBlur(0);
    EXPECT_EQ(grays(row), (std::vector<int> { 0, 40, 80, 120 }));
    // In place from the left: each pixel sees its already blurred left neighbour.
    row.splitBlur(1);
    // Pixel 1 becomes (20 + 80) / 2 = 50, using the new 20 rather than the old 0, and pixel 2 then
    // becomes (50 + 120) / 2 = 85. Working from an unblurred copy would give 40 and 80 instead.
    EXPECT_EQ(grays(row), (std::vector<int> { 20, 50, 85, 67 }));

    // Samples stay inside the picture for every amount, so a uniform picture stays uniform
    // (a sample in the fill bytes or beyond the rows would pull it down).
    for (const auto& [width, height] : { std::pair { 1, 1 }, { 2, 3 }, { 5, 1 }, { 1, 6 } })
        for (const int amount : { 1, 2, 7, 1000, INT_MAX, -1, -3, -1000, INT_MIN }) {
            // INT_MAX and INT_MIN are among the amounts because adding a coordinate to the first,
            // or negating the second, overflows an int.
            EffectBitmap bitmap = uniform(width, height, 80);
            bitmap.splitBlur(amount);
            EXPECT_EQ(grays(bitmap), std::vector<int>(static_cast<size_t>(width * height), 80))
                << width << " x " << height << " by " << amount;
            // A mask may be higher than the picture. It starts out black, so maskBlur works on
            // every pixel; the white pixel set later lies in the extra row below the picture.
            EffectBitmap mask = uniform(width, height + 1, 0);
            bitmap.maskBlur(mask, amount);
            mask.setPixel(0, height, 0xFFFFFF);
            bitmap.maskAntialiasing(mask, amount);
            EXPECT_EQ(grays(bitmap), std::vector<int>(static_cast<size_t>(width * height), 80));
        }
}

TEST(EffectBitmapTest, MaskFilters)
{
    const std::uint32_t white = 0xFFFFFF;
    const auto mask = [&](std::vector<std::uint32_t> pixels) {
        EffectBitmap result(static_cast<int>(pixels.size()), 1);
        for (size_t x = 0; x < pixels.size(); ++x)
            result.setPixel(static_cast<int>(x), 0, pixels[x]);
        return result;
    };
    EffectBitmap bitmap = grayPicture({ 0, 40, 100, 120 }, 4, 1);
    // Only full white protects a pixel; 0x010101 is treated like black. Pixel 1 becomes (0 + 100)
    // / 2 = 50 and pixel 2 (50 + 120) / 2 = 85.
    bitmap.maskBlur(mask({ white, 0, 0x010101, white }), 1);
    EXPECT_EQ(grays(bitmap), (std::vector<int> { 0, 50, 85, 120 }));

    // Only pixels with a white mask sample next to them are smoothed.
    bitmap = grayPicture({ 0, 40, 100, 120 }, 4, 1);
    // Pixel 2 has the white sample on its right and becomes (40 + 120) / 2 = 80. The pixel under
    // the white mask itself keeps its 120.
    bitmap.maskAntialiasing(mask({ 0, 0, 0, white }), 1);
    EXPECT_EQ(grays(bitmap), (std::vector<int> { 0, 40, 80, 120 }));

    // The colour blends in by the factor, unclamped, with each channel clamped.
    bitmap = uniform(2, 1, 100);
    // White keeps pixel 0. In pixel 1 red becomes 100 + 155 * 0.5 = 177.5, rounded to 0xB2, and
    // green and blue become 50, or 0x32.
    bitmap.maskFillColor(mask({ white, 0 }), tk::colors::Red, 0.5);
    EXPECT_EQ(bitmap.pixel(0, 0), gray(100));
    EXPECT_EQ(bitmap.pixel(1, 0), 0xB23232u);
    // Factor 2 overshoots: red would be 100 + 2 * 155 = 410 and is cut to 255, the others 100 -
    // 200 = -100 and are cut to 0.
    bitmap.maskFillColor(mask({ 0, 0 }), tk::colors::Red, 2);
    EXPECT_EQ(bitmap.pixel(0, 0), 0xFF0000u);
    // The window colour depends on the system's settings, so the expected value is looked up at
    // run time and put together with red in the high byte.
    bitmap.maskFillColor(mask({ 0, 0 }), tk::colors::Window, 1);
    const tk::Color window = tk::colorToRgb(tk::colors::Window);
    EXPECT_EQ(bitmap.pixel(1, 0), (std::uint32_t(tk::redOf(window)) << 16) | (tk::greenOf(window) << 8) | tk::blueOf(window));

    // A mask of another width or lower than the picture changes nothing.
    for (const EffectBitmap& wrong : { EffectBitmap(3, 1), EffectBitmap(5, 1), EffectBitmap(4, 0) }) {
        bitmap = grayPicture({ 0, 40, 100, 120, 0, 0, 0, 0 }, 4, 2);
        bitmap.maskBlur(wrong, 1);
        bitmap.maskAntialiasing(wrong, 1);
        bitmap.maskFillColor(wrong, tk::colors::Red, 1);
        EffectBitmap low(4, 1);
        bitmap.maskFillColor(low, tk::colors::Red, 1);
        EXPECT_EQ(grays(bitmap), (std::vector<int> { 0, 40, 100, 120, 0, 0, 0, 0 }));
    }
}

TEST(EffectBitmapTest, Mosaic)
{
    const std::vector<int> numbered { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    EffectBitmap bitmap = grayPicture(numbered, 3, 3);
    bitmap.mosaic(1);
    EXPECT_EQ(grays(bitmap), numbered);
    // Each 2 x 2 block takes the level of its top left pixel: 1, 3, 7 and 9. Blocks at the right
    // and bottom edges are cut, and a size of 100 makes the whole picture one block.
    bitmap.mosaic(2);
    EXPECT_EQ(grays(bitmap), (std::vector<int> { 1, 1, 3, 1, 1, 3, 7, 7, 9 }));
    bitmap = grayPicture(numbered, 3, 3);
    bitmap.mosaic(100);
    EXPECT_EQ(grays(bitmap), std::vector<int>(9, 1));
}

TEST(EffectBitmapTest, Noise)
{
    std::mt19937 random(5);
    EffectBitmap bitmap = uniform(50, 2, 100);
    // An amount of 0 or less leaves the picture as it was.
    bitmap.addMonoNoise(0, random);
    bitmap.addColorNoise(-4, random);
    EXPECT_EQ(grays(bitmap), std::vector<int>(100, 100));

    bitmap.addMonoNoise(10, random);
    std::set<int> seen;
    // A pixel whose channels changed by different amounts comes back from grays() as -1 and so
    // fails the lower bound.
    for (const int value : grays(bitmap)) {
        EXPECT_GE(value, 95) << "channels of a pixel change alike, by -5 .. 4";
        EXPECT_LE(value, 104);
        seen.insert(value);
    }
    EXPECT_GT(seen.size(), 3u);

    // Channels clamp instead of wrapping round.
    EffectBitmap dark = uniform(50, 2, 0);
    // An amount of 100 changes a channel by -50 to 49, so black can reach 49 at most and white
    // cannot fall below 205. A channel that wrapped round would break these limits.
    dark.addColorNoise(100, random);
    EffectBitmap light = uniform(50, 2, 255);
    light.addColorNoise(100, random);
    bool differs = false;
    // The second row is read, which also shows that the noise goes beyond the first.
    for (int x = 0; x < 50; ++x) {
        const std::uint32_t d = dark.pixel(x, 1);
        const std::uint32_t l = light.pixel(x, 1);
        for (int shift : { 0, 8, 16 }) {
            EXPECT_LE((d >> shift) & 0xFF, 49u);
            EXPECT_GE((l >> shift) & 0xFF, 205u);
        }
        differs = differs || (d & 0xFF) != ((d >> 8) & 0xFF);
    }
    EXPECT_TRUE(differs) << "each channel takes its own noise";
}

TEST(EffectBitmapTest, Wave)
{
    std::vector<int> numbered;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            numbered.push_back(10 * y + x);
    EffectBitmap bitmap = grayPicture(numbered, 4, 4);
    // A zero in any one of the three arguments leaves the picture unchanged.
    bitmap.wave(0, 1, 5);
    bitmap.wave(1, 0, 5);
    bitmap.wave(3, 3, 0);
    EXPECT_EQ(grays(bitmap), numbered);

    // sin(0) = 0 keeps row 0's columns and column 0's rows; elsewhere the displacement of
    // 100 x sin(1 .. 3) runs off the picture and stops at its last row and column.
    bitmap.wave(1, 1, 100);
    EXPECT_EQ(grays(bitmap), (std::vector<int> { 0, 31, 32, 33, 13, 33, 33, 33, 23, 33, 33, 33, 33, 33, 33, 33 }));
    bitmap = grayPicture(numbered, 4, 4);
    // The test does not fix which pixels are shown for this extreme amount, only that each level
    // still comes from the picture, so no read may leave it.
    bitmap.wave(1, 1, INT_MIN);
    for (const int value : grays(bitmap))
        EXPECT_NE(std::find(numbered.begin(), numbered.end(), value), numbered.end());
}

TEST(EffectBitmapTest, GeometricCopies)
{
    // 3 x 2: row 0 is 1 2 3, row 1 is 4 5 6.
    const EffectBitmap source = grayPicture({ 1, 2, 3, 4, 5, 6 }, 3, 2);
    // A quarter turn swaps width and height. Turning left makes the last column, 3 and 6, the top
    // row; turning right makes the first column the top row, read from the bottom as 4, 1.
    EffectBitmap turned(2, 3);
    source.rotateLeft(turned);
    EXPECT_EQ(grays(turned), (std::vector<int> { 3, 6, 2, 5, 1, 4 }));
    source.rotateRight(turned);
    EXPECT_EQ(grays(turned), (std::vector<int> { 4, 1, 5, 2, 6, 3 }));
    EffectBitmap flipped(3, 2);
    source.flipVertical(flipped);
    EXPECT_EQ(grays(flipped), (std::vector<int> { 4, 5, 6, 1, 2, 3 }));

    // Too small targets take what fits.
    EffectBitmap small(1, 1);
    source.rotateLeft(small);
    source.rotateRight(small);
    source.flipVertical(small);
    // The value comes from the last call, flipVertical, which puts the first pixel of the bottom
    // row on top. The rotations before it only have to stay within the single pixel.
    EXPECT_EQ(grays(small), (std::vector<int> { 4 }));

    // 2 x 1 onto 4 x 2: blocks of round(1.5) + 1 by round(1) + 1 at columns 0 and 2.
    EffectBitmap larger(4, 2);
    grayPicture({ 7, 9 }, 2, 1).resize(larger);
    EXPECT_EQ(grays(larger), (std::vector<int> { 7, 7, 9, 9, 7, 7, 9, 9 }));
    EffectBitmap smaller(2, 1);
    source.resize(smaller);
    // When shrinking, several source pixels fall on one target pixel and the later ones win: 5
    // ends up over 1, 2 and 4, and 6 over 3.
    EXPECT_EQ(grays(smaller), (std::vector<int> { 5, 6 }));
    // An empty target has no pixel memory, so resize has to return without writing.
    EffectBitmap none(0, 0);
    source.resize(none);
}

} // namespace
} // namespace skin
