#pragma once
// Keyboard shortcuts as layouts store them: the virtual key in the low byte, plus 0x2000
// for Shift, 0x4000 for Ctrl and 0x8000 for Alt; 0 is no shortcut.

#include "toolkit/gui/Types.h"

#include <string>

namespace tk {

using ShortCut = int;

namespace shortcut {
constexpr ShortCut Shift = 0x2000;
constexpr ShortCut Ctrl = 0x4000;
constexpr ShortCut Alt = 0x8000;
} // namespace shortcut

// The shortcut of a key pressed with the Shift, Ctrl and Alt keys of the shift state.
ShortCut makeShortCut(WORD key, ShiftState shift);
// The text a menu shows for a shortcut ("Ctrl+S", "Shift+F5"); empty for none.
std::wstring shortCutToText(ShortCut shortCut);
// Whether the caption marks `key` as its accelerator with a single '&' ("&Масса" for
// м or М); "&&" is a plain ampersand.
bool isAccel(wchar_t key, const std::wstring& caption);

} // namespace tk
