#pragma once

#include "toolkit/document/Picture.h"

namespace tk::doc {

// The bitmap on the clipboard, at the screen's resolution. Raises an exception when the
// clipboard cannot be opened or holds no bitmap.
Picture clipboardPicture();

} // namespace tk::doc
