#pragma once
// Whether an icon carries its own alpha: drawn onto a fully transparent 32-bit bitmap, an icon
// with an alpha channel leaves some pixel's alpha above 0, while one drawn through its
// monochrome mask alone leaves every alpha at 0. The layered caption draws such an icon as it
// is; any other goes onto the key colour first.

#include "toolkit/base/Rect.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace skin {

class Bitmap;

// Some pixel of drawn has an alpha other than 0.
bool anyPixelHasAlpha(const Bitmap& drawn);

#ifdef _WIN32
// icon drawn at size onto a transparent bitmap leaves alpha behind. False without an icon, for
// a size with a side of 0 or less, and for a handle that does not draw.
bool iconHasAlpha(HICON icon, tk::Size size);
#endif

} // namespace skin
