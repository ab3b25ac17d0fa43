#pragma once
// Text on the 32-bit image of a layered frame. GDI text leaves the alpha bytes it touches
// undefined, so a text is drawn twice: once in its colours over a copy of the image's part,
// and once in white over a grey picture of that part's alpha. The grey of the second becomes
// the alpha of the first, which then replaces the part: the text is opaque, its anti-aliased
// edges blend towards the alpha beneath, and pixels the text missed keep their own.

#include "toolkit/base/Rect.h"

#include <functional>

namespace tk {
class Canvas;
}

namespace skin {

class Bitmap;

// Draws one text onto the part `area` of target. `paint` draws into a scratch canvas whose
// origin is at the area's top-left corner: its rectangles move by (dx, dy); with `white` it
// draws the text and its effects in white.
using AlphaTextPaint = std::function<void(tk::Canvas& canvas, int dx, int dy, bool white)>;
void drawAlphaCorrectText(Bitmap& target, const tk::Rect& area, const AlphaTextPaint& paint);

} // namespace skin
