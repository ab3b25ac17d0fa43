#pragma once
// The ways the ribbon's classes raise their events, by the user through the screen, by the system
// and by a program, each class's in a file of its own.

#include "RibbonScene.h"

#include <vector>

namespace skin::sweep {

void addRibbonWays(Sweep& sweep);
void addRibbonPageWays(Sweep& sweep);
void addAppButtonWays(Sweep& sweep);
void addAppMenuWays(Sweep& sweep);
void addAppMenuPageWays(Sweep& sweep);
// The form's caption painted as the ribbon shows or hides its application menu.
void addMenuFramePaintWays(Sweep& sweep);
// A page's scroll buttons going, through the page's window procedure a program replaced.
void addPageScrollWays(Sweep& sweep);
// The clicks of a quick button and of a menu item, raised through their stand-ins.
void addItemWays(Sweep& sweep);

// Every way the shown application menu hides: the ribbon's OnMenuClose and the menu's hiding
// events come from each.
std::vector<tk::sweep::Way> menuHidingWays();

} // namespace skin::sweep
