#pragma once
// Whether a form left after a case still paints: covered on the screen with a colour no form
// here shows, it must paint its caption and its client area again.

#include "toolkit/gui/Form.h"

namespace tk::sweep {

// Covers the form, has it repaint with its children and frame, and expects the middle of its
// caption and of its client area painted again.
void expectRepaints(Form& form);

} // namespace tk::sweep
