#pragma once
// Text as the screen shows it: the ink of a picture of text, the words of a line measured in
// the font that drew them against their ink, and the width of a glyph's strokes.

#include "ScreenPicture.h"

#include <windows.h>

#include <string>
#include <vector>

namespace app::test {

// A font's measures, as GDI gives them for a screen.
class FontMetrics {
public:
    explicit FontMetrics(HFONT font);
    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    // The advance width of a text.
    int extent(const std::wstring& text) const;
    // A letter's left bearing (A), ink width (B) and right bearing (C).
    ABC bearings(wchar_t c) const;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// How much each pixel of a picture differs from the picture's background (the colour most of
// its pixels have), 0 to 765.
class Ink {
public:
    explicit Ink(const ScreenPicture& picture);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int at(int x, int y) const { return m_weight[static_cast<std::size_t>(y * m_width + x)]; }
    bool isInk(int x, int y) const { return at(x, y) > threshold; }
    bool columnHasInk(int x) const;
    // The weight of the picture's most distinct pixel: the ink of a solid stroke.
    int full() const { return m_full; }

    // What counts as ink: a clear step from the background, smoothed edges included.
    static constexpr int threshold = 60;

private:
    int m_width;
    int m_height;
    int m_full { 0 };
    std::vector<int> m_weight;
};

// The first and last inked columns from `from` to `to` (inclusive), and the widest run of
// columns without ink between them; first is -1 without ink.
struct InkSpan {
    int first { -1 };
    int last { -1 };
    int widestGap { 0 };

    int width() const { return first < 0 ? 0 : last - first + 1; }
};
InkSpan inkSpan(const Ink& ink, int from, int to);

// A word of a line of text: the width of its ink on the screen, the width the font gives its
// ink (its advance widths less the first letter's left and the last letter's right bearing),
// and the widest run of columns without ink inside it.
struct WordOnScreen {
    std::wstring word;
    int drawnWidth { 0 };
    int measuredWidth { 0 };
    int widestGap { 0 };
};

// The words of `text`, drawn in `font` on one line starting at column `origin` of the ink.
std::vector<WordOnScreen> wordsOnScreen(const Ink& ink, HFONT font, const std::wstring& text, int origin);

// Checks that each word of a line is drawn as wide as its font measures it, without a gap
// inside as wide as a space (`space` pixels), which would read as one.
void expectWordsWhole(const std::vector<WordOnScreen>& words, int space);

// The typical width of the strokes of the ink between two columns: the ink of each row that
// has any, in pixels of full ink, the median over the rows.
double strokeWidth(const Ink& ink, int from, int to);

} // namespace app::test
