#pragma once
// The tray icon of a case's skinned form: made, shown by the controller, sent the notification
// area's messages, its menu shown, and the program brought back after a case that sent it to
// the tray.

#include "SkinnedScene.h"
#include "Sweep.h"

#include <functional>

#include <windows.h>

namespace skin {
class TrayIcon;
} // namespace skin

namespace skin::sweep {

// A tray icon on the case's form, the controller's.
TrayIcon& addTrayIcon(Scene& scene);
// The icon added as a target of the case's own.
void addTrayIconTarget(Scene& scene);
// The notification message for an input on the icon (a mouse message, a balloon's click) to the
// icon's window; nothing once the window went.
void trayInput(HWND window, UINT input);
// A way of the controller's events: a right press on its tray icon, which the way adds as a
// target of its own. The icon's menu, the controller's tray menu, shows: the icon's window and
// then the form come to the front for it. Afterwards the menu names no deleted icon as the
// component it showed for.
tk::sweep::Way trayMenuWay(std::function<void(Scene&)> prepare);
// The program restored when it went to the tray or minimized.
void restoreProgram(Scene& scene);

} // namespace skin::sweep
