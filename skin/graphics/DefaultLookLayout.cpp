/*
 * Computes positions, rectangles and pixel lists for drawing controls and returns them as plain
 * values; nothing here draws or keeps state between calls. Text widths come from a callback, so
 * the caption fitting works with whatever font the caller measures. The focus frame first turns
 * the exclusive right and bottom of its rect into the last column and row, while the point test
 * counts those edges as inside.
 */
#include "skin/graphics/DefaultLookLayout.h"

namespace skin {

namespace {

bool isHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

ButtonPositions buttonPositions(ButtonLayout layout, const tk::Rect& rect, tk::Size glyphSize, tk::Size textSize,
                                int spacing, int margin)
{
    const int gw = glyphSize.width, gh = glyphSize.height;
    const int tw = textSize.width, th = textSize.height;
    if (gw == 0)
        spacing = 0;
    const int cx = rect.left + rect.width() / 2;
    const int cy = rect.top + rect.height() / 2;
    ButtonPositions at;
    if (margin == -1) {
        // Both parts are set from the outer ends of the group. With cx 50, glyph 16, caption 40
        // and spacing 4, halfW is 30: the glyph starts at 20 and the caption at 80 - 40 = 40. An
        // odd total is halved downwards, which takes one pixel from the gap.
        const int halfW = (tw + gw + spacing) / 2;
        const int halfH = (th + gh + spacing) / 2;
        switch (layout) {
        case ButtonLayout::GlyphLeft:
            at.glyph = { cx - halfW, cy - gh / 2 };
            at.text = { cx + halfW - tw, cy - th / 2 };
            break;
        case ButtonLayout::GlyphRight:
            at.glyph = { cx + halfW - gw, cy - gh / 2 };
            at.text = { cx - halfW, cy - th / 2 };
            break;
        case ButtonLayout::GlyphTop:
            at.glyph = { cx - gw / 2, cy - halfH };
            at.text = { cx - tw / 2, cy + halfH - th };
            break;
        case ButtonLayout::GlyphBottom:
            at.glyph = { cx - gw / 2, cy + halfH - gh };
            at.text = { cx - tw / 2, cy - halfH };
            break;
        }
        return at;
    }
    // With a margin the caption follows the glyph, so each case has to set at.glyph before at.text
    // reads it.
    switch (layout) {
    case ButtonLayout::GlyphLeft:
        at.glyph = { rect.left + margin, cy - gh / 2 };
        at.text = { at.glyph.x + gw + spacing, cy - th / 2 };
        break;
    case ButtonLayout::GlyphRight:
        at.glyph = { rect.right - gw - margin, cy - gh / 2 };
        at.text = { at.glyph.x - spacing - tw, cy - th / 2 };
        break;
    case ButtonLayout::GlyphTop:
        at.glyph = { cx - gw / 2, rect.top + margin };
        at.text = { cx - tw / 2, at.glyph.y + gh + spacing };
        break;
    case ButtonLayout::GlyphBottom:
        at.glyph = { cx - gw / 2, rect.bottom - gh - margin };
        at.text = { cx - tw / 2, at.glyph.y - spacing - th };
        break;
    }
    return at;
}

std::wstring fitTextToWidth(const std::wstring& text, int width,
                            const std::function<int(const std::wstring&)>& textWidth)
{
    // An empty text has nothing to leave out, whatever the width.
    if (text.empty() || textWidth(text) <= width)
        return text;
    // The longest beginning that fits with "..." after it, found by halving the range of
    // lengths: a long caption is measured a few dozen times, not once per letter. A length
    // that would split a surrogate pair is taken one shorter, so no half letter is shown.
    const auto withDots = [&text](size_t length) {
        if (length > 0 && length < text.size() && isHighSurrogate(text[length - 1]) && isLowSurrogate(text[length]))
            --length;
        return text.substr(0, length) + L"...";
    };
    size_t fits = 0;
    size_t tooLong = text.size();
    // Length fits is known to fit, except for the unmeasured 0, and tooLong is known not to, as
    // the whole text was too wide even without dots. With 8 letters of which 5 fit, middle goes 4,
    // 6, 5.
    while (tooLong - fits > 1) {
        const size_t middle = fits + (tooLong - fits) / 2;
        if (textWidth(withDots(middle)) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return withDots(fits);
}

std::optional<tk::Rect> glyphStripRect(tk::Size strip, int index, int count)
{
    if (strip.width <= 0 || strip.height <= 0 || count <= 0)
        return std::nullopt;
    // A width that count does not divide leaves its last columns unused: 50 over 4 gives 12 each,
    // and index 2 covers 12 to 24.
    const int width = strip.width / count;
    return tk::Rect { width * (index - 1), 0, width * index, strip.height };
}

std::vector<tk::Point> dotFocusPixels(const tk::Rect& rect)
{
    const int left = rect.left, top = rect.top, right = rect.right - 1, bottom = rect.bottom - 1;
    std::vector<tk::Point> frame;
    if (right < left || bottom < top)
        return frame;
    for (int x = left; x <= right; ++x)
        frame.push_back({ x, top });
    for (int y = top + 1; y <= bottom; ++y)
        frame.push_back({ right, y });
    // A frame of one row or one column has no opposite side; this test and the next keep it from
    // being walked twice.
    if (bottom > top)
        for (int x = right - 1; x >= left; --x)
            frame.push_back({ x, bottom });
    if (right > left)
        for (int y = bottom - 1; y > top; --y)
            frame.push_back({ left, y });
    // A closed frame has an even number of pixels, so the alternation also holds where the walk
    // meets its start. A 4 x 4 rect has sides of 3 and starts at the corner, 5 x 5 starts one
    // pixel later, and 1 x 1 gives no dots.
    const bool odd = (right - left) % 2 != 0 || (bottom - top) % 2 != 0;
    std::vector<tk::Point> dots;
    for (size_t i = odd ? 0 : 1; i < frame.size(); i += 2)
        dots.push_back(frame[i]);
    return dots;
}

bool pointInsideRect(const tk::Rect& rect, tk::Point point)
{
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

bool rectInsideRect(const tk::Rect& a, const tk::Rect& b)
{
    return b.contains({ a.left, a.top }) && b.contains({ a.right, a.bottom });
}

bool topOrBottomInRect(const tk::Rect& a, const tk::Rect& b)
{
    // The x values come from b itself, so a's horizontal place plays no part. An a that reaches
    // beyond b at both top and bottom gives false.
    return b.contains({ b.left + 1, a.top }) || b.contains({ b.right - 1, a.bottom });
}

} // namespace skin
