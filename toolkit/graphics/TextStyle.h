#pragma once
// Font styles and the horizontal alignment of text: plain values that fonts, controls and
// stored skins share, usable without the drawing layer.

#include "toolkit/base/FlagSet.h"

namespace tk {

enum class FontStyle { Bold, Italic, Underline, StrikeOut };

using FontStyles = FlagSet<FontStyle>;
constexpr FontStyles allFontStyles { FontStyle::Bold, FontStyle::Italic, FontStyle::Underline, FontStyle::StrikeOut };

constexpr FontStyles operator|(FontStyle a, FontStyle b) { return FontStyles(a) | FontStyles(b); }

// Where a caption sits across its control.
enum class Alignment { Left, Right, Center };

} // namespace tk
