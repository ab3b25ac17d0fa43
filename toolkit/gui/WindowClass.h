#pragma once
// Registers the toolkit's window classes, once per name, all served by WindowEntry.

#include "toolkit/gui/WinControl.h"

namespace tk {

void registerWindowClass(const CreateParams& params);

} // namespace tk
