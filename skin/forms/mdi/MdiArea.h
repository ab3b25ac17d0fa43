#pragma once
// The MDI area of a form (MdiAreaGeometry.h) from its aligned controls, and how MDI children
// follow it: the main form's controller asks every child to refit itself when the area
// changes, and a maximized child then fills the area again.

#include "toolkit/base/Rect.h"
#include "toolkit/gui/Control.h"

namespace tk {
class Form;
}

namespace skin {

class FormController;

// The part of the form's client area its visible controls aligned to an edge leave free, in
// its client coordinates.
tk::Rect mdiAreaOfForm(const tk::Form& form);

// The child's answer to the main form's request to refit: the message passes on afterwards,
// unless the refit's handlers deleted the controller (true).
bool fitMaximizedMdiChild(FormController& controller, tk::Message& message);

} // namespace skin
