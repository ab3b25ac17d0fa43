#pragma once
// Input aimed at the parts of a ribbon scene as a user gives it through the screen, and the
// states a way starts from: the focus on a part, the application menu shown, the application
// button's popup menu dropped down. Each helper does nothing where its part has gone.

#include "RibbonScene.h"

#include <functional>

#include <windows.h>

namespace skin::sweep {

// A screen point of the scene, found when the way needs it: on the ribbon the middle of a tab, a
// quick button or an MDI button and the empty band between the last tab and the quick buttons;
// the middle of the application button, of an item of the shown menu and of its back button; the
// middle of the raiser, of the sibling and of the program's main form (another window).
using Spot = std::function<POINT(Scene&)>;
Spot tabSpot(int index);
Spot quickButtonSpot(int index);
Spot mdiButtonSpot(int index);
Spot bandSpot();
Spot appButtonSpot();
Spot menuItemSpot(int index);
Spot backButtonSpot();
Spot raiserSpot();
Spot siblingSpot();
Spot hostSpot();

// Where a way starts.
void focusRibbon(Scene& scene);
void focusAppButton(Scene& scene);
// Shows the application menu, with the keyboard's focus and painted, and waits until it shows.
void showMenu(Scene& scene);
// Shows the menu with its command selected.
void showMenuAndSelectCommand(Scene& scene);
// Gives the menu's skin section a back button before the menu shows.
void giveMenuABackButton(Scene& scene);
// Takes the application menu from the ribbon and gives its button a popup menu of one item.
void useAppButtonPopupMenu(Scene& scene);
// Drops that popup menu down by a click on the button, and waits until it shows.
void dropDownAppButtonMenu(Scene& scene);
// Both: the button's popup menu shown.
void dropDownPopupMenu(Scene& scene);
// Clicks the one item of the dropped-down popup menu.
void clickAppButtonMenuItem(Scene& scene);
// Closes a skinned popup menu left open on the case's form.
void closeSkinMenus(Scene& scene);

} // namespace skin::sweep
