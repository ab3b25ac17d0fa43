#pragma once
// The bitmap on the clipboard as a document's picture.

#include "toolkit/document/Picture.h"

namespace app {

// The bitmap on the clipboard, at the screen's resolution. Raises an exception when the
// clipboard cannot be opened or holds no bitmap.
tk::doc::Picture clipboardPicture();

} // namespace app
