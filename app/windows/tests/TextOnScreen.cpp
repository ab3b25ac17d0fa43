/*
 * Measures drawn text by comparing its pixels with what the font predicts. Ink turns a picture
 * into weights, each the distance of a pixel from the background, and inkSpan finds the inked
 * columns in a range. wordsOnScreen uses FontMetrics to work out where each word should lie and
 * inkSpan to see what was drawn there; expectWordsWhole then judges the result. strokeWidth works
 * on the weights themselves, so smoothed edges count as parts of a pixel.
 */
#include "TextOnScreen.h"

#include "toolkit/base/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace app::test {

namespace {

COLORREF mostFrequent(const std::vector<COLORREF>& pixels)
{
    std::map<COLORREF, int> counts;
    for (COLORREF p : pixels)
        ++counts[p];
    // The pixels must not be empty, as the result of the search is dereferenced.
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

} // namespace

// m_dc is declared before m_previous, so the context exists by the time the font is selected into
// it. The font stays the caller's.
FontMetrics::FontMetrics(HFONT font) : m_dc(CreateCompatibleDC(nullptr)), m_previous(SelectObject(m_dc, font)) {}

FontMetrics::~FontMetrics()
{
    // Takes the caller's font out of the context, so that the caller can delete it afterwards.
    SelectObject(m_dc, m_previous);
    DeleteDC(m_dc);
}

int FontMetrics::extent(const std::wstring& text) const
{
    SIZE size {};
    GetTextExtentPoint32W(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

ABC FontMetrics::bearings(wchar_t c) const
{
    ABC abc {};
    GetCharABCWidthsW(m_dc, c, c, &abc);
    return abc;
}

Ink::Ink(const ScreenPicture& picture) : m_width(picture.width), m_height(picture.height)
{
    const COLORREF background = mostFrequent(picture.pixels);
    m_weight.reserve(picture.pixels.size());
    for (COLORREF p : picture.pixels) {
        m_weight.push_back(colourDistance(p, background));
        m_full = std::max(m_full, m_weight.back());
    }
}

bool Ink::columnHasInk(int x) const
{
    for (int y = 0; y < m_height; ++y)
        if (isInk(x, y))
            return true;
    return false;
}

InkSpan inkSpan(const Ink& ink, int from, int to)
{
    InkSpan span;
    int gap = 0;
    for (int x = std::max(from, 0); x <= std::min(to, ink.width() - 1); ++x) {
        if (!ink.columnHasInk(x)) {
            ++gap;
            continue;
        }
        // Blank columns before the first ink are not a gap, and those after the last are never
        // recorded. Ink in columns 3, 4 and 7 gives first 3, last 7, a widest gap of 2 and a width
        // of 5.
        if (span.first < 0)
            span.first = x;
        else
            span.widestGap = std::max(span.widestGap, gap);
        span.last = x;
        gap = 0;
    }
    return span;
}

std::vector<WordOnScreen> wordsOnScreen(const Ink& ink, HFONT font, const std::wstring& text, int origin)
{
    const FontMetrics metrics(font);
    std::vector<WordOnScreen> words;
    std::size_t start = 0;
    while ((start = text.find_first_not_of(L' ', start)) != std::wstring::npos) {
        // The last word has no space after it: find gives npos, which min cuts to the text's
        // length.
        const std::size_t end = std::min(text.find(L' ', start), text.size());
        const std::wstring word = text.substr(start, end - start);
        // Measured from the start of the line, not word by word. With origin 0, 30 px before the
        // word, 62 px up to its end and bearings of 1, left is 31 and right is 61, one past the
        // last ink column.
        const int left = origin + metrics.extent(text.substr(0, start)) + metrics.bearings(word.front()).abcA;
        const int right = origin + metrics.extent(text.substr(0, end)) - metrics.bearings(word.back()).abcC;
        // A pixel either side for the smoothed edges, well short of the spaces around the word.
        const InkSpan span = inkSpan(ink, left - 1, right);
        words.push_back({ word, span.width(), right - left, span.widestGap });
        start = end;
    }
    return words;
}

namespace {

std::string describe(const WordOnScreen& word)
{
    return tk::fromWide(word.word) + ": drawn " + std::to_string(word.drawnWidth) + " px, measured "
           + std::to_string(word.measuredWidth) + " px, widest gap " + std::to_string(word.widestGap) + " px";
}

} // namespace

void expectWordsWhole(const std::vector<WordOnScreen>& words, int space)
{
    for (const WordOnScreen& word : words) {
        EXPECT_NEAR(word.drawnWidth, word.measuredWidth, 2) << describe(word);
        EXPECT_LT(word.widestGap, space) << describe(word);
    }
}

double strokeWidth(const Ink& ink, int from, int to)
{
    std::vector<double> rows;
    for (int y = 0; y < ink.height(); ++y) {
        int weight = 0;
        for (int x = from; x <= to; ++x)
            if (ink.isInk(x, y))
                weight += ink.at(x, y);
        // Converts the row to pixels of full ink: with full at 600, weights of 300, 600 and 300
        // make 2. Rows without ink are left out, so they don't pull the median down.
        if (weight > 0)
            rows.push_back(static_cast<double>(weight) / ink.full());
    }
    if (rows.empty())
        return 0;
    // Only the middle element needs its sorted place. A median keeps a few wide rows, such as a
    // letter's crossbar, from raising the result.
    std::nth_element(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(rows.size() / 2), rows.end());
    return rows[rows.size() / 2];
}

} // namespace app::test
