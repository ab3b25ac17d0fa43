#pragma once
// Real input aimed at the controls of a scene, as a user gives it through the screen.

#include "toolkit/gui/Control.h"

#include <windows.h>

namespace tk::sweep {

// The screen point in the middle of a control, windowed or not.
POINT screenCentre(const Control& control);
// Moves the mouse to the middle of the control and clicks there (twice for a double click).
void clickControl(const Control& control, int clicks = 1);

} // namespace tk::sweep
