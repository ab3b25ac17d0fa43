#pragma once

#include "toolkit/document/Picture.h"

#include <cstdint>
#include <span>
#include <string>

namespace tk::doc {

// Reads a packed device-independent bitmap (header, optional colour masks or table, then
// pixels), as the clipboard holds it, into a picture shown at `pixelsPerInch`. 24-bit and
// 32-bit bitmaps are read; anything else, or damaged data, raises an exception naming `source`.
Picture pictureFromDib(std::span<const std::uint8_t> dib, const std::string& source, double pixelsPerInch);

} // namespace tk::doc
