#include "skin/forms/controller/CursorMaskMargin.h"
#include "skin/forms/hints/HintLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace skin {
namespace {

TEST(HintLayout, ReplacesEachSeparatorOnceFromLeftToRight)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* separator;
        const wchar_t* expected;
    } cases[] = {
        { L"a@b", L"@", L"a\n\rb" },
        { L"@a@@b@", L"@", L"\n\ra\n\r\n\rb\n\r" },
        { L"no separator", L"@", L"no separator" },
        { L"a@b", L"", L"a@b" },
        { L"", L"@", L"" },
        // Breaks put in are not searched again: separators of line breaks end too.
        { L"a\nb", L"\n", L"a\n\rb" },
        { L"a\rb\r", L"\r", L"a\n\rb\n\r" },
        { L"a\n\rb", L"\n\r", L"a\n\rb" },
        { L"x\r\ny", L"\r\n", L"x\n\ry" },
        // Occurrences are taken left to right without overlapping.
        { L"aaa", L"aa", L"\n\ra" },
        { L"||||", L"||", L"\n\r\n\r" },
        { L"Щ--Ж--", L"--", L"Щ\n\rЖ\n\r" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaceLineSeparators(c.text, c.separator), c.expected) << "text: " << testing::PrintToString(c.text);
}

TEST(HintLayout, DefaultLookIsFourPixelsLargerThanItsContent)
{
    struct Case {
        const char* what;
        HintContent content;
        tk::Size size;
    } cases[] = {
        { "plain text", { { 40, 26 } }, { 44, 30 } },
        { "a title 10 px below: the wider of both", { { 40, 13 }, true, true, { 60, 14 } }, { 64, 41 } },
        { "an image beside the text, its top 5 px below the title",
            { { 40, 13 }, true, true, { 20, 14 }, true, { 16, 16 } }, { 70, 41 } },
        { "a tall image without a title", { { 40, 13 }, true, false, {}, true, { 32, 32 } }, { 86, 41 } },
        { "a title without an image", { { 10, 13 }, true, true, { 20, 15 } }, { 24, 42 } },
        { "the title-and-image layout with neither is the plain size", { { 40, 13 }, true }, { 44, 17 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(measureHint(c.content, nullptr).size, c.size) << c.what;
}

// A 60 x 40 hint picture with a client area 8 pixels in at the left and the top, 12 and 10
// at the right and the bottom; the corner points leave 10 pixels at each end.
HintPicture hintPicture()
{
    return { { 60, 40 }, { 8, 8, 48, 30 }, { 10, 10 }, { 50, 10 }, { 10, 30 }, { 50, 30 } };
}

TEST(HintLayout, SkinnedLookStretchesThePictureToTheText)
{
    const HintPicture picture = hintPicture();
    const HintFrame plain = measureHint({ { 100, 26 } }, &picture);
    // 100 + 8 + (60 - 48) + 5, 26 + 8 + (40 - 30).
    EXPECT_EQ(plain.size, (tk::Size { 125, 44 }));
    EXPECT_EQ(plain.clientRect, (tk::Rect { 8, 8, 113, 34 }));
    EXPECT_EQ(plain.leftTop, (tk::Point { 10, 10 }));
    EXPECT_EQ(plain.rightTop, (tk::Point { 115, 10 }));
    EXPECT_EQ(plain.leftBottom, (tk::Point { 10, 34 }));
    EXPECT_EQ(plain.rightBottom, (tk::Point { 115, 34 }));

    // The title-and-image layout adds 10 instead of 5.
    const HintFrame extended = measureHint({ { 100, 26 }, true }, &picture);
    EXPECT_EQ(extended.size, (tk::Size { 130, 44 }));
}

TEST(HintLayout, SkinnedWindowGrowsUntilItsCornersDoNotCross)
{
    HintPicture picture = hintPicture();
    // The left parts end 50 pixels in; the right parts start 10 pixels from the right edge.
    picture.leftTop.x = 50;
    picture.leftBottom = { 45, 36 };
    picture.rightTop.y = 38;
    const HintFrame frame = measureHint({ { 1, 1 } }, &picture);
    EXPECT_LE(frame.leftTop.x, frame.rightTop.x);
    EXPECT_LE(frame.leftBottom.x, frame.rightBottom.x);
    EXPECT_LE(frame.leftTop.y, frame.leftBottom.y);
    EXPECT_LE(frame.rightTop.y, frame.rightBottom.y);
    // 1 + 8 + 12 + 5 = 26 grows to 60 (left top's 50 against the right top's 50 - 34 + 34);
    // the height 1 + 8 + 10 = 19 grows by 38 - (30 - 21) = 29 to 48.
    EXPECT_EQ(frame.size, (tk::Size { 60, 48 }));
    EXPECT_EQ(frame.rightTop, (tk::Point { 50, 38 }));
    EXPECT_EQ(frame.rightBottom, (tk::Point { 50, 38 }));
}

TEST(HintLayout, HostileSkinsGiveSidesWithinRange)
{
    HintPicture picture = hintPicture();
    picture.size = { -5, 70000 };
    picture.clientRect = { 2000000000, -2000000000, -2000000000, 2000000000 };
    picture.leftTop = { 2147483647, 2147483647 };
    picture.rightBottom = { -2147483647 - 1, -2147483647 - 1 };
    const HintFrame frame = measureHint({ { 2147483647, -7 }, true, true, { 2147483647, 2147483647 }, true, { -1, 99999 } }, &picture);
    EXPECT_GE(frame.size.width, 0);
    EXPECT_LE(frame.size.width, 32767);
    EXPECT_GE(frame.size.height, 0);
    EXPECT_LE(frame.size.height, 32767);
}

TEST(HintLayout, PlacesAtARectangleAndKeepsOnTheScreen)
{
    EXPECT_EQ(hintPositionAtRect({ 100, 200, 140, 220 }, { 30, 17 }, true), (tk::Point { 105, 183 }));
    EXPECT_EQ(hintPositionAtRect({ 100, 200, 140, 220 }, { 30, 17 }, false), (tk::Point { 105, 220 }));

    const tk::Rect screen { 0, 0, 800, 600 };
    struct Case {
        const char* what;
        tk::Rect window;
        tk::Rect kept;
    } cases[] = {
        { "inside", { 100, 100, 150, 120 }, { 100, 100, 150, 120 } },
        { "past the right edge: ends 2 pixels left of the point", { 780, 100, 830, 120 }, { 728, 100, 778, 120 } },
        { "below the bottom: ends 2 pixels above", { 100, 590, 150, 610 }, { 100, 568, 150, 588 } },
        { "both", { 780, 590, 830, 610 }, { 728, 568, 778, 588 } },
        { "the left and top edges are not tested", { -20, -20, 30, 0 }, { -20, -20, 30, 0 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(keepHintOnScreen(c.window, screen), c.kept) << c.what;
}

TEST(HintLayout, FadesInByTenthsOfTheAlpha)
{
    EXPECT_EQ(hintFadeAlphas(5), (std::vector<int> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(hintFadeAlphas(25), (std::vector<int> { 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 25 }));
    EXPECT_EQ(hintFadeAlphas(200).size(), 10u);
    EXPECT_EQ(hintFadeAlphas(200).back(), 200);
    EXPECT_TRUE(hintFadeAlphas(0).empty());
    EXPECT_EQ(hintFadeAlphas(999).back(), 255);
}

// A bottom-up 32 x H mask: 4 bytes a row, `rows` rows, the rows listed from the top filled
// with `value` and the others with `background`.
std::vector<std::uint8_t> maskRows(int rows, std::uint8_t background, std::vector<std::pair<int, std::uint8_t>> topRows)
{
    std::vector<std::uint8_t> bits(static_cast<size_t>(rows) * 4, background);
    for (const auto& [row, value] : topRows)
        std::fill_n(bits.begin() + (rows - 1 - row) * 4, 4, value);
    return bits;
}

TEST(CursorMaskMargin, FindsTheLowestVisibleRowBelowTheHotSpot)
{
    // A square AND mask visible down to row 20 (from the top): 20 rows above it.
    const std::vector<std::uint8_t> square = maskRows(32, 0xFF, { { 3, 0 }, { 20, 0x0F } });
    EXPECT_EQ(cursorHeightMargin({ square, 32, 32, 0 }, 99), 20);
    EXPECT_EQ(cursorHeightMargin({ square, 32, 32, 5 }, 99), 15);

    // A monochrome cursor: an all-transparent AND mask (the top half in memory's end) over
    // an XOR mask visible down to row 25.
    std::vector<std::uint8_t> twoPart = maskRows(32, 0x00, { { 25, 0x80 } });
    const std::vector<std::uint8_t> andMask(32 * 4, 0xFF);
    twoPart.insert(twoPart.end(), andMask.begin(), andMask.end());
    EXPECT_EQ(cursorHeightMargin({ twoPart, 32, 64, 2 }, 99), 23);
}

TEST(CursorMaskMargin, FallsBackWhenTheMaskDoesNotFit)
{
    const std::vector<std::uint8_t> bits(32 * 4, 0);
    struct Case {
        const char* what;
        CursorMask mask;
    } cases[] = {
        { "shorter than wide", { bits, 32, 16, 0 } },
        { "fewer bits than its rows", { std::span(bits).first(100), 32, 32, 0 } },
        { "no width", { bits, 0, 32, 0 } },
        { "negative width", { bits, -32, 32, 0 } },
        { "no bits", { {}, 32, 32, 0 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(cursorHeightMargin(c.mask, 77), 77) << c.what;
}

} // namespace
} // namespace skin
