#pragma once
// Drawing of the default (skin-less) looks on a canvas: single-line and fitted text, a glyph
// with its caption on a button face, and small pen-drawn symbols (arrows, tick, radio dot,
// dotted focus frame, a one-pixel 3D frame). The symbols set the pen colour and leave the
// canvas's pen, brush and font as they end.

#include "skin/graphics/DefaultLookLayout.h"
#include "toolkit/graphics/Color.h"

#include <string>
#include <string_view>

#include <windows.h>

namespace tk {
class Bitmap;
class Canvas;
class ImageList;
class WinControl;
} // namespace tk

namespace skin {

// DrawTextW on the canvas with the given DT_ flags; the result is DrawTextW's (the height).
int drawWideText(tk::Canvas& canvas, std::wstring_view text, tk::Rect& rect, UINT flags);
// Measured on one line without prefix characters ("&" counts as a character).
int calcTextWidth(tk::Canvas& canvas, std::wstring_view text);
int calcTextHeight(tk::Canvas& canvas, std::wstring_view text);
// The same with "&" taken as an accelerator prefix.
int calcTextHeightPrefixed(tk::Canvas& canvas, std::wstring_view text);
// The text, or its beginning followed by "...", as fits width with the canvas's font.
std::wstring fitTextToWidth(tk::Canvas& canvas, const std::wstring& text, int width);

// One line centred vertically (and horizontally for the centred form). With an odd font
// height the text moves up a pixel; a caption beginning with "W" gets 2 pixels more room.
void drawCaptionTextCentered(tk::Canvas& canvas, std::wstring_view text, const tk::Rect& rect);
void drawCaptionText(tk::Canvas& canvas, std::wstring_view text, const tk::Rect& rect);
void drawSingleLineText(tk::Canvas& canvas, std::wstring_view text, const tk::Rect& rect);

// Glyph index (from 1) of a strip of count equal glyphs, drawn at (x, y) with the strip's
// automatic transparent colour. Nothing for an empty strip or a count of 0 or less.
void drawGlyphFromStrip(tk::Canvas& canvas, int x, int y, int index, int count, tk::Bitmap& strip);

struct ButtonFace {
    int margin = -1;
    int spacing = 4;
    ButtonLayout layout = ButtonLayout::GlyphLeft;
    bool down = false;
    bool enabled = true;
    bool highlighted = false;
    tk::Color highlightColor = tk::colors::Highlight;
};

// A caption with a glyph of an image list (an index outside the list means no glyph) laid
// out by face; drawDirect draws the image as it is, otherwise the list greys disabled ones.
void drawImageAndText(tk::Canvas& canvas, const tk::Rect& rect, const ButtonFace& face, std::wstring_view caption,
                      int imageIndex, const tk::ImageList* images, bool drawDirect);
// The same with the glyph taken from a strip of glyphCount glyphs.
void drawGlyphAndText(tk::Canvas& canvas, const tk::Rect& rect, const ButtonFace& face, std::wstring_view caption,
                      tk::Bitmap* glyph, int glyphCount, int glyphIndex);

enum class ArrowKind { Left = 1, Right = 2, Up = 3, Down = 4, Plus = 5 };

// Arrows centred in rect pointing as kind says: large (6 rows, base 11), normal (4 rows,
// base 7) and small (3 rows, base 5). Only the normal arrow draws Plus, a sign 2 pixels thick.
void drawLargeArrowImage(tk::Canvas& canvas, const tk::Rect& rect, tk::Color color, ArrowKind kind);
void drawArrowImage(tk::Canvas& canvas, const tk::Rect& rect, tk::Color color, ArrowKind kind);
void drawSmallArrowImage(tk::Canvas& canvas, const tk::Rect& rect, tk::Color color, ArrowKind kind);
// A 5-pixel-wide triangle pointing down, its top row on the centre line.
void drawDropDownArrow(tk::Canvas& canvas, const tk::Rect& rect, tk::Color color);
// A filled 6 x 6 square at (x, y).
void drawRadioDot(tk::Canvas& canvas, int x, int y, tk::Color color);
// A tick 3 pixels thick within 8 x 8 from (x, y).
void drawCheckMark(tk::Canvas& canvas, int x, int y, tk::Color color);
// Top and left edges in topLeft, right and bottom in bottomRight (which also takes the
// top-right and bottom-left corners).
void drawRectFrame3D(tk::Canvas& canvas, const tk::Rect& rect, tk::Color topLeft, tk::Color bottomRight);
// Every other pixel of the frame in the font colour (see dotFocusPixels).
void drawDotFocusRect(tk::Canvas& canvas, const tk::Rect& rect);

// Paints what the parent (and its windowless children below control) shows behind control
// onto canvas, in control's coordinates, for controls that let their parent show through.
// The parent's and the children's paint handlers may delete the control or its parent: false
// once either went, and the caller stops there.
[[nodiscard]] bool paintParentBackground(tk::WinControl& control, tk::Canvas& canvas);

// The system's small icon size (the caption button size where the system gives none).
tk::Size smallIconSize();

// Sets a layered window's constant opacity; nothing where layered windows are missing.
void setLayeredAlpha(HWND window, BYTE alpha);
// GetScrollBarInfo where the system has it; otherwise the bar reads as invisible, result 0.
BOOL safeGetScrollBarInfo(HWND window, LONG objectId, SCROLLBARINFO& info);

} // namespace skin
