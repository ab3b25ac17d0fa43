#pragma once
// Text drawing shared by the controls that show a caption themselves.

#include "toolkit/gui/ControlFont.h"

#include <string>

#include <windows.h>

namespace tk {

enum class Alignment { Left, Right, Center };
enum class TextLayout { Top, Center, Bottom };

// DrawText flags for an alignment.
UINT alignmentFlags(Alignment alignment);

// Draws text with the font into the rectangle (DrawTextW flags), transparently, in
// `color` (an RGB or system colour).
void drawText(HDC dc, const ControlFont& font, Color color, const std::wstring& text, RECT rect, UINT flags);

// The rectangle the text needs with the font and flags, starting at `rect`'s top left
// (its width limits word-wrapped text).
RECT measureText(HDC dc, const ControlFont& font, const std::wstring& text, RECT rect, UINT flags);

void fillRect(HDC dc, const RECT& rect, Color color);

} // namespace tk
