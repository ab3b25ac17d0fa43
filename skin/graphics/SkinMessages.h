#pragma once
// The control library's private window messages. They are constants, never registered at
// run time, so every sender and receiver agrees on them. The first block lies above WM_USER;
// the last five lie in the numbers the toolkit leaves free among its component messages
// (0xB1B2..0xB1C9 and 0xBC4B, see toolkit/gui/Messages.h).
//
// "The store" below is the address of the sending skin data store, which receivers compare
// with the store they use; every message of the store's broadcast carries StoreBroadcastTag
// as its lParam.

namespace skin::msg {

inline constexpr unsigned StoreBroadcastTag = 1000;

// Sent to forms around every load and clear of a store, in this order. wParam: the store.
inline constexpr unsigned BeforeChangeSkinData = 0x4C9;
inline constexpr unsigned ChangeSkinData = 0x4CA;
inline constexpr unsigned AfterChangeSkinData = 0x4CB;
// To the control a skin menu was opened for, when its last popup level closes.
inline constexpr unsigned CloseSkinMenu = 0x4CC;
// To that control after the menu dispatched the command of an item without a submenu.
inline constexpr unsigned AfterSkinMenuCommand = 0x4CD;
// Between MDI children and their main form, keeping the maximized state in step.
inline constexpr unsigned MdiChildResize = 0x4CE;
inline constexpr unsigned MdiChildMaximized = 0x4CF;
inline constexpr unsigned MdiChildRestored = 0x4D0;
// wParam: the child that is hidden or destroyed, else 0.
inline constexpr unsigned MdiChildMoved = 0x4D1;
inline constexpr unsigned MdiRestoreAll = 0x4D2;
// wParam: the child to leave alone.
inline constexpr unsigned MdiRestoreAllExcept = 0x4D3;
// Result: 1 when a child of the main form is maximized, else 0.
inline constexpr unsigned MdiIsChildMaximized = 0x4D4;
// wParam: the store whose resource strings were set.
inline constexpr unsigned ResourceStringsChanged = 0x4FA;
// To this library's own child controls only (see ParentBackground.h): a standard control
// could read a number above WM_USER as one of its own messages.
inline constexpr unsigned ParentBackgroundChanged = 0x504;
// wParam: the store whose skinnable-form setting changed.
inline constexpr unsigned SkinnableFormChanged = 0x50E;
// Posted by a skinned button to itself, so the glow layer follows the current mouse message.
inline constexpr unsigned ShowGlowLayer = 0x590;
inline constexpr unsigned HideGlowLayer = 0x591;
// Posted to the main form after its tag was set to RestoreFromTrayTag.
inline constexpr unsigned RestoreFromTray = 0x592;
inline constexpr int RestoreFromTrayTag = -10000;
// wParam: the store.
inline constexpr unsigned LayeredBordersChanged = 0x593;
inline constexpr unsigned AeroBlurChanged = 0x594;

// Queries answered by this library's windows.
inline constexpr unsigned QuerySkinSupport = 0xB1B2;
inline constexpr long SkinSupported = 0x3235;
inline constexpr long SkinNotSupported = 0x3234;
inline constexpr unsigned BeginSmartEffects = 0xB1B3;
inline constexpr unsigned EndSmartEffects = 0xB1B4;
// wParam: the device context to paint into; result PaintedIntoDc when painted.
inline constexpr unsigned PaintIntoDc = 0xB1C9;
inline constexpr long PaintedIntoDc = 0x3233;
// wParam: the device context; lParam must be PaintIntoDc2Key, which is also the answer.
inline constexpr unsigned PaintIntoDc2 = 0xBC4B;
inline constexpr long PaintIntoDc2Key = 0x41A2;

} // namespace skin::msg
