#pragma once
// Steps that the ribbon's ways are made of: input at a spot of the scene, a key pressed, an action
// on a part of the scene (done only while the part is there), and several steps in a row.

#include "RibbonInput.h"

#include <functional>
#include <vector>

#include <windows.h>

namespace skin::sweep {

using Step = std::function<void(Scene&)>;

// Clicks (twice for a double click), clicks the right button, or moves the mouse at the spot.
Step clicking(Spot spot, int clicks = 1);
Step rightClicking(Spot spot);
Step moving(Spot spot);
// A notch of the wheel towards the user where the mouse is.
Step wheeling();
// Presses and releases the key, with the modifier (VK_SHIFT, VK_CONTROL, VK_MENU) held when one
// is given.
Step pressing(WORD key, WORD modifier = 0);
// Calls the action with the scene's ribbon, its application menu, or its form.
Step onRibbon(std::function<void(Ribbon&)> action);
Step onMenu(std::function<void(AppMenu&)> action);
Step onForm(std::function<void(tk::Form&)> action);
// The steps one after another (an empty one does nothing).
Step steps(std::vector<Step> all);

} // namespace skin::sweep
