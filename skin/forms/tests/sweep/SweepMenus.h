#pragma once
// The menus a case adds to its skinned form before it raises its event, found again by name: a
// skinned popup menu with a command and a submenu, shown through the form's controller, and a
// main menu of a submenu and a command with a short cut, shown by a skinned main menu bar.

#include "SkinnedScene.h"

#include "skin/data/IniValues.h"

#include <windows.h>

namespace skin {
class SkinMainMenuBar;
class SkinPopupMenu;
} // namespace skin

namespace skin::sweep {

SkinPopupMenu& addPopupMenu(Scene& scene);
// The popup menu added; null before and once it went.
SkinPopupMenu* popupMenuOf(const Scene& scene);
// The controller's menus fade in as they open: the fade handles the messages waiting.
void fadingMenus(Scene& scene);
// Shows it at a point of the form's client area; openPopupMenu waits for its first level too.
void showPopupMenu(Scene& scene);
void openPopupMenu(Scene& scene);
// Shows it through the form's controller, as a program asks the controller to, at the same point.
void showPopupMenuByController(Scene& scene);
// The popup menu added as a target of its own (named PopupMenu).
void addPopupMenuTarget(Scene& scene);
// The number of levels the controller's skin menu shows; 0 once the controller went.
int skinMenuLevels(const Scene& scene);
// The middle of an item of the skin menu's first level, on the screen; the last item's for -1.
POINT levelItemCentre(const Scene& scene, int index);
// Opens the form's system menu by a right click on the caption and waits for it.
void openSystemMenu(Scene& scene);

// The skin menu left open and the main menu bar's keyboard mode end, so that the form closes as
// usual; the second closes the skin menu of the main form's controller.
void closeMenus(Scene& scene);
void closeMainFormMenus(Scene& scene);

SkinMainMenuBar& addMainMenuBar(Scene& scene);
SkinMainMenuBar* mainMenuBarOf(const Scene& scene);
// The middle of an item of the bar (0: the submenu, 1: the command), on the screen.
POINT barItemCentre(const Scene& scene, int index);
// More items in the bar's menu than the bar has room for: the last ones are hidden, and the
// bar offers them in a popup of their own.
void overfillMainMenuBar(Scene& scene);
// A main menu bar on the program's main form, for its controller (a skinned one made where it
// has none, a target named MainController), as a target of its own (named MainMenuBar) beside its menu (MainMenu); the bar
// while it lives.
void addMainFormMenuBarTargets(Scene& scene);
SkinMainMenuBar* mainFormMenuBarOf(const Scene& scene);
// The middle of the main form's bar's button for the maximized MDI child's command, on the
// screen.
POINT mdiButtonCentre(const Scene& scene, StdCommand command);
// The bar's keyboard mode, entered by the menu key: its first item is highlighted.
void enterMainMenuByKey(Scene& scene);
// The bar's first item's menu item as a target of its own (named MenuItem).
void barMenuItemTarget(Scene& scene);
// The short cut of the main menu's command.
inline constexpr WORD barCommandKey = 'Q';

} // namespace skin::sweep
