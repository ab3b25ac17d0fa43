/*
 * Checks the calculations behind the default control look: colour changes through HSV, button and
 * focus-frame geometry, caption shortening, Windows version tests and the transfer of PNG
 * pictures. Text is measured by lambdas that charge a fixed width per UTF-16 unit, so the expected
 * cuts can be worked out by hand without a font. The tests share no state, and many run through a
 * table that holds each input next to its result.
 */
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/ColorHsv.h"
#include "skin/graphics/DefaultLookLayout.h"
#include "skin/graphics/PngBitmap.h"
#include "skin/graphics/WindowsVersion.h"
#include "toolkit/graphics/PngImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace skin {
namespace {

TEST(DefaultLookTest, HsvOnAHueScaleOf359)
{
    struct Case {
        std::uint8_t r, g, b;
        Hsv hsv;
    };
    // On a scale of 359 the 240 degrees of blue are 240 * 359 / 360 = 239.3, hence 239, while
    // green's 119.7 rounds back to 120. In the last case the value is 128 / 255 = 50.2 %, hence
    // 50.
    const Case cases[] = {
        { 0, 0, 255, { 239, 100, 100 } },
        { 0, 255, 0, { 120, 100, 100 } },
        { 255, 0, 0, { 0, 100, 100 } },
        { 128, 64, 0, { 30, 100, 50 } },
    };
    for (const Case& c : cases) {
        const Hsv hsv = rgbToHsv(c.r, c.g, c.b);
        EXPECT_EQ(hsv.hue, c.hsv.hue);
        EXPECT_EQ(hsv.saturation, c.hsv.saturation);
        EXPECT_EQ(hsv.value, c.hsv.value);
    }
    // A grey keeps the caller's hue; without saturation the hue is ignored.
    const Hsv grey = rgbToHsv(100, 100, 100, 77);
    EXPECT_EQ(grey.hue, 77);
    EXPECT_EQ(grey.saturation, 0);
    EXPECT_EQ(hsvToRgb({ 200, 0, 50 }), tk::rgb(128, 128, 128)); // 127.5 rounds to even
    EXPECT_EQ(hsvToRgb({ 0, 100, 100 }), tk::rgb(255, 0, 0));
    EXPECT_EQ(hsvToRgb({ 120, 100, 100 }), tk::rgb(0, 255, 0));
}

TEST(DefaultLookTest, LighterAndDarkerColoursMoveTheValue)
{
    // The percentage applies to the colour's own value, so black, with value 0, cannot be
    // lightened.
    EXPECT_EQ(lighterColor(tk::colors::Black, 50), tk::colors::Black);
    // V 60 raised by 100 % is capped at 100.
    const tk::Color sixty = tk::rgb(153, 0, 0);
    EXPECT_EQ(lighterColor(sixty, 100), tk::rgb(255, 0, 0));
    EXPECT_EQ(darkerColor(sixty, 100), tk::colors::Black);
    // Value 100 lowered by 10 % is 90, and 0.9 * 255 = 229.5 rounds to 230.
    EXPECT_EQ(darkerColor(tk::colors::White, 10), tk::rgb(230, 230, 230));
    // A light colour gets its contrast by darkening, the dark one on the next line by lightening.
    EXPECT_EQ(contrastColor(tk::colors::White), tk::rgb(230, 230, 230));
    EXPECT_EQ(contrastColor(tk::rgb(51, 51, 51)), lighterColor(tk::rgb(51, 51, 51), 25));
    // Averages round down: 255 / 2 = 127.5 gives 127 and 21 / 2 = 10.5 gives 10.
    EXPECT_EQ(mixColors(tk::rgb(255, 0, 10), tk::rgb(0, 255, 11)), tk::rgb(127, 127, 10));
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(mulDiv(5, 1, 2), 3);
    EXPECT_EQ(mulDiv(-5, 1, 2), -3);
}

TEST(DefaultLookTest, ButtonLayoutPlacesGlyphAndCaption)
{
    const tk::Rect rect { 0, 0, 100, 40 }; // centre (50, 20)
    const tk::Size glyph { 16, 16 }, text { 40, 12 };
    struct Case {
        ButtonLayout layout;
        int margin;
        tk::Point glyph, text;
    };
    // A margin of -1 asks for centring; 0 or more would be a distance from the edge on the glyph's
    // side. GlyphTop centred: 16 + 4 + 12 = 32 high, so the glyph starts at (40 - 32) / 2 = 4 and
    // the caption at 4 + 16 + 4 = 24. GlyphRight with margin 3: the glyph starts at 100 - 3 - 16 =
    // 81 and the caption at 81 - 4 - 40 = 37.
    const Case cases[] = {
        // Centred: glyph, 4 spacing and caption are 60 wide together, 30 on each side.
        { ButtonLayout::GlyphLeft, -1, { 20, 12 }, { 40, 14 } },
        { ButtonLayout::GlyphRight, -1, { 64, 12 }, { 20, 14 } },
        { ButtonLayout::GlyphTop, -1, { 42, 4 }, { 30, 24 } },
        { ButtonLayout::GlyphBottom, -1, { 42, 20 }, { 30, 4 } },
        { ButtonLayout::GlyphLeft, 3, { 3, 12 }, { 23, 14 } },
        { ButtonLayout::GlyphRight, 3, { 81, 12 }, { 37, 14 } },
        { ButtonLayout::GlyphTop, 3, { 42, 3 }, { 30, 23 } },
        { ButtonLayout::GlyphBottom, 3, { 42, 21 }, { 30, 5 } },
    };
    for (const Case& c : cases) {
        const ButtonPositions at = buttonPositions(c.layout, rect, glyph, text, 4, c.margin);
        EXPECT_EQ(at.glyph, c.glyph) << static_cast<int>(c.layout) << " margin " << c.margin;
        EXPECT_EQ(at.text, c.text) << static_cast<int>(c.layout) << " margin " << c.margin;
    }
    // Without a glyph the spacing does not count.
    EXPECT_EQ(buttonPositions(ButtonLayout::GlyphLeft, rect, {}, text, 10, -1).text, (tk::Point { 30, 14 }));
}

TEST(DefaultLookTest, TextFittedToAWidth)
{
    const auto width = [](const std::wstring& text) { return 5 * static_cast<int>(text.size()); };
    EXPECT_EQ(fitTextToWidth(L"abcd", 20, width), L"abcd");
    // A width of 30 holds six characters: three letters and the three dots.
    EXPECT_EQ(fitTextToWidth(L"abcdefgh", 30, width), L"abc...");
    // The dots need 15 and are returned although they do not fit; a shortened text never gets less
    // than them.
    EXPECT_EQ(fitTextToWidth(L"abcdefgh", 12, width), L"...");
    EXPECT_EQ(fitTextToWidth(L"abcdefgh", 0, width), L"...");
    EXPECT_EQ(fitTextToWidth(L"abcdefgh", -4, width), L"...");
    // An empty text stays empty, also for a width below zero.
    EXPECT_EQ(fitTextToWidth(L"", -1, width), L"");
    EXPECT_EQ(fitTextToWidth(L"", 0, width), L"");
}

TEST(DefaultLookTest, ALongTextIsFittedWithAFewMeasurements)
{
    // Answers "fits" once the budget is spent, so that a letter-by-letter search ends at
    // once instead of measuring 100 000 times.
    int calls = 0;
    // Halving a range of 100000 takes about 17 steps, so 40 leaves room for a few extra
    // measurements but not for a linear search.
    constexpr int budget = 40;
    const auto width = [&calls](const std::wstring& text) {
        return ++calls > budget ? 0 : 5 * static_cast<int>(text.size());
    };
    const std::wstring caption(100000, L'x');
    const std::wstring fitted = fitTextToWidth(caption, 5 * 50000, width);
    EXPECT_LE(calls, budget);
    // 50000 characters fit, three of which are the dots.
    EXPECT_EQ(fitted, caption.substr(0, 49997) + L"...");
}

TEST(DefaultLookTest, FittingNeverSplitsASurrogatePair)
{
    // One width unit per UTF-16 unit: a pair is two units wide.
    const auto width = [](const std::wstring& text) { return static_cast<int>(text.size()); };
    // Two 16-bit units, a high and a low surrogate, that form one character.
    const std::wstring clef = L"\xD834\xDD1E";
    // Twelve units long, with the pairs at units 2 to 3 and 6 to 7. A width of 10 leaves 7 units
    // beside the dots, which would cut the second pair, so only 6 are kept.
    const std::wstring text = L"ab" + clef + L"cd" + clef + L"efgh";
    struct Case {
        int width;
        std::wstring fitted;
    };
    const Case cases[] = {
        { 5, L"ab..." },
        // Room for "ab" and half the pair: the pair goes whole.
        { 6, L"ab..." },
        { 7, L"ab" + clef + L"..." },
        { 9, L"ab" + clef + L"cd..." },
        { 10, L"ab" + clef + L"cd..." },
        { 11, L"ab" + clef + L"cd" + clef + L"..." },
        { 12, text },
        { 2, L"..." },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitTextToWidth(text, c.width, width), c.fitted) << c.width;
}

TEST(DefaultLookTest, GlyphStripPartsAndEmptyStrips)
{
    // Parts are numbered from 1 and are 64 / 4 = 16 wide, so the second one spans 16 to 32.
    EXPECT_EQ(glyphStripRect({ 64, 16 }, 2, 4), (tk::Rect { 16, 0, 32, 16 }));
    EXPECT_EQ(glyphStripRect({ 64, 16 }, 1, 1), (tk::Rect { 0, 0, 64, 16 }));
    // A count below 1 gives no rectangle, so it never becomes a divisor.
    for (const int count : { 0, -1, -100 })
        EXPECT_FALSE(glyphStripRect({ 64, 16 }, 1, count)) << count;
    EXPECT_FALSE(glyphStripRect({ 0, 16 }, 1, 4));
}

TEST(DefaultLookTest, DottedFocusFrameAlternatesClockwise)
{
    // Frame 4 x 4 (both even): the corner is left out.
    std::vector<tk::Point> dots = dotFocusPixels({ 0, 0, 5, 5 });
    const std::vector<tk::Point> even { { 1, 0 }, { 3, 0 }, { 4, 1 }, { 4, 3 }, { 3, 4 }, { 1, 4 }, { 0, 3 }, { 0, 1 } };
    EXPECT_EQ(dots, even);
    // Frame 3 x 4: the corner is the first dot.
    dots = dotFocusPixels({ 10, 10, 14, 15 });
    ASSERT_FALSE(dots.empty());
    EXPECT_EQ(dots.front(), (tk::Point { 10, 10 }));
    // The frame is 2 * (3 + 4) = 14 pixels around, which gives 7 dots.
    EXPECT_EQ(dots.size(), 7u);
    EXPECT_TRUE(dotFocusPixels({ 5, 5, 5, 9 }).empty());
}

TEST(DefaultLookTest, RectangleTests)
{
    // The right and bottom edges count as inside here, unlike in tk::Rect::contains on the next
    // line.
    EXPECT_TRUE(pointInsideRect({ 0, 0, 10, 10 }, { 10, 10 }));
    EXPECT_FALSE(tk::Rect({ 0, 0, 10, 10 }).contains({ 10, 10 }));
    EXPECT_TRUE(rectInsideRect({ 2, 2, 8, 8 }, { 0, 0, 10, 10 }));
    // Touching the outer right edge is not inside.
    EXPECT_FALSE(rectInsideRect({ 2, 2, 10, 8 }, { 0, 0, 10, 10 }));
    // Only the vertical positions matter: the rectangle lies far to the right, but its top, 5, is
    // between 0 and 10.
    EXPECT_TRUE(topOrBottomInRect({ 50, 5, 60, 20 }, { 0, 0, 10, 10 }));
    EXPECT_FALSE(topOrBottomInRect({ 0, 12, 10, 20 }, { 0, 0, 10, 10 }));
}

TEST(DefaultLookTest, WindowsVersionTests)
{
    struct Case {
        WindowsVersion version;
        bool seven, eightOrLater, vistaOrLater, xpOrLater, w2000OrLater;
    };
    const Case cases[] = {
        { { 4, 10 }, false, false, false, false, false },
        { { 5, 0 }, false, false, false, false, true },
        { { 5, 1 }, false, false, false, true, true },
        { { 5, 2 }, false, false, false, false, true },
        { { 6, 0 }, false, false, true, true, true },
        { { 6, 1 }, true, false, true, true, true },
        { { 6, 2 }, false, true, true, true, true },
        { { 6, 3 }, false, false, true, true, true },
        { { 10, 0 }, false, true, true, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version.major << "." << c.version.minor);
        EXPECT_EQ(isWindows7(c.version), c.seven);
        EXPECT_EQ(isWindows8OrLater(c.version), c.eightOrLater);
        EXPECT_EQ(isWindowsVistaOrLater(c.version), c.vistaOrLater);
        EXPECT_EQ(isWindowsXPOrLater(c.version), c.xpOrLater);
        EXPECT_EQ(isWindows2000OrLater(c.version), c.w2000OrLater);
    }
}

TEST(DefaultLookTest, PngPicturesReachBitmapsWithOrWithoutAlpha)
{
    tk::PngImage opaque(2, 1);
    opaque.setPixel(0, 0, tk::rgb(10, 20, 30));
    Bitmap bitmap;
    assignPngToBitmap(bitmap, opaque);
    ASSERT_EQ(bitmap.width(), 2);
    EXPECT_EQ(bitmap.pixel(0, 0), 0xFF0A141Eu);
    EXPECT_EQ(alphaOf(bitmap.pixel(1, 0)), 255);
    EXPECT_FALSE(bitmap.alphaBlend());

    tk::PngImage translucent(2, 1, true);
    translucent.setPixel(1, 0, tk::rgb(1, 2, 3));
    // Alpha is kept in lines of its own, apart from the colours, so setPixel leaves it alone.
    translucent.alphaScanLine(0)[1] = 0x80;
    // The bitmap is reused with blending off from the opaque picture, so the assignment itself has
    // to turn it on.
    assignPngToBitmap(bitmap, translucent);
    EXPECT_EQ(bitmap.pixel(1, 0), 0x80010203u);
    // The alpha of this pixel was never written and stays at 0, fully transparent.
    EXPECT_EQ(alphaOf(bitmap.pixel(0, 0)), 0);
    EXPECT_TRUE(bitmap.alphaBlend());
}

} // namespace
} // namespace skin
