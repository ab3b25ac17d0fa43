#pragma once
// The toolkit's own window messages and the record that carries any message through a
// control's window procedure.
//
// Component messages tell controls about changes of their own state or of their parent's
// (text, font, enabled, focus) and carry the form's keyboard protocol (dialog keys,
// accelerators). They are numbered from 0xB000; the block 0xB1B2..0xB1C9 and 0xBC4B are
// left free for libraries built on the toolkit. Notifications that Windows sends to a
// parent (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*) are reflected to the child they concern as
// ReflectBase + the original message number.

#include <windows.h>

namespace tk {

struct Message {
    UINT msg { 0 };
    WPARAM wParam { 0 };
    LPARAM lParam { 0 };
    LRESULT result { 0 };
};

namespace cm {

constexpr UINT Base = 0xB000;
constexpr UINT Activate = Base + 0;
constexpr UINT Deactivate = Base + 1;
constexpr UINT GotFocus = Base + 2;
constexpr UINT LostFocus = Base + 3;
constexpr UINT CancelMode = Base + 4;
// wParam: virtual key; result nonzero when a control used the key.
constexpr UINT DialogKey = Base + 5;
// wParam: character; result nonzero when a control took it as its accelerator.
constexpr UINT DialogChar = Base + 6;
// lParam: the control that now has the focus (Control*), broadcast by the form.
constexpr UINT FocusChanged = Base + 7;
constexpr UINT ParentFontChanged = Base + 8;
constexpr UINT ParentColorChanged = Base + 9;
// lParam: packed client point; result nonzero when the control is hit there.
constexpr UINT HitTest = Base + 10;
constexpr UINT VisibleChanged = Base + 11;
constexpr UINT EnabledChanged = Base + 12;
constexpr UINT ColorChanged = Base + 13;
constexpr UINT FontChanged = Base + 14;
constexpr UINT CursorChanged = Base + 15;
constexpr UINT TextChanged = Base + 18;
constexpr UINT MouseEnter = Base + 19;
constexpr UINT MouseLeave = Base + 20;
constexpr UINT ShowHintChanged = Base + 21;
// wParam: virtual key; result nonzero when the control wants the key itself.
constexpr UINT WantSpecialKey = Base + 22;
constexpr UINT Release = Base + 23;
constexpr UINT ParentShowHintChanged = Base + 24;
constexpr UINT DesignHitTest = Base + 28;
constexpr UINT Last = Base + 0x100;

} // namespace cm

namespace cn {

constexpr UINT ReflectBase = 0xBC00 + 0x100;
constexpr UINT Command = ReflectBase + WM_COMMAND;
constexpr UINT Notify = ReflectBase + WM_NOTIFY;
constexpr UINT CtlColorMsgBox = ReflectBase + WM_CTLCOLORMSGBOX;
constexpr UINT CtlColorEdit = ReflectBase + WM_CTLCOLOREDIT;
constexpr UINT CtlColorListBox = ReflectBase + WM_CTLCOLORLISTBOX;
constexpr UINT CtlColorBtn = ReflectBase + WM_CTLCOLORBTN;
constexpr UINT CtlColorDlg = ReflectBase + WM_CTLCOLORDLG;
constexpr UINT CtlColorScrollBar = ReflectBase + WM_CTLCOLORSCROLLBAR;
constexpr UINT CtlColorStatic = ReflectBase + WM_CTLCOLORSTATIC;

} // namespace cn

} // namespace tk
