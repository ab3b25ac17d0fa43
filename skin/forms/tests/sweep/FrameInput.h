#pragma once
// Real input at screen points of a skinned form's frame and the windows around it, as a user
// gives it: the pointer moved there, a click, a double click, a right click, a press held.

#include <windows.h>

namespace skin::sweep {

// Moves the pointer to the point and lets the windows follow it.
void moveMouse(POINT screen);
// Moves there and clicks with the left button (twice, close together, for a double click).
void clickAt(POINT screen, int clicks = 1);
// Moves there and clicks with the right button.
void rightClickAt(POINT screen);
// Moves there and presses the left button, held until released.
void pressAt(POINT screen);
void release();
// Presses and releases a key (with the modifiers held) and lets the windows take it.
void press(WORD key, std::initializer_list<WORD> modifiers = {});

} // namespace skin::sweep
