#pragma once
// What the form controller's parts ask of the form's window: its size, the cursor in frame
// coordinates (the window's top-left corner is 0, 0) and a fresh frame computed by the system.

#include "toolkit/base/Rect.h"

namespace tk {
class Form;
}

namespace skin {

// The window's outer size; (0, 0) while the form has no window.
tk::Size windowSize(tk::Form* form);
// The window's outer rectangle on the screen; empty while the form has no window.
tk::Rect windowBounds(tk::Form* form);
// The cursor's position relative to the window's top-left corner.
tk::Point cursorInFrame(tk::Form& form);
// Makes the system compute and paint the form's frame again.
void frameChanged(tk::Form* form);

} // namespace skin
