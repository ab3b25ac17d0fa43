#pragma once
// Small value types shared by the controls: alignment, text alignment, shift state, mouse
// buttons, cursors and the typed events built from them.

#include "toolkit/base/Event.h"
#include "toolkit/base/FlagSet.h"
#include "toolkit/graphics/TextStyle.h"

#include <cstdint>

#include <windows.h>

namespace tk {

// How a control fills its parent's client area; the parent places aligned controls in the
// order Top, Bottom, Left, Right, Client.
enum class Align { None, Top, Bottom, Left, Right, Client };

// Where a caption sits down its control (Alignment, across it, is in TextStyle.h).
enum class TextLayout { Top, Center, Bottom };

// The DrawText flag for a horizontal alignment.
UINT alignmentFlags(Alignment alignment);

// The parent edges a control keeps its distance to when the parent changes size; with
// neither of two opposite edges it keeps its place relative to the parent's centre.
enum class Anchor { Left, Top, Right, Bottom };
using Anchors = FlagSet<Anchor>;
constexpr Anchors defaultAnchors { Anchor::Left, Anchor::Top };
constexpr Anchors allAnchors { Anchor::Left, Anchor::Top, Anchor::Right, Anchor::Bottom };

enum class MouseButton { Left, Right, Middle };

enum class Shift { Shift, Alt, Ctrl, Left, Right, Middle, Double };

// The keys and mouse buttons held during an input event.
using ShiftState = FlagSet<Shift>;

// The shift state of a mouse message's wParam (MK_* flags), plus Alt from the keyboard.
ShiftState mouseShiftState(WPARAM keys);
// The shift state of the keyboard now.
ShiftState keyboardShiftState();

enum class Cursor { Default, Arrow, Hand, HourGlass, IBeam, Cross, SizeWE, SizeNS, SizeNWSE, SizeNESW, SizeAll, No };

// The shared system cursor for a toolkit cursor; Default gives the arrow.
HCURSOR cursorHandle(Cursor cursor);

// Mouse button events: sender, button, shift state, client x and y.
using MouseEvent = Event<Persistent*, MouseButton, ShiftState, int, int>;
using MouseMoveEvent = Event<Persistent*, ShiftState, int, int>;
// Sender, shift state, wheel delta, screen position, handled (set true to stop routing).
using MouseWheelEvent = Event<Persistent*, ShiftState, int, POINT, bool&>;
// Sender, virtual key (set to 0 to swallow it), shift state.
using KeyEvent = Event<Persistent*, WORD&, ShiftState>;
// Sender, character (set to 0 to swallow it).
using KeyPressEvent = Event<Persistent*, wchar_t&>;

} // namespace tk
