/*
 * Translates toolkit enums and Win32 input state into each other: text alignment to DrawText
 * flags, held keys and buttons to a ShiftState, cursors to system handles.
 */
#include "toolkit/gui/Types.h"

namespace tk {

namespace {

// The high bit means held; the low bit is the toggle state and is masked out. GetKeyState follows
// the messages the thread has taken from its queue, so it matches the input being handled.
bool keyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

} // namespace

UINT alignmentFlags(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right:
        return DT_RIGHT;
    case Alignment::Center:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

ShiftState mouseShiftState(WPARAM keys)
{
    ShiftState state;
    if (keys & MK_SHIFT)
        state.insert(Shift::Shift);
    if (keys & MK_CONTROL)
        state.insert(Shift::Ctrl);
    if (keys & MK_LBUTTON)
        state.insert(Shift::Left);
    if (keys & MK_RBUTTON)
        state.insert(Shift::Right);
    if (keys & MK_MBUTTON)
        state.insert(Shift::Middle);
    // The MK_* flags have none for Alt. MK_SHIFT | MK_LBUTTON with Alt held gives Shift, Left and
    // Alt.
    if (keyDown(VK_MENU))
        state.insert(Shift::Alt);
    return state;
}

ShiftState keyboardShiftState()
{
    ShiftState state;
    if (keyDown(VK_SHIFT))
        state.insert(Shift::Shift);
    if (keyDown(VK_CONTROL))
        state.insert(Shift::Ctrl);
    if (keyDown(VK_MENU))
        state.insert(Shift::Alt);
    if (keyDown(VK_LBUTTON))
        state.insert(Shift::Left);
    if (keyDown(VK_RBUTTON))
        state.insert(Shift::Right);
    if (keyDown(VK_MBUTTON))
        state.insert(Shift::Middle);
    return state;
}

HCURSOR cursorHandle(Cursor cursor)
{
    // Indexed by Cursor, so both orders must match: SizeWE is 6 and picks IDC_SIZEWE.
    static const wchar_t* const ids[] = { IDC_ARROW, IDC_ARROW, IDC_HAND, IDC_WAIT, IDC_IBEAM, IDC_CROSS,
        IDC_SIZEWE, IDC_SIZENS, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEALL, IDC_NO };
    return LoadCursorW(nullptr, ids[static_cast<int>(cursor)]);
}

} // namespace tk
