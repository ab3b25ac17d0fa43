#pragma once
// The default look's flat button face that the push buttons, the menu buttons and the stepping
// controls share: a one-pixel frame and a fill in the face colours, blue-tinted when the mouse
// is over it and darker when it is pressed there.

#include "toolkit/base/Rect.h"
#include "toolkit/graphics/Color.h"

namespace tk {
class Canvas;
}

namespace skin {

enum class FlatButtonState { Normal, Hot, Pressed };

// The frame and fill colours of the pressed and hot faces.
namespace buttonLook {
inline constexpr tk::Color hotFrame = 0xB76B3B;
inline constexpr tk::Color downFill = 0xE4BCA2;
inline constexpr tk::Color activeFill = 0xF3D4C1;
// A one-pixel frame with the rectangle inside it filled.
void frameAndFill(tk::Canvas& canvas, const tk::Rect& r, tk::Color frame, tk::Color fill);
} // namespace buttonLook

void drawFlatButtonFace(tk::Canvas& canvas, const tk::Rect& rect, FlatButtonState state);

} // namespace skin
