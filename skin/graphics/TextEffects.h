#pragma once
// Text drawn over a soft shadow, a glow or a reflection. Each effect renders the text's
// coverage with the canvas's font into a bitmap of its own, blurs or fades it, composites it
// in the effect colour over what the canvas holds, and then draws the text itself into the
// rectangle through drawWideText, answering that call's result.
//
// Flags, colours, radii and offsets have types of their own, so that no two of them can
// change places in a call unnoticed.

#include "toolkit/base/Rect.h"
#include "toolkit/graphics/Color.h"

#include <string_view>

#include <windows.h>

namespace tk {
class Canvas;
}

namespace skin {

// DT_ flags of DrawTextW.
struct TextFlags {
    explicit constexpr TextFlags(UINT value) : bits(value) {}
    UINT bits;
};

// A plain RGB colour (red in the low byte); system colours are not resolved.
struct EffectColor {
    explicit constexpr EffectColor(tk::Color value) : rgb(value) {}
    tk::Color rgb;
};

struct BlurRadius {
    explicit constexpr BlurRadius(int value) : pixels(value) {}
    int pixels;
};

// How far an effect lies from the text, in pixels (right and down for a shadow, below the
// text's bottom for a reflection).
struct EffectOffset {
    explicit constexpr EffectOffset(int value) : pixels(value) {}
    int pixels;
};

int drawTextWithShadow(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view text, BlurRadius radius,
                       EffectColor color, EffectOffset offset, TextFlags flags);
// A glow 10 pixels around the text, and a wider one of 12.
int drawTextWithGlow(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view text, EffectColor color,
                     TextFlags flags);
int drawTextWithWideGlow(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view text, EffectColor color,
                         TextFlags flags);
// The text mirrored below itself, fading out away from it; an empty text has none.
int drawTextWithReflection(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view text, EffectColor color,
                           EffectOffset offset, TextFlags flags);

// The alpha of a row of a reflection h rows high: 0.7 at the text's bottom row, falling to
// 0 at 30 % from its top; 0 for rows outside 0..h and for h of 0 or less.
float reflectionFactor(int row, int textHeight);

} // namespace skin
