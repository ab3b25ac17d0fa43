#include "toolkit/gui/Types.h"

namespace tk {

namespace {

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
    unsigned bits = 0;
    if (keys & MK_SHIFT)
        bits |= static_cast<unsigned>(Shift::Shift);
    if (keys & MK_CONTROL)
        bits |= static_cast<unsigned>(Shift::Ctrl);
    if (keys & MK_LBUTTON)
        bits |= static_cast<unsigned>(Shift::Left);
    if (keys & MK_RBUTTON)
        bits |= static_cast<unsigned>(Shift::Right);
    if (keys & MK_MBUTTON)
        bits |= static_cast<unsigned>(Shift::Middle);
    if (keyDown(VK_MENU))
        bits |= static_cast<unsigned>(Shift::Alt);
    return ShiftState::fromBits(bits);
}

ShiftState keyboardShiftState()
{
    unsigned bits = 0;
    if (keyDown(VK_SHIFT))
        bits |= static_cast<unsigned>(Shift::Shift);
    if (keyDown(VK_CONTROL))
        bits |= static_cast<unsigned>(Shift::Ctrl);
    if (keyDown(VK_MENU))
        bits |= static_cast<unsigned>(Shift::Alt);
    if (keyDown(VK_LBUTTON))
        bits |= static_cast<unsigned>(Shift::Left);
    if (keyDown(VK_RBUTTON))
        bits |= static_cast<unsigned>(Shift::Right);
    if (keyDown(VK_MBUTTON))
        bits |= static_cast<unsigned>(Shift::Middle);
    return ShiftState::fromBits(bits);
}

HCURSOR cursorHandle(Cursor cursor)
{
    static const wchar_t* const ids[] = { IDC_ARROW, IDC_ARROW, IDC_HAND, IDC_WAIT, IDC_IBEAM, IDC_CROSS,
        IDC_SIZEWE, IDC_SIZENS, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEALL, IDC_NO };
    return LoadCursorW(nullptr, ids[static_cast<int>(cursor)]);
}

} // namespace tk
