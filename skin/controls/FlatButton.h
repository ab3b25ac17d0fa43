#pragma once
// The default look's flat button face shared by the stepping controls: a one-pixel frame and a
// fill, blue-tinted when the mouse is over it and darker when it is pressed there.

#include "toolkit/base/Rect.h"

#include <windows.h>

namespace skin {

enum class FlatButtonState { Normal, Hot, Pressed };

void drawFlatButtonFace(HDC dc, const tk::Rect& rect, FlatButtonState state);

} // namespace skin
