#pragma once
// Small value types shared by the controls: alignment, text alignment, shift state, mouse
// buttons, cursors and the typed events built from them.

#include "toolkit/base/Event.h"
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
enum class Anchor : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8 };
constexpr std::uint64_t defaultAnchors = 3;

enum class MouseButton { Left, Right, Middle };

enum class Shift : unsigned { Shift = 1, Alt = 2, Ctrl = 4, Left = 8, Right = 16, Middle = 32, Double = 64 };

// The keys and mouse buttons held during an input event.
class ShiftState {
public:
    constexpr ShiftState() = default;
    constexpr ShiftState(Shift one) : m_bits(static_cast<unsigned>(one)) {}
    constexpr bool has(Shift one) const { return (m_bits & static_cast<unsigned>(one)) != 0; }
    constexpr ShiftState operator|(ShiftState other) const { return fromBits(m_bits | other.m_bits); }
    constexpr bool operator==(const ShiftState&) const = default;
    constexpr unsigned bits() const { return m_bits; }
    static constexpr ShiftState fromBits(unsigned bits)
    {
        ShiftState state;
        state.m_bits = bits;
        return state;
    }

private:
    unsigned m_bits { 0 };
};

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
