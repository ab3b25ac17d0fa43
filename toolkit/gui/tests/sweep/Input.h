#pragma once
// Real input aimed at the controls of a scene, as a user gives it through the screen.

#include "toolkit/gui/Control.h"
#include "toolkit/gui/Form.h"

#include "ScreenInput.h"

#include <windows.h>

namespace tk::sweep {

// The screen point in the middle of a control, windowed or not.
POINT screenCentre(const Control& control);
// The screen point of a point in a control's client area.
POINT screenPoint(const Control& control, POINT clientPoint);
// The middle of a form's caption bar, left of its buttons.
POINT captionPoint(Form& form);
// The screen point of a form's frame button that answers `hitTest` (HTCLOSE, HTMINBUTTON).
POINT frameButtonPoint(Form& form, LRESULT hitTest);

// Moves the mouse to a screen point.
void moveTo(POINT screen);
// Moves the mouse to a screen point and clicks there (twice for a double click).
void clickAt(POINT screen, int clicks = 1);
// Moves the mouse to the middle of the control and clicks there (twice for a double click).
void clickControl(const Control& control, int clicks = 1);
// Moves the mouse to a screen point and presses the button there, without letting it go.
void pressAt(POINT screen, testsupport::MouseButton button = testsupport::MouseButton::Left);
// Moves the mouse to a screen point and clicks the right button there.
void rightClickAt(POINT screen);

// Ends the menu loop that runs after `milliseconds`, if any does: for ways that open a menu
// (a context menu, an edit's own one) whose loop would hold the case.
void endMenuLater(int milliseconds);

} // namespace tk::sweep
