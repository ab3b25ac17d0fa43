#pragma once
// The arithmetic of the default (skin-less) looks, apart from any device: where a glyph and
// its caption stand on a button face, fitting a text to a width, the part of a glyph strip,
// the pixels of a dotted focus frame, and rectangle tests.

#include "toolkit/base/Rect.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace skin {

// Where the glyph stands against the caption.
enum class ButtonLayout { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };

struct ButtonPositions {
    tk::Point text;
    tk::Point glyph;
};

// Places a glyph of glyphSize and a caption of textSize in rect. A margin of -1 centres
// glyph, spacing and caption together; any other margin keeps the glyph that far from its
// side. Without a glyph (width 0) the spacing counts as 0.
ButtonPositions buttonPositions(ButtonLayout layout, const tk::Rect& rect, tk::Size glyphSize, tk::Size textSize,
                                int spacing, int margin);

// text unchanged when textWidth says it fits width, or when it is empty; otherwise its longest
// beginning that fits with "..." appended ("..." alone when nothing fits), never ending within
// a surrogate pair. Widths are taken to grow with the length: about log2 of the length
// measurements are made.
std::wstring fitTextToWidth(const std::wstring& text, int width,
                            const std::function<int(const std::wstring&)>& textWidth);

// Glyph index (from 1) of a strip of count equal glyphs side by side; nothing for an empty
// strip or a count of 0 or less.
std::optional<tk::Rect> glyphStripRect(tk::Size strip, int index, int count);

// The pixels of the dotted focus frame of rect: the frame of rect less one pixel at the right
// and bottom, walked clockwise from its top-left corner, every other pixel; the corner is
// the first one set when the frame's width or height is odd.
std::vector<tk::Point> dotFocusPixels(const tk::Rect& rect);

// Left <= x <= Right and Top <= y <= Bottom: all four edges count as inside.
bool pointInsideRect(const tk::Rect& rect, tk::Point point);
// Both a's top-left and its bottom-right lie in b (right and bottom exclusive).
bool rectInsideRect(const tk::Rect& a, const tk::Rect& b);
bool topOrBottomInRect(const tk::Rect& a, const tk::Rect& b);

} // namespace skin
